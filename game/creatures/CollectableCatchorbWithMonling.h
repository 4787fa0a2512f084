#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/creatures/CollectableCatchorbBehavior.h"

class ObjectPool;

namespace Tavrin::Game::Scripts {

// A Catchorb that shows inside itself the creature of its current level, from the pool.
class CollectableCatchorbWithMonling : public CollectableCatchorbBehavior {
public:
    // The shown creature comes from the pool, which is built in its own first frame.
    static constexpr int ExecutionOrder = 100;

    void OnDisabled() override;

    void Initialize() override;
    void OnLevelUp() override;
    // The creature of the current creature level replaces the one shown.
    void MoveToMonlingOfCurrentLevel();

    engine::Object* ActiveMonling() const { return _activeMonling.Get(); }
    void SetMonlingTargetPosition(engine::Object* at) { _monlingTargetPosition = at; }

    template <class Archive>
    void Fields(Archive& ar) {
        CollectableCatchorbBehavior::Fields(ar);
        ar.Field("_monlingTargetPosition", _monlingTargetPosition);
    }

private:
    ObjectPool* ExistingPool() const;
    // Back into its tag's rotation, which it left when it was taken out under this Catchorb.
    void GiveBackActiveMonling(ObjectPool& pool);

    engine::Ref<engine::Object> _monlingTargetPosition;
    engine::Ref<engine::Object> _activeMonling;
    std::string _activeMonlingTag;
};

}  // namespace Tavrin::Game::Scripts
