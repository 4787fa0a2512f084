#include "game/shell/LevelController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/services/Analytics.h"
#include "game/shell/CrossfadeBehaviour.h"
#include "game/shell/LevelNavigation.h"
#include "game/shell/LoadingPanel.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

using Game::Scripts::Models::PlayerData;
using Plugins::QorvStats::PlayerStats;

void LevelController::OnCreate() {
    Singleton::OnCreate();  // a duplicate stops here and never listens
    _registered = true;
    // The level shown first starts reading now, on a loader thread, while the rest of the scene
    // loads and starts; the others once it is made (PreloadLevels), so that they do not slow it.
    if (const std::string first = GetLevelPath(PlayerLevelOrFirst()); !first.empty() && engine::Resources::Check(first).empty())
        engine::Resources::Preload(GetWorld(), first, true);
}

int LevelController::PlayerLevelOrFirst() {
    int level = 1;
    engine::World::Guard(this, "reading the player level", [&] { level = PlayerData::Instance().PlayerLevel(); });
    return level;
}

void LevelController::PreloadLevels() {
    // Bad entries say so when the list is checked.
    for (const std::string& name : _levelList)
        if (engine::Resources::Check(kLevelPathPrefix + name).empty())
            engine::Resources::Preload(GetWorld(), kLevelPathPrefix + name);
}

void LevelController::OnEnabled() {
    if (_registered && !LevelBehaviour::Completed.Contains(&LevelController::OnLevelCompleted, this))
        LevelBehaviour::Completed.Add(&LevelController::OnLevelCompleted, this);
}

void LevelController::OnDisabled() {
    LevelBehaviour::Completed.Remove(&LevelController::OnLevelCompleted, this);
    _viewChanged.Reset();
}

void LevelController::OnDestroyed() { _viewChanged.Reset(); }

void LevelController::OnFirstFrame() {
    _levelListValid = ValidateLevelList();
    // A broken list keeps the loading screen up; there is nothing sound to show instead.
    if (!_levelListValid) return;
    // Only the level shown first is waited for (LoadLevel takes it); the others read on the
    // loader threads while it fades in and is played.
    LoadLevel(PlayerLevelOrFirst());
    PreloadLevels();
}

bool LevelController::ValidateLevelList() const {
    if (_levelList.empty()) {
        engine::Log::Error(fmt::format("{}: the level list (_levelList) is empty; no level can be loaded", ToString()));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < _levelList.size(); ++i) {
        const std::string path = kLevelPathPrefix + _levelList[i];
        const std::string why = engine::Resources::Check(path);
        if (!why.empty()) {
            engine::Log::Error(fmt::format("{}: level template \"{}\" (_levelList[{}]) can't be loaded: {}", ToString(),
                                           path, i, why));
            ok = false;
        }
    }
    return ok;
}

std::string LevelController::GetLevelPath(int playerLevel) const {
    if (!_templateOverride.empty()) return kLevelPathPrefix + _templateOverride;
    if (_levelList.empty()) return {};
    const auto count = static_cast<long long>(_levelList.size());
    long long index = (static_cast<long long>(playerLevel) - 1) % count;
    if (index < 0) index += count;
    return kLevelPathPrefix + _levelList[static_cast<std::size_t>(index)];
}

std::shared_ptr<const engine::Template> LevelController::GetLevelToLoad(int playerLevel) const {
    const std::string path = GetLevelPath(playerLevel);
    if (path.empty()) {
        engine::Log::Error(fmt::format("{}: the level list (_levelList) is empty; no level can be loaded", ToString()));
        return nullptr;
    }
    if (const std::string why = engine::Resources::Check(path); !why.empty()) {
        engine::Log::Error(fmt::format("{}: level template \"{}\" for level {} can't be loaded: {}", ToString(), path,
                                       playerLevel, why));
        return nullptr;
    }
    auto level = engine::Resources::Load(path);
    if (!level) engine::Log::Error(fmt::format("{}: level template \"{}\" is not valid", ToString(), path));
    return level;
}

std::int64_t LevelController::LevelIncomeFor(int playerLevel) {
    const std::int64_t income = static_cast<std::int64_t>(playerLevel) * static_cast<std::int64_t>(kIncomePerLevel);
    return std::clamp<std::int64_t>(income, 0, std::numeric_limits<std::int32_t>::max());
}

float LevelController::GetLevelIncome() const {
    int level = 1;
    engine::World::Guard(this, "reading the player level", [&] { level = PlayerData::Instance().PlayerLevel(); });
    return static_cast<float>(LevelIncomeFor(level));
}

void LevelController::LoadLevelFromTemplate(int level, const std::string& name) {
    _templateOverride = name;
    _overrideLoad = true;
    LoadLevel(level);
    _overrideLoad = false;
}

