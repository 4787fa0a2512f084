/*
 * Interface for an object that can play and stop its tutorial.
 */
#pragma once

namespace Tavrin::Tutorial::Tutorials::Abstract {

class IHasTutorial {
public:
    virtual ~IHasTutorial() = default;
    virtual void PlayTutorial() = 0;
    virtual void StopTutorial() = 0;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
