#pragma once

#include "engine/core/Event.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

// A looping hand gesture, played until stopped.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual engine::Event<>& Stopped() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