void LevelController::LoadLevel(int level) {
    if (!_overrideLoad) _templateOverride.clear();
    if (level < 1) level = 1;
    engine::World::Guard(this, "LevelController.LoadLevel listener", [level] { LevelLoadRequested.Raise(level); });
    // Checked before anything changes: a level that can't be made leaves the screen as it is.
    if (!GetLevelToLoad(level)) return;
    if (_endGameRoutine) {
        StopRoutine(_endGameRoutine);
        _endGameRoutine = {};
    }

    // Saved at once, so that a killed app resumes at the level it showed.
    engine::World::Guard(this, "saving the player level", [level] {
        PlayerData::Instance().SetPlayerLevel(level);
        PlayerStats::SaveDirtyStats();
    });
    engine::World::Guard(this, "switching to the in-game panel", [] { LevelNavigation::Current().ShowInGamePanel(); });

    auto& analytics = GetWorld().GetSystem<engine::Analytics>();
    if (_loadPending) {
        // A load is under way: it makes the level saved last, behind the fade already running.
        analytics.MainMenuLoaded();
        return;
    }
    _loadPending = true;
    _fadedOut = false;
    CrossfadeBehaviour* fader = CrossfadeBehaviour::Instance();
    engine::Ref<LevelController> self(this);
    if (fader) fader->BeginTransition([self] {
        if (LevelController* c = self.Get()) c->OnFadedOut();
    });
    analytics.MainMenuLoaded();
    if (!fader) {
        engine::Log::Warning(fmt::format("{}: no fader in the scene; the level is made without a fade", ToString()));
        OnFadedOut();
    }
}

void LevelController::OnFadedOut() {
    _fadedOut = true;
    TryCreateLevel();
}

void LevelController::OnActiveViewChanged() {
    if (!_loadPending || !_fadedOut || _creationQueued) return;
    if (!LevelNavigation::Current().IsInGamePanelActive()) return;
    // The manager reports the new view before the panel has opened and subscribed to Started:
    // make the level a frame later.
    _creationQueued = true;
    if (!StartRoutine(CreateAfterPanelOpened())) {
        _creationQueued = false;
        TryCreateLevel();
    }
}

engine::Routine LevelController::CreateAfterPanelOpened() {
    co_yield engine::NextFrame();
    _creationQueued = false;
    TryCreateLevel();
}

void LevelController::TryCreateLevel() {
    if (!_loadPending || !_fadedOut || _creationQueued) return;
    if (!LevelNavigation::Current().IsInGamePanelActive()) {
        if (!_viewChanged.Active()) {
            engine::Ref<LevelController> self(this);
            _viewChanged = LevelNavigation::Current().ActiveViewChanged.Subscribe([self] {
                if (LevelController* c = self.Get()) c->OnActiveViewChanged();
            });
        }
        return;
    }
    _viewChanged.Reset();
    _loadPending = false;
    _fadedOut = false;
    Initialize([] {
        if (CrossfadeBehaviour* fader = CrossfadeBehaviour::Instance()) fader->EndTransition(nullptr);
    });
}

void LevelController::Initialize(std::function<void()> onInitialized) {
    int playerLevel = 1;
    engine::World::Guard(this, "reading the player level", [&] { playerLevel = PlayerData::Instance().PlayerLevel(); });
    auto level = GetLevelToLoad(playerLevel);
    if (!level) return;
    const std::string path = GetLevelPath(playerLevel);
    _templateOverride.clear();
    // One level at a time, whoever forgot to dispose the last one.
    Dispose();
    engine::Object* root = engine::Instantiate(GetWorld(), *level);
    if (!root) {
        engine::Log::Error(fmt::format("{}: level template \"{}\" could not be made", ToString(), path));
        return;
    }
    LevelBehaviour* behaviour = root->GetComponent<LevelBehaviour>();
    if (!behaviour) {
        engine::Log::Error(
            fmt::format("{}: level template \"{}\" has no LevelBehaviour on its root", ToString(), path));
        root->SetActive(false);
        root->Destroy();
        return;
    }
    _currentLevel = behaviour;
    behaviour->Initialize([onInitialized = std::move(onInitialized)] {
        if (onInitialized) onInitialized();
        if (LoadingPanel* loading = LoadingPanel::instance()) loading->Close();
    });
}

void LevelController::Dispose() {
    if (LevelBehaviour* level = _currentLevel.Get()) {
        level->Dispose();
        // Off at once, so the old level's listeners hear nothing of the next one before the
        // deferred destruction at the end of the frame.
        level->GetObject().SetActive(false);
        level->GetObject().Destroy();
    }
    _currentLevel.Reset();
}

void LevelController::ChangeLevelTo(int level) {
    Dispose();
    LoadLevel(level < 1 ? 1 : level);
}

void LevelController::OnLevelCompleted(bool success) {
    if (!GetObject().ActiveInHierarchy()) return;
    // One game-over screen for the level completed last.
    if (_endGameRoutine) StopRoutine(_endGameRoutine);
    _endGameRoutine = StartRoutine(EndGameRoutine(success));
}

bool LevelController::IsEndGamePending() const { return _endGameRoutine && IsRunning(_endGameRoutine); }

engine::Routine LevelController::EndGameRoutine(bool success) {
    co_yield engine::WaitSeconds(kGameOverDelaySeconds);
    _endGameRoutine = {};
    const float income = GetLevelIncome();
    engine::World::Guard(this, "opening the game-over screen",
                         [&] { LevelNavigation::Current().ShowGameOverPanel(success, income); });
}
