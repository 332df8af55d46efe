#include "game/automation/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/automation/state_fields.h"
#include "game/core/modules.h"
#include "game/flow/message_save_me.h"
#include "game/flow/page_main_game.h"
#include "game/runner/hero_controller.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_information.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"

namespace trombel {
namespace {

constexpr float kLaneX = 5;
// How far ahead the bot looks, in seconds of running.
constexpr float kSeeAhead = 2.5f;
// When a good player acts, in seconds before reaching the obstacle: a jump rises 5 in about a third of a
// second; a roll must be on before the bar arrives; a lane change takes a quarter second.
constexpr float kJumpAt = 0.3f, kRollAt = 0.2f, kDodgeAt = 0.9f, kArrive = 0.6f, kClimbAt = 0.45f;
// An obstacle this near in z stands beside the runner: no lane change into it.
constexpr float kBeside = 1.5f;
// Heights above the runner's feet that sort what is ahead: under this nothing (a plate on the road, the
// roof it runs on); up to this a jump clears it; from this up a roll passes under it.
constexpr float kFlat = 0.35f, kJumpable = 1.5f, kRollable = 1.05f;
// Outside a run, a button every so often, as a person reads the page first.
constexpr double kPressEvery = 0.6;
// Longer than any page between two runs takes: a page it has no button for holds it there.
constexpr double kStuckAfter = 60;
// The sides of the track and the floor of the world: an end there is a fault of the track.
constexpr float kTrackSide = 8, kBelowRoad = -1;

enum class Need { nothing, jump, roll, avoid };

bool Flying() { return Modules::useRocket || Modules::useCable || Modules::useJumper; }

float TrackSpeed(const TerrainController& track) {
    return track.numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse;
}

int LaneOf(float x) { return std::clamp(static_cast<int>(std::lround(x / kLaneX)), -1, 1); }

}  // namespace

struct Autopilot::Lane {
    Need need = Need::nothing;
    float time = kSeeAhead;    // seconds to the first obstacle
    float pickup = kSeeAhead;  // seconds to the first coin or power-up
    bool beside = false;       // something solid level with the runner
};

Autopilot::~Autopilot() {
    if (!inRun_) return;
    char line[256];
    std::snprintf(
        line, sizeof line,
        "autopilot: run %d under way at the end: %.1f s of game time, %d revives, score %.0f, top speed %.1f units/s",
        runs_, now_ - runStart_, revives_, Modules::scorePlayer, runTop_);
    engine::log::Info(line);
}

void Autopilot::Input() {
    if (!enabled) return;
    now_ = world_.time().time;
    HeroController* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
    TerrainController* track = TerrainController::OnMainCamera();
    Record(hero, track);
    if (Modules::statusGame == StatusGame::play) outsideSince_ = world_.time().unscaledTime;
    if (Modules::statusGame == StatusGame::play && hero && track) {
        if (Flying()) Follow(*hero);
        else Play(*hero, *track);
        return;
    }
    Press();
}

void Autopilot::Play(HeroController& hero, TerrainController& track) {
    const float speed = std::max(TrackSpeed(track), 1.0f);
    const float runnerY = hero.transform().Position().y;
    Lane lanes[3];
    for (auto& piece : track.listShowTerrain) LookAt(piece->object(), lanes, runnerY, speed);
    const int lane = hero.NumberLane();
    const Lane& here = lanes[lane + 1];
    if (hero.MovesSideways()) return;
    auto open = [&](int l) { return l >= -1 && l <= 1 && !lanes[l + 1].beside; };
    // How long a lane stays runnable: a jump or a roll costs nothing unless it comes before the runner has
    // arrived in the lane to make it.
    auto room = [&](int l) {
        const Lane& a = lanes[l + 1];
        if (a.need == Need::avoid) return a.time;
        if (a.need != Need::nothing && l != lane && a.time < kArrive) return a.time;
        return kSeeAhead;
    };
    if (here.need == Need::avoid && here.time <= kDodgeAt) {
        int best = lane;
        for (int l : {lane - 1, lane + 1})
            if (open(l) && room(l) > room(best)) best = l;
        if (best != lane) {
            Step(hero, best);
            return;
        }
        // Cornered: a board takes the blow, or rides over what it meets.
        if (here.time <= kJumpAt && Modules::totalSkis > 0 && !Modules::useSkis) hero.UseSkis();
        // A jump early enough lands on what cannot be passed (a train's roof is 4 up, a jump rises 5).
        if (here.time <= kClimbAt && !hero.Airborne()) hero.MoveUp(false);
        return;
    }
    if (here.need == Need::jump && here.time <= kJumpAt && !hero.Airborne()) {
        hero.MoveUp(false);
        return;
    }
    if (here.need == Need::roll && here.time <= kRollAt && !hero.IsDown()) {
        hero.MoveDown(false);
        return;
    }
    if (hero.Airborne() || hero.IsDown()) return;
    // The way is clear: toward the nearest pickup in a lane that stays clear as long.
    int best = lane;
    for (int l : {lane - 1, lane + 1}) {
        if (!open(l) || room(l) < kDodgeAt * 2) continue;
        if (lanes[l + 1].pickup + 0.2f < lanes[best + 1].pickup) best = l;
    }
    if (best != lane && room(lane) >= kDodgeAt) Step(hero, best);
}

// In a flight: along the air trail, to the lane of its nearest coin or power-up.
void Autopilot::Follow(HeroController& hero) {
    if (hero.MovesSideways() || !HighItemsController::Instance) return;
    float nearest = 1e9f;
    int want = hero.NumberLane();
    auto consider = [&](ItemInformation* item) {
        if (!item || !item->object().ActiveInHierarchy()) return;
        engine::Vec3 p = item->transform().Position();
        if (p.z < 1 || p.z > nearest) return;
        nearest = p.z;
        want = LaneOf(p.x);
    };
    for (auto& coin : HighItemsController::Instance->listCoins) consider(coin.get());
    for (auto& item : HighItemsController::Instance->listItems) consider(item.get());
    if (want != hero.NumberLane()) Step(hero, want);
}

void Autopilot::LookAt(engine::Object& o, Lane* lanes, float runnerY, float speed) const {
    if (!o.ActiveInHierarchy()) return;
    const engine::Collider* collider = o.GetComponent<engine::Collider>();
    if (const auto* info = o.GetComponent<BarrierInformation>(); info && collider && !collider->isTrigger) {
        const engine::Bounds b = collider->Bounds();
        const bool side = info->isWallLeft || info->isWallRight;
        const bool ramp = info->typeBarrier == TypeBarrier::neverFall;
        const float top = b.Max().y - runnerY, bottom = b.Min().y - runnerY;
        if (!side && !ramp && top > kFlat && b.Max().z > -1) {
            Need need = top <= kJumpable ? Need::jump : bottom >= kRollable ? Need::roll : Need::avoid;
            // A vehicle coming toward the runner closes faster than the road.
            float closing = speed;
            const engine::Object* parent = info->object().Parent();
            if (const auto* mover = parent ? parent->GetComponent<BarrierController>() : nullptr;
                mover && mover->speedMove < 0)
                closing += -mover->speedMove * Modules::speedGame / world_.time().fixedDeltaTime;
            for (int l = -1; l <= 1; ++l) {
                const float x = static_cast<float>(l) * kLaneX;
                if (b.Max().x < x - 0.6f || b.Min().x > x + 0.6f) continue;
                Lane& lane = lanes[l + 1];
                if (b.Min().z < kBeside && b.Max().z > -kBeside && need == Need::avoid) lane.beside = true;
                const float time = std::max(b.Min().z, 0.0f) / closing;
                if (time < lane.time) {
                    lane.time = time;
                    lane.need = need;
                }
            }
        }
    }
    if (const auto* item = o.GetComponent<ItemInformation>(); item && item->StartNow() && o.ActiveInHierarchy()) {
        const engine::Vec3 p = o.transform().Position();
        if (p.z > 1 && std::abs(p.y - runnerY) < 3) {
            Lane& lane = lanes[LaneOf(p.x) + 1];
            // Power-ups are worth more than a coin: they count as nearer.
            const float time = p.z / speed * (item->typeItem == TypeItems::coin ? 1.0f : 0.5f);
            lane.pickup = std::min(lane.pickup, time);
        }
    }
    for (engine::Object* child : o.Children()) LookAt(*child, lanes, runnerY, speed);
}

void Autopilot::Step(HeroController& hero, int toLane) {
    if (toLane < hero.NumberLane()) hero.MoveLeft(false);
    else if (toLane > hero.NumberLane()) hero.MoveRight(false);
}

// Outside a run: what a player presses, one button at a time.
void Autopilot::Press() {
    const double now = world_.time().unscaledTime;
    if (now < nextPress_) return;
    nextPress_ = now + kPressEvery;
    std::vector<engine::Button*> buttons;
    for (engine::Object* root : world_.Roots()) root->GetComponentsInChildren(buttons);
    auto press = [&](const char* method) {
        for (engine::Button* b : buttons) {
            if (!b->IsActiveAndEnabled() || !b->interactable || b->method != method) continue;
            b->Click();
            return true;
        }
        return false;
    };
    if (now - outsideSince_ > kStuckAfter && !reportedStuck_) {
        reportedStuck_ = true;
        engine::log::Error("autopilot: no run for a minute; none of the buttons it knows is shown");
    }
    if (Modules::totalKey >= MessageSaveMe::PriceNow() && press("ButtonSaveMeClick")) return;
    for (const char* method :
         {"PanelOutsideClick", "ButtonCloseBox", "TapToContinue", "ButtonHomeClick", "ButtonGoHomeClick"})
        if (press(method)) return;
    if (Modules::statusGame != StatusGame::menu) return;
    engine::Camera* camera = engine::Camera::Main(world_);
    PageMainGame* page = camera ? camera->object().GetComponent<PageMainGame>() : nullptr;
    if (!page || page->mesAniStart || !page->containUIMenu || !page->containUIMenu->ActiveInHierarchy()) return;
    if (!page->CheckNoMessageShow()) return;
    Modules::gameGuide = "NO";
    page->ClickPlayGame(true);
}

// Watches the run: its start, each crash and how it ended, and the speeds on the way.
void Autopilot::Record(HeroController* hero, TerrainController* track) {
    const StatusGame status = Modules::statusGame;
    const int now = static_cast<int>(status);
    if (track && status == StatusGame::play) {
        runTop_ = std::max(runTop_, TrackSpeed(*track));
        topSpeed_ = std::max(topSpeed_, runTop_);
    }
    if (now == lastStatus_) return;
    const StatusGame before = static_cast<StatusGame>(lastStatus_);
    lastStatus_ = now;
    char line[256];
    if (status == StatusGame::play && !inRun_) {
        inRun_ = true;
        ++runs_;
        runStart_ = world_.time().time;
        runTop_ = 0;
        revives_ = 0;
        return;
    }
    if (status == StatusGame::play && before == StatusGame::over) {
        ++revives_;
        std::snprintf(line, sizeof line, "autopilot: run %d: revived, %d keys left", runs_, Modules::totalKey);
        engine::log::Info(line);
        return;
    }
    if (status == StatusGame::over && inRun_ && hero) {
        ++crashes_;
        const engine::Vec3 p = hero->transform().Position();
        auto kind = ReadStateField(world_, "hero.mesAniRunNow");
        lastEnd_ = kind ? FormatStateValue(*kind) : "unknown";
        const bool fault = p.y < kBelowRoad || std::abs(p.x) > kTrackSide;
        if (fault) lastEnd_ = "out of the world";
        lastLength_ = world_.time().time - runStart_;
        lastScore_ = Modules::scorePlayer;
        std::snprintf(line, sizeof line, "autopilot: run %d: %s at (%.2f, %.2f) after %.1f s", runs_, lastEnd_.c_str(),
                      p.x, p.y, lastLength_);
        if (fault) engine::log::Warning(line);
        else engine::log::Info(line);
        return;
    }
    if (status == StatusGame::menu && inRun_) {
        inRun_ = false;
        std::snprintf(
            line, sizeof line,
            "autopilot: run %d ended: %s, %.1f s of game time, %d revives, score %.0f, top speed %.1f units/s", runs_,
            lastEnd_.c_str(), lastLength_, revives_, lastScore_, runTop_);
        engine::log::Info(line);
    }
}

}  // namespace trombel
