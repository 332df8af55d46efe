#pragma once
// On-screen diagnostics: the frame rate, once a second, and lines other code writes to Modules.textDebug.
// Shown only when the "showFps" setting or the --debug option asks.
#include "engine/core/reflect.h"

namespace engine {
class UiText;
}

namespace trombel {

class DebugController : public engine::Component {
    ENGINE_COMPONENT(DebugController)
public:
    engine::Ref<engine::UiText> textDebug;
    bool checkFPS = true;

    template <class V>
    void Fields(V& v) {
        v("textDebug", textDebug);
        v("checkFPS", checkFPS);
    }
    static void Methods(engine::MethodTable<DebugController>& m);

    // Set by --debug: the diagnostics show whatever the setting says.
    static inline bool forceShow = false;
    static bool Wanted();

    void ShowFps();
    void TrimLines();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float smoothDeltaTime = 0;
};

}  // namespace trombel
