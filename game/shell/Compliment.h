#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

// Pops up a random praise word, holds it a second and shrinks it away.
class Compliment : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.0f;

    void OnFirstFrame() override;

    // The start action runs when the word starts growing, the completion action once it has
    // shrunk away and is hidden.
    void ShootRandomWord(std::function<void()> onStart, std::function<void()> onComplete);

    void SetSuccessWord(engine::Label* label) { _successWord = label; }
    void SetSuccessWords(std::vector<std::string> words) { _successWords = std::move(words); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_successWord", _successWord);
        ar.Field("_successWords", _successWords);
    }

private:
    engine::Ref<engine::Label> _successWord;
    std::vector<std::string> _successWords{"Great", "Excellent", "Perfect", "Amazing",
                                           "VeryGood", "Waouh!!", "Success", "Awesome"};
    engine::Tween _successWordTween;
};
