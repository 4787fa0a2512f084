#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/testing/Tutorial.h"
#include "game/testing/TutorialDictionary.h"
#include "game/testing/TutorialType.h"

// The older hand tutorial's controller, distinct from Tavrin::Tutorial::TutorialController. It
// plays one tutorial, once: the first tutorial that plays stays the active one, so every later
// Play does nothing.
class TutorialController : public Singleton<TutorialController> {
public:
    void OnCreate() override { Singleton::OnCreate(); }

    // The completion action is not used.
    void Play(TutorialType type, std::function<void()> onComplete, const std::string& text, float speed);
    void StopActiveTutorial();

    Tutorial* ActiveTutorial() const { return _activeTutorial.Get(); }
    TutorialDictionary& Tutorials() { return _tutorialDictionary; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_tutorialDictionary", _tutorialDictionary);
    }

private:
    TutorialDictionary _tutorialDictionary;
    engine::Ref<Tutorial> _activeTutorial;
};
