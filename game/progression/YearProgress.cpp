/*
 * Keeps the in-run progress bar in step with the experience feature. An experience change moves
 * the slider, and when the thresholds have moved out of the stored pair the texts and icons are
 * redrawn and Progressed is raised. The stored pair is what HasProgressed compares against, so
 * Enable fills it before the first change is judged. Thresholds and tier come from the scene's
 * FeatureController, with fixed fallbacks until it is found.
 */
#include "game/progression/YearProgress.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/progression/ExperienceFeature.h"
#include "game/progression/ExperienceRequirements.h"
#include "game/progression/FeatureController.h"
#include "game/runner/character/PlayerController.h"

void YearProgress::Enable() {
    if (engine::Object* root = _root.Get()) root->SetActive(true);
    // Both thresholds are stored before presenting, so that later changes are compared with what
    // is on screen.
    nextProgressYear = GetNextProgressYear();
    currentProgressYear = GetCurrentProgressYear();
    // This raises Progressed too, so listeners hear the starting tier even if it is the same as
    // before.
    PresentProgress();
}

void YearProgress::Disable() {
    if (engine::Object* root = _root.Get()) root->SetActive(false);
}

void YearProgress::RegisterEvents() {
    // The listeners capture this, so the bar must stay at the same address while they are
    // subscribed.
    _experienceChanged = ExperienceFeature::ExperienceChanged.Subscribe([this] { UpdateUI(); });
    _success = PlayerController::Success.Subscribe([this] { Disable(); });
    _failed = PlayerController::Failed.Subscribe([this] { Disable(); });
}

void YearProgress::UnregisterEvents() {
    _experienceChanged.Reset();
    _success.Reset();
    _failed.Reset();
}

void YearProgress::UpdateUI() {
    UpdateSlider();
    if (HasProgressed()) PresentProgress();
}

void YearProgress::UpdateSlider() {
    engine::Slider* slider = _slider.Get();
    if (!slider) return;
    float experience = 0;
    if (::ExperienceFeature* feature = Experience()) experience = feature->Experience();
    int tier = GetTier();
    // With thresholds of 100 and 250 and an experience of 130, the remainder is 30 and the span
    // 150, so the slider reads 0.2.
    float current = Required(tier);
    float span = Required(tier + 1) - current;
    // The remainder by the tier's threshold over the span to the next one, not the distance from it.
    float value = std::fmod(experience, current) / span;
    // The last tier has no next threshold (span 0): the bar stands full there. A zero threshold
    // in the data gives no remainder at all; the slider stays empty rather than taking a NaN.
    if (!(span > 0)) value = 1;
    else if (!std::isfinite(value)) value = 0;
    slider->SetValue(value);
}

bool YearProgress::HasProgressed() {
    float current = GetCurrentProgressYear();
    float next = GetNextProgressYear();
    // In the last tier both thresholds are equal and stay so: without this every experience
    // change there would announce the tier again.
    if (current == currentProgressYear && next == nextProgressYear) return false;
    // With 100 and 250 stored, a current threshold of 250 passes the first test and one of 50 the
    // second, so losing a tier is presented as well as gaining one.
    if (current >= nextProgressYear || current < currentProgressYear) {
        currentProgressYear = current;
        nextProgressYear = next;
        return true;
    }
    // The pair differs but the current threshold is still inside the stored range, so the stored
    // values stay as they are.
    return false;
}

void YearProgress::PresentProgress() {
    int tier = GetTier();
    UpdateText(Required(tier), _currentProgressYearText.Get());
    UpdateText(Required(tier + 1), _nextProgressYearText.Get());
    UpdateCurrentProgressImage();
    UpdateNextProgressImage();
    // Raised last, so listeners run when the texts and icons already show this tier.
    Progressed.Raise(tier);
}

void YearProgress::UpdateCurrentProgressText() { UpdateText(Required(GetTier()), _currentProgressYearText.Get()); }

void YearProgress::UpdateNextProgressText() { UpdateText(Required(GetTier() + 1), _nextProgressYearText.Get()); }

void YearProgress::UpdateCurrentProgressImage() {
    // Tiers count from 1 and sprites from 0, so the current icon is at tier - 1 and the next one
    // at tier. With three sprites, tier 3 shows the last sprite in both places.
    if (const std::string* sprite = WeaponSprite(GetTier() - 1)) UpdateImage(_currentProgressImage.Get(), *sprite);
}

void YearProgress::UpdateNextProgressImage() {
    if (const std::string* sprite = WeaponSprite(GetTier())) UpdateImage(_nextProgressImage.Get(), *sprite);
}

int YearProgress::GetTier() {
    ::ExperienceFeature* feature = Experience();
    return feature ? feature->Tier() : 1;
}

float YearProgress::GetCurrentProgressYear() { return Required(GetTier()); }

float YearProgress::GetNextProgressYear() {
    ::ExperienceFeature* feature = Experience();
    return feature ? feature->GetNextYearExperience() : Required(GetTier() + 1);
}

void YearProgress::UpdateText(float progress, engine::Label* label) {
    if (label) label->SetText(fmt::format("{0}", progress));
}

void YearProgress::UpdateImage(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

::ExperienceFeature* YearProgress::Experience() {
    // The search is repeated on each call until a controller turns up, so the bar can be enabled
    // before one exists.
    if (!_features) {
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        _features = world->FindFirst<FeatureController>();
    }
    FeatureController* features = _features.Get();
    return features ? features->ExperienceFeature() : nullptr;
}

const ExperienceRequirements* YearProgress::Requirements() {
    // Experience() also fills _features, and the dereference below relies on it having succeeded.
    if (!Experience()) return nullptr;
    return _features.Get()->GetExperienceRequirements();
}

float YearProgress::Required(int tier) {
    const ExperienceRequirements* requirements = Requirements();
    // Without requirements each tier gets the same constant, so both thresholds come out equal.
    return requirements ? requirements->GetRequiredXPForTier(tier) : ExperienceRequirements::kFirstTierRequirement;
}

const std::string* YearProgress::WeaponSprite(int index) const {
    // An empty list has to leave here, since last would be -1 and std::clamp needs an upper bound
    // no lower than 0.
    if (_weaponSprites.empty()) return nullptr;
    int last = static_cast<int>(_weaponSprites.size()) - 1;
    // Points into the list itself, so the result must not be kept across a call to
    // SetWeaponSprites.
    return &_weaponSprites[static_cast<std::size_t>(std::clamp(index, 0, last))];
}
