/*
 * Defines enumerations together with an EnumNames specialization for each, which turns a value
 * into its text. All of them count up from 0 without gaps, and the position of a name in its array
 * is the number of its enumerator. The two lists therefore have to change together and in the same
 * order. Inserting an enumerator in the middle would renumber all that follow it.
 */
#pragma once
// The enumerations the whole game shares. Values are fixed: stored profiles, the score service and the
// content refer to them by number.
#include "engine/core/field_io.h"

namespace trombel {

enum class StatusGame { menu = 0, start, play, pause, flyScene, over, bonusEffect, stop };

// Runs from coin at 0 to endTunner at 19. Modules::GetTimeItemUse has its own durations for
// sneaker, magnet, jetpack, xpoint and hoverbike; other values get those of the hoverboard.
enum class TypeItems {
    coin = 0, key, sneaker, magnet, jetpack, trampoline, xpoint, hoverboard, scoreBooster, headStart,
    mysteryBox, hoverbike, balloon, missions, challenge, nextGate, roadBonus, boxBonus, startTunner, endTunner
};

enum class TypeBarrier { normal = 0, alwaysFall, neverFall, slowSpeed };

enum class TypeFalling { front = 0, back, backScene, policeCatch };

// Here right (2) comes before left (3), the reverse of StatusHero, so the two cannot be converted
// by number.
enum class TypeCollider { top = 0, bottom, right, left, front, slower };

// Shares names with TypeItems but not numbers: magnet is 0 here and 3 there, hoverboard 2 here and
// 7 there.
enum class TypeMagnet { magnet = 0, sneaker, hoverboard };

enum class StatusHero { idle = 0, run, jump, down, left, right, fall, fallA, fallB, fallC };

// The runner's current animation: an action combined with the equipment in use. The ranges matter:
// 2-10 plain runs, 12-19 jumps, 12-26 animations the runner does not leave by itself.
enum class TypeAniRun {
    none = 0, idleMenu,
    runNormal, runMagnet, runSkis, runSkisMagnet, runRocket, runRocketMagnet, runCable, runCableMagnet, runJumper,
    // Value 11, between the plain runs (2-10) and the jumps (12-19), so a test on either range
    // leaves it out.
    runBonus,
    // Values 12 to 19 in pairs: each Power form is its plain form plus 1, as with jumpSkis 16 and
    // jumpSkisPower 17.
    jumpNormal, jumpPower, jumpMagnet, jumpMagnetPower, jumpSkis, jumpSkisPower, jumpSkisMagnet, jumpSkisMagnetPower,
    // Values 20 to 26, which close the 12-26 range. A new entry here or earlier would shift the
    // bounds that range tests rely on.
    fallNormal, fallMagnet, fallSkis, fallSkisMagnet, fallRocket, fallCable, fallJumper,
    // The eight left moves (27-34) and the eight right moves (35-42) list the equipment in the
    // same order, so a right move is its left move plus 8: moveSkisLeft is 29 and moveSkisRight
    // 37.
    moveNormalLeft, moveMagnetLeft, moveSkisLeft, moveSkisMagnetLeft, moveRocketLeft, moveRocketMagnetLeft,
    moveCableLeft, moveCableMagnetLeft,
    moveNormalRight, moveMagnetRight, moveSkisRight, moveSkisMagnetRight, moveRocketRight, moveRocketMagnetRight,
    moveCableRight, moveCableMagnetRight,
    downNormal, downMagnet, downSkis, downSkisMagnet,
    callSkis, balloonUp, balloonDown, balloonDriver, seeSideLeft, seeSideRight,
    wallLeftSkis, wallRightSkis, wallLeftSkisMagnet, wallRightSkisMagnet,
    // Values 57 to 60, in the same order as the four values of TypeFalling.
    dieFront, dieBack, dieBackScene, dieCatch
};

}  // namespace trombel

// Names for data files, dumps and the automation mode, indexed by value.
template <>
struct engine::EnumNames<trombel::StatusGame> {
    static constexpr bool available = true;
    // The array takes its size from the list, so a forgotten name is no compile error; it shifts
    // the later names or leaves the last value without one.
    static constexpr const char* names[] = {"menu", "start", "play", "pause", "flyScene", "over", "bonusEffect",
                                            "stop"};
};
template <>
struct engine::EnumNames<trombel::TypeItems> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {
        "coin",       "key",       "sneaker", "magnet",   "jetpack",   "trampoline", "xpoint",
        "hoverboard", "scoreBooster", "headStart", "mysteryBox", "hoverbike", "balloon", "missions",
        "challenge",  "nextGate",  "roadBonus", "boxBonus", "startTunner", "endTunner"};
};
template <>
struct engine::EnumNames<trombel::TypeBarrier> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"normal", "alwaysFall", "neverFall", "slowSpeed"};
};
template <>
struct engine::EnumNames<trombel::TypeFalling> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"front", "back", "backScene", "policeCatch"};
};
template <>
struct engine::EnumNames<trombel::TypeCollider> {
    static constexpr bool available = true;
    // Keeps the enum's order of right before left.
    static constexpr const char* names[] = {"top", "bottom", "right", "left", "front", "slower"};
};
template <>
struct engine::EnumNames<trombel::TypeMagnet> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"magnet", "sneaker", "hoverboard"};
};
template <>
struct engine::EnumNames<trombel::StatusHero> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"idle", "run", "jump", "down", "left", "right", "fall", "fallA",
                                            "fallB", "fallC"};
};
template <>
struct engine::EnumNames<trombel::TypeAniRun> {
    static constexpr bool available = true;
    // Holds 61 names, for values 0 to 60; the line breaks follow the equipment groups and carry no
    // meaning for the index.
    static constexpr const char* names[] = {
        "none", "idleMenu",
        "runNormal", "runMagnet", "runSkis", "runSkisMagnet", "runRocket", "runRocketMagnet", "runCable",
        "runCableMagnet", "runJumper", "runBonus",
        "jumpNormal", "jumpPower", "jumpMagnet", "jumpMagnetPower", "jumpSkis", "jumpSkisPower", "jumpSkisMagnet",
        "jumpSkisMagnetPower",
        "fallNormal", "fallMagnet", "fallSkis", "fallSkisMagnet", "fallRocket", "fallCable", "fallJumper",
        "moveNormalLeft", "moveMagnetLeft", "moveSkisLeft", "moveSkisMagnetLeft", "moveRocketLeft",
        "moveRocketMagnetLeft", "moveCableLeft", "moveCableMagnetLeft",
        "moveNormalRight", "moveMagnetRight", "moveSkisRight", "moveSkisMagnetRight", "moveRocketRight",
        "moveRocketMagnetRight", "moveCableRight", "moveCableMagnetRight",
        "downNormal", "downMagnet", "downSkis", "downSkisMagnet",
        "callSkis", "balloonUp", "balloonDown", "balloonDriver", "seeSideLeft", "seeSideRight",
        "wallLeftSkis", "wallRightSkis", "wallLeftSkisMagnet", "wallRightSkisMagnet",
        "dieFront", "dieBack", "dieBackScene", "dieCatch"};
};
