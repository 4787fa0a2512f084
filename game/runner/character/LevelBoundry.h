#pragma once

// The lane's edges in world x. The lane is deliberately not centred on 0.
struct LevelBoundry {
    static constexpr float LeftBoundry = -4.5f;
    static constexpr float RightBoundry = 3.0f;
};
