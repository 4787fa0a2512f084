/*
 * Shows one praise word through two chained tweens: a pop to full size, whose completion creates
 * the delayed shrink. From start to hidden takes 0.5 + 1 + 0.5 = 2 seconds. A new call cancels
 * whichever tween is running and starts over from zero scale.
 */
#include "game/shell/Compliment.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void Compliment::OnFirstFrame() {
    if (engine::Label* word = _successWord.Get()) word->GetObject().SetActive(false);
}

void Compliment::ShootRandomWord(std::function<void()> onStart, std::function<void()> onComplete) {
    engine::Label* word = _successWord.Get();
    // With nothing to show, neither callback runs, so a caller can't count on the completion
    // action to go on.
    if (!word || _successWords.empty()) {
        engine::Log::Warning(fmt::format("{}: no {} to show", ToString(), word ? "word (_successWords)" : "label (_successWord)"));
        return;
    }
    const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(_successWords.size()));
    word->SetText(_successWords[static_cast<std::size_t>(pick)]);
    engine::Transform& t = word->GetObject().GetTransform();
    // Zero scale goes on before the label is activated, so the word does not appear at full size
    // first.
    t.SetLocalScale({0, 0, 0});
    word->GetObject().SetActive(true);

    // The stored handle covers only the shrink; the pop is not stored and has to be killed through
    // its transform.
    _successWordTween.Kill();
    engine::Tweens::Kill(t);

    engine::Ref<Compliment> self(this);
    engine::Ref<engine::Label> label(word);
    engine::Tweens::ScaleTo(t, 1.0f, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnStart([onStart = std::move(onStart)] {
            if (onStart) onStart();
        })
        .OnComplete([self, label, onComplete = std::move(onComplete)] {
            Compliment* me = self.Get();
            engine::Label* l = label.Get();
            if (!me || !l) return;
            me->_successWordTween = engine::Tweens::ScaleTo(l->GetObject().GetTransform(), 0.0f, kPopSeconds)
                                        .SetDelay(kHoldSeconds)
                                        .SetEase(engine::Ease::InBack)
                                        .OnComplete([label, onComplete] {
                                            if (onComplete) onComplete();
                                            // Looked up again after the callback, which may have
                                            // destroyed the label.
                                            if (engine::Label* done = label.Get()) done->GetObject().SetActive(false);
                                        });
        });
}
