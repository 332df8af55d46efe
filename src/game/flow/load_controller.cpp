/*
 * Drives loading as a chain of delayed calls: CallStart publishes the pools, CallRun starts
 * building the track pieces, CheckProgress polls until the share reaches 1, and NextScene switches
 * scenes. The pools travel through Modules, so CallStart must come before the steps that read
 * them.
 */
#include "game/flow/load_controller.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/run_effect_panel.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/high_items_controller.h"

namespace trombel {
namespace {
CreatePoolTerrains* Pool() {
    return Modules::poolTerrains ? Modules::poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(LoadController)

void LoadController::Methods(engine::MethodTable<LoadController>& m) {
    m("CallStart", &LoadController::CallStart);
    m("CallRun", &LoadController::CallRun);
    m("CheckProgress", &LoadController::CheckProgress);
    m("NextScene", &LoadController::NextScene);
}

void LoadController::CallStart() {
    // An authored reference wins over the surviving instance; with neither, null is published.
    if (poolTerrains) Modules::poolTerrains = poolTerrains;
    else Modules::poolTerrains = CreatePoolTerrains::Instance ? &CreatePoolTerrains::Instance->object() : nullptr;
    if (poolOthers) Modules::poolOthers = poolOthers;
    else Modules::poolOthers = HighItemsController::Instance ? &HighItemsController::Instance->object() : nullptr;
    engine::log::Info("loading starts");
    Invoke("CallRun", kWaitRun);
}

void LoadController::CallRun() {
    // The pool object is activated before its building starts.
    if (Modules::poolTerrains && !Modules::poolTerrains->ActiveSelf()) Modules::poolTerrains->SetActive(true);
    CreatePoolTerrains* pool = Pool();
    if (!pool) engine::log::Error("loading: no pool of track pieces to build");
    // Back from the game scene the pool is complete; building it again would only add unused copies.
    if (pool && !pool->Complete()) pool->CallStart();
    Invoke("CheckProgress", kCheckEvery);
}

float LoadController::Progress() const {
    CreatePoolTerrains* pool = Pool();
    // Without a pool, progress counts as complete, so loading goes on after the logged error
    // instead of polling forever.
    return pool ? pool->GetPercent() : 1.0f;
}

void LoadController::CheckProgress() {
    float fill = Progress();
    if (imgProgress) {
        imgProgress->fillAmount = fill;
        // The same share sets the bar's length and its colour: at 0.25 the bar is a quarter full
        // and a quarter of the way from colorStart to colorEnd.
        imgProgress->color = engine::Lerp(colorStart, colorEnd, fill);
    }
    if (fill < 1) {
        // Each check schedules just the next one, so polling ends by itself once the share reaches
        // 1.
        Invoke("CheckProgress", kCheckEvery);
        return;
    }
    // The pools are built: what they can show is uploaded and drawn once now, not when it first shows in a run.
    for (engine::Object* pool : {Modules::poolTerrains.get(), Modules::poolOthers.get()})
        if (pool) world().Preload(*pool);
    if (effectPanel) {
        effectPanel->SetActive(true);
        if (auto* effect = effectPanel->GetComponent<RunEffectPanel>()) effect->CallClose();
    }
    // This delay gives the closing effect time to play before the scene changes.
    Invoke("NextScene", kWaitNextScene);
}

void LoadController::NextScene() {
    // Drops calls of this component that are still pending before the scene is replaced.
    CancelInvoke();
    engine::log::Info("loading done");
    world().LoadScene(nameSceneLoad);
}

}  // namespace trombel
