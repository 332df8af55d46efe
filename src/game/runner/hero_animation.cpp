// The runner's clips: playing them, the guards that tell which clip may follow, and the return to running.
#include "engine/core/random.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
// As maxSpeed this switches the clamp in CallAniNew off; it is recognised by equality, so other
// negative values would act as real caps.
constexpr float kNoCap = -1;

// Both ends are included, and the test rests on the declaration order of TypeAniRun: moving or
// inserting a kind there changes what the guards below accept.
bool Between(TypeAniRun kind, TypeAniRun first, TypeAniRun last) {
    return static_cast<int>(kind) >= static_cast<int>(first) && static_cast<int>(kind) <= static_cast<int>(last);
}

bool Flying() { return Modules::useRocket || Modules::useJumper || Modules::useCable; }
}  // namespace

void HeroController::CallAniNew(const Clip& clip, TypeAniRun kind, bool loop, float speedMore, float speedAdd,
                                float maxSpeed) {
    // When the clip cannot be played, mesAniRunNow and nameAniNow keep their values, so the guards
    // still judge by the clip started before.
    if (!aniHero || !clip) return;
    engine::AnimationState* state = aniHero->State(clip);
    if (!state) return;
    mesAniRunNow = kind;
    // With numSpeedAni 1, speedMore 1 and speedAdd 0.5 the speed is 1.5; a maxSpeed of 1.4 would
    // cut it to 1.4.
    float speed = numSpeedAni * speedMore + speedAdd;
    if (maxSpeed != kNoCap && speed > maxSpeed) speed = maxSpeed;
    state->speed = speed;
    state->time = 0;
    state->wrapMode = loop ? engine::WrapMode::loop : engine::WrapMode::once;
    nameAniNow = state->name;
    aniHero->Play(state->name);
}

void HeroController::CallAniNew(const ClipList& clips, TypeAniRun kind, bool loop, float speedMore, float speedAdd,
                                float maxSpeed) {
    if (clips.empty()) return;
    int pick = engine::Random::Global().Range(0, static_cast<int>(clips.size()));
    CallAniNew(clips[static_cast<size_t>(pick)], kind, loop, speedMore, speedAdd, maxSpeed);
}

// Leaves mesAniRunNow and nameAniNow alone, unlike CallAniNew. The result is the playing time in
// seconds: a clip of 2 s at speed 0.5 takes 4. It is 0 when nothing plays or the speed is 0, which
// also avoids the division.
float HeroController::CallAniMenu(const Clip& clip, float speedAni, bool loopAni) {
    if (!aniHero || !clip) return 0;
    engine::AnimationState* state = aniHero->State(clip);
    if (!state) return 0;
    state->speed = speedAni;
    state->time = 0;
    state->wrapMode = loopAni ? engine::WrapMode::loop : engine::WrapMode::once;
    aniHero->Play(state->name);
    return speedAni != 0 ? state->length() / speedAni : 0;
}

bool HeroController::CheckAniRunBasic() const {
    return Between(mesAniRunNow, TypeAniRun::runNormal, TypeAniRun::runJumper);
}

bool HeroController::CheckAniAllowReturnRun() const {
    return !Between(mesAniRunNow, TypeAniRun::jumpNormal, TypeAniRun::fallJumper);
}

bool HeroController::CheckAniAllowJump() const {
    return !Between(mesAniRunNow, TypeAniRun::jumpNormal, TypeAniRun::jumpSkisMagnetPower) && !Flying();
}

bool HeroController::CheckAniAllowDown() const { return !Flying(); }

bool HeroController::CheckAniAllowSkis() const { return !Modules::useSkis && !Flying(); }

void HeroController::ReturnRunBasic() {
    // Finished means that the clip CallAniNew started last no longer plays. Before the first one
    // the name is empty and nothing happens here.
    bool finished = aniHero && !nameAniNow.empty() && !aniHero->IsPlaying(nameAniNow);
    if (!finished) return;
    switch (Modules::statusGame) {
        case StatusGame::flyScene:
            if (mesAniRunNow == TypeAniRun::balloonDown) {
                SetReturnRunBasic(true);
                Modules::statusGame = StatusGame::play;
            } else if (mesAniRunNow == TypeAniRun::balloonUp) {
                // The climb starts only now, once the one-shot balloonUp clip has ended:
                // FlyBalloon sets the flag that RunFlyBalloon waits for.
                CallAniNew(aniDriver, TypeAniRun::balloonDriver, true, 1, 0, Modules::maxSpeedAni);
                FlyBalloon();
            }
            break;
        case StatusGame::over:
            if (statusHero == StatusHero::fallB) ShowPanelCrack();
            break;
        case StatusGame::play:
            if (!CheckAniRunBasic()) SetReturnRunBasic(true);
            break;
        default: break;
    }
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
    if (ResetDown(true, true)) return;
    // The end of the bonus road blocks even a forced return, while a jump or fall clip blocks only
    // the automatic one.
    if (overBonusRoad || (autoReturn && !CheckAniAllowReturnRun())) return;
    const float more = Modules::moreSpeedAni, cap = Modules::maxSpeedAni;
    // After the clip that calls the board, only the two board runs can follow. This branch returns
    // early, so it neither shows skisHide nor reaches AutoControlLast.
    if (mesAniRunNow == TypeAniRun::callSkis) {
        if (typeAniRun == TypeAniRun::runSkisMagnet)
            CallAniNew(aniRunSkisMagnet, typeAniRun, true, 1, more, cap);
        else if (typeAniRun == TypeAniRun::runSkis)
            CallAniNew(aniRunSkis, typeAniRun, true, 1, more, cap);
        RemoveSpeedSlow();
        statusHero = StatusHero::run;
        return;
    }
    // The order must match TypeAniRun from runNormal to runJumper, because the index is the
    // distance from runNormal, which itself gives 0 and plays aniRunNormal. A kind added between
    // them needs an entry here, or later kinds play the wrong clip and the last one reads past the
    // end.
    const Clip* runs[] = {&aniRunNormal, &aniRunMagnet,       &aniRunSkis,  &aniRunSkisMagnet, &aniRunRocket,
                          &aniRunRocketMagnet, &aniRunCable, &aniRunCableMagnet, &aniRunJumper};
    if (Between(typeAniRun, TypeAniRun::runNormal, TypeAniRun::runJumper)) {
        size_t index = static_cast<size_t>(typeAniRun) - static_cast<size_t>(TypeAniRun::runNormal);
        CallAniNew(*runs[index], typeAniRun, true, 1, more, cap);
    }
    bool onBoard = typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet;
    if (onBoard && skisHide) skisHide->SetActive(true);
    statusHero = StatusHero::run;
    AutoControlLast();
}

}  // namespace trombel
