#pragma once
// Hooks a dialog's opening and closing animations call: the dialog hides itself when its closing ends.
#include "engine/core/reflect.h"

namespace trombel {

class DeactiveMessageBox : public engine::Component {
    ENGINE_COMPONENT(DeactiveMessageBox)
public:
    static void Methods(engine::MethodTable<DeactiveMessageBox>& m);

    void DeactiveBox();
    // The opening sound.
    void PlayAudioShow();
};

}  // namespace trombel
