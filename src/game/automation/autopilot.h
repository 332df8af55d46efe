#pragma once
// A bot that plays the game as a good player would, for demos, soak runs and benchmarks.
//
// Each frame, before anything else moves, it reads the track ahead through the game's own data (the
// obstacle records and pickups on the queued pieces, the air trail, the runner's state) and steers the
// runner through its own operations: it changes lanes around what it cannot pass, jumps what is low, rolls
// under what is high, heads for coins and power-ups when the way is clear, follows the air trail in a
// flight, rides a board when it is cornered, and outside a run presses the buttons a player would: the
// paid revive while it has the keys, then through the results back to the home page and a new run.
// Every crash and every run's end is logged, with the run's length and top speed.
#include <string>

#include "engine/core/system.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace trombel {

class HeroController;
class TerrainController;

class Autopilot : public engine::System {
public:
    explicit Autopilot(engine::World& world) : world_(world) {}
    // Tells of the run still under way, if any.
    ~Autopilot() override;

    bool enabled = true;

    // It plays as a player's input would, beside the interface.
    engine::SystemOrder Order() const override { return engine::SystemOrder::interface; }
    void Input() override;

    // Over the life of the program.
    int Runs() const { return runs_; }
    int Crashes() const { return crashes_; }
    float TopSpeed() const { return topSpeed_; }

private:
    struct Lane;

    void Play(HeroController& hero, TerrainController& track);
    void Follow(HeroController& hero);
    void LookAt(engine::Object& o, Lane* lanes, float runnerY, float speed) const;
    void Press();
    void Record(HeroController* hero, TerrainController* track);
    void Step(HeroController& hero, int toLane);

    engine::World& world_;
    int runs_ = 0, crashes_ = 0;
    float topSpeed_ = 0;
    // The run under way: its start in game time, top speed, revives, and the state last seen.
    bool inRun_ = false;
    double runStart_ = 0;
    float runTop_ = 0;
    int revives_ = 0;
    int lastStatus_ = -1;
    std::string lastEnd_;
    double lastLength_ = 0;
    float lastScore_ = 0;
    double nextPress_ = 0;
    // Unscaled time it last saw a run in play, and whether it said it is stuck.
    double outsideSince_ = 0;
    bool reportedStuck_ = false;
    double now_ = 0;
};

}  // namespace trombel
