#pragma once

#include <optional>
#include <vector>

namespace engine {
class World;
}

class PlayerController;

namespace app {

// Where a player would steer the character now, read from the live world: toward the nearest
// thing ahead worth having (the best gate of a row, a capture orb or its lock, an enemy still far
// enough to shoot down, else the nearest coin), and around what would knock it back or cost it
// (obstacles, enemies and gate blockers about to be touched, gates that would take something
// away, enemy shots on their way). Deterministic: the answer depends on the world alone.
class SteeringPlanner {
public:
    // How far ahead targets are considered (a little beyond the shots' reach).
    static constexpr float kLookAhead = 28;
    // Enemies nearer than this are dodged rather than shot at.
    static constexpr float kDodgeEnemyWithin = 7;
    // How far ahead (in seconds at the current speed, at least kMinHazardAhead units) the
    // character keeps clear of what it would touch.
    static constexpr float kHazardSeconds = 0.5f;
    static constexpr float kMinHazardAhead = 4;
    // Enemy shots come toward the character: they are watched further ahead.
    static constexpr float kBulletAhead = 10;
    // When it has to dodge, the character picks a side that also keeps clear of what stands
    // this far ahead.
    static constexpr float kPlanAhead = 14;
    // What touching a hazard costs: a knock-back (obstacles, enemies, blockers) or a loss (a gate
    // that takes something away, an enemy shot); and how much more now counts than later.
    static constexpr float kKnockBackCost = 2;
    static constexpr float kLossCost = 1;
    static constexpr float kNowWeight = 1000;
    static constexpr float kLaterWeight = 100;
    // Half the character's width plus a margin, added around each hazard.
    static constexpr float kClearance = 0.6f;
    static constexpr float kCoinLookAhead = 14;

    struct Plan {
        float x = 0;            // where the character should be
        // What it goes for: "gate", "orb", "lock", "enemy", "coin", "hold" or "none".
        const char* goal = "none";
        bool dodging = false;   // moved off its goal to stay clear of a hazard
    };

    // `lo` and `hi` bound the x the character can reach; with `hold`, that place is the goal (still
    // kept clear of hazards).
    Plan Choose(engine::World& world, const PlayerController& player, float lo, float hi,
                std::optional<float> hold = std::nullopt);

    // Makes the lookups and buffers a plan uses, so the first plan of a run allocates nothing.
    void Prepare(const engine::World& world);

private:
    struct Span {
        float lo, hi;
        bool near;  // to keep clear of now; the others only weigh in on where to dodge
        float cost;
    };
    // What standing at x costs with the spans to keep clear of now (`near`) or later.
    float CostAt(float x, bool near) const;
    // Kept between calls so that a frame's plan allocates nothing once they have grown.
    std::vector<Span> _hazards;
};

}  // namespace app
