#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

// The game's options in the debug console: jump to a level, add coins, put a creature into the
// character's queue, erase the saved record. Registered while the component lives.
class DebugOptions : public engine::Component {
public:
    // Puts a creature of the level into the queue slot of the character. The creature side
    // installs it; until then AddMonling only warns.
    using AddMonlingHandler = std::function<void(int monlingLevel, int slot)>;
    static void SetAddMonlingHandler(AddMonlingHandler handler) { MonlingHandler() = std::move(handler); }

    void OnCreate() override;
    void OnDestroyed() override;

    int TargetLevelNo() const { return _targetLevelNo; }
    void SetTargetLevelNo(int v) { _targetLevelNo = v; }
    int coinAmount() const { return _coinAmount; }
    void SetCoinAmount(int v) { _coinAmount = v; }
    int MonlingLevel() const { return _monlingLevel; }
    void SetMonlingLevel(int v) { _monlingLevel = v; }
    int MonlingIndexToRemove() const { return _indexToRemove; }
    void SetMonlingIndexToRemove(int v) { _indexToRemove = v; }

    void LoadLevel();
    // Replaces the level with the test level (its template named in scene data), at the same
    // level number.
    void LoadTestLevel();
    void AddCoin();
    void AddMonling();
    void ResetSavedData();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_testLevel", _testLevel);
    }

private:
    static AddMonlingHandler& MonlingHandler();

    std::string _testLevel = "Test";

    int _targetLevelNo = 0;
    int _coinAmount = 0;
    int _monlingLevel = 0;
    int _indexToRemove = 0;
};
