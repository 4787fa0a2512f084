#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/runner/gates/GateData.h"

// One state of a gate. Both states share the gate's data, which the gate owns and outlives them.
class BaseGateState {
public:
    explicit BaseGateState(GateData& gateData, engine::Ref<engine::Component> owner = {})
        : _gateData(&gateData), _owner(owner) {}
    virtual ~BaseGateState() = default;
    BaseGateState(const BaseGateState&) = delete;
    BaseGateState& operator=(const BaseGateState&) = delete;

    virtual void Enter() = 0;
    // The character entered the gate.
    virtual void OnVolumeEntered() = 0;
    virtual void TakeHit() = 0;

protected:
    // The gate, for messages.
    std::string OwnerName() const { return _owner ? _owner->ToString() : std::string("gate"); }

    GateData* _gateData;
    engine::Ref<engine::Component> _owner;
};
