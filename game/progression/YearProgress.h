#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

class ExperienceFeature;
class ExperienceRequirements;
class FeatureController;

// The in-run "year" bar: the experience threshold of the current tier and of the next one, each
// with its weapon icon, and a slider between them following the experience. Held by the in-game
// panel, which shows it at each level start and subscribes it while open; it hides itself when
// the run ends. Every scene reference may be missing: what is there is updated, the rest skipped.
class YearProgress {
public:
    // The current experience tier, raised whenever the thresholds shown change.
    static inline engine::Event<int> Progressed;

    // Shows the bar with the thresholds of the current tier.
    void Enable();
    void Disable();
    // Safe to call twice: a second registration replaces the first.
    void RegisterEvents();
    void UnregisterEvents();

    void UpdateUI();
    void UpdateSlider();
    // True when the tier's threshold left the stored range; the stored thresholds are then renewed.
    bool HasProgressed();
    void PresentProgress();
    void UpdateCurrentProgressText();
    void UpdateNextProgressText();
    void UpdateCurrentProgressImage();
    void UpdateNextProgressImage();
    // 1 when there is no feature controller yet.
    int GetTier();
    float GetCurrentProgressYear();
    float GetNextProgressYear();
    void UpdateText(float progress, engine::Label* label);
    void UpdateImage(engine::Image* image, const std::string& sprite);

    // The thresholds last shown.
    float nextProgressYear = 0;
    float currentProgressYear = 0;

    void SetRoot(engine::Object* root) { _root = root; }
    void SetCurrentProgressYearText(engine::Label* label) { _currentProgressYearText = label; }
    void SetNextProgressYearText(engine::Label* label) { _nextProgressYearText = label; }
    void SetCurrentProgressImage(engine::Image* image) { _currentProgressImage = image; }
    void SetNextProgressImage(engine::Image* image) { _nextProgressImage = image; }
    void SetSlider(engine::Slider* slider) { _slider = slider; }
    void SetWeaponSprites(std::vector<std::string> sprites) { _weaponSprites = std::move(sprites); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_root", _root);
        ar.Field("_currentProgressYearText", _currentProgressYearText);
        ar.Field("_nextProgressYearText", _nextProgressYearText);
        ar.Field("_currentProgressImage", _currentProgressImage);
        ar.Field("_nextProgressImage", _nextProgressImage);
        ar.Field("_slider", _slider);
        ar.Field("_weaponSprites", _weaponSprites);
        ar.Field("nextProgressYear", nextProgressYear);
        ar.Field("currentProgressYear", currentProgressYear);
    }

private:
    // Null before the feature controller has made its features.
    ::ExperienceFeature* Experience();
    const ExperienceRequirements* Requirements();
    float Required(int tier);
    // Entry min(index, count - 1); empty when the list is.
    const std::string* WeaponSprite(int index) const;

    engine::Ref<engine::Object> _root;
    engine::Ref<engine::Label> _currentProgressYearText;
    engine::Ref<engine::Label> _nextProgressYearText;
    engine::Ref<engine::Image> _currentProgressImage;
    engine::Ref<engine::Image> _nextProgressImage;
    engine::Ref<engine::Slider> _slider;
    // Sprite names; entry 0 serves tier 1.
    std::vector<std::string> _weaponSprites;

    // Looked up without creating one: the bar must not conjure a controller into the scene.
    engine::Ref<FeatureController> _features;
    engine::Subscription _experienceChanged;
    engine::Subscription _success;
    engine::Subscription _failed;
};
