#pragma once
// The loading scene's progress: publishes the pools, builds the track pieces while the bar fills and
// blends its colour, closes with an effect and loads the game scene.
#include <string>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"

namespace trombel {

class LoadController : public engine::Component {
    ENGINE_COMPONENT(LoadController)
public:
    std::string nameSceneLoad = "MainGame";
    // Unset: the surviving pools are used.
    engine::Ref<engine::Object> poolTerrains, poolOthers;
    engine::Ref<engine::UiImage> imgProgress;
    engine::Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 1};
    engine::Ref<engine::Object> effectPanel;

    // The intro's moment before building starts, the closing effect's length and the bar's pace.
    static constexpr float kWaitRun = 1, kWaitNextScene = 1.2f, kCheckEvery = 0.02f;

    template <class V>
    void Fields(V& v) {
        v("nameSceneLoad", nameSceneLoad);
        v("poolTerrains", poolTerrains);
        v("poolOthers", poolOthers);
        v("imgProgress", imgProgress);
        v("colorStart", colorStart);
        v("colorEnd", colorEnd);
        v("effectPanel", effectPanel);
    }
    static void Methods(engine::MethodTable<LoadController>& m);

    void CallStart();
    void CallRun();
    void CheckProgress();
    void NextScene();
    // The completed share of what the loading scene prepares, 0 to 1: the bar follows it, and the game
    // scene loads when it reaches 1. Work prepared during loading joins it here.
    float Progress() const;
};

}  // namespace trombel
