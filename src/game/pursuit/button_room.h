#pragma once
// A row of the network dialog's room list: a click joins that room.
#include <string>

#include "engine/core/reflect.h"

namespace trombel {

class ButtonRoom : public engine::Component {
    ENGINE_COMPONENT(ButtonRoom)
public:
    std::string nameRoom = "Room1";
    engine::Ref<engine::Object> messageNetwork;

    template <class V>
    void Fields(V& v) {
        v("nameRoom", nameRoom);
        v("messageNetwork", messageNetwork);
    }
    static void Methods(engine::MethodTable<ButtonRoom>& m);

    // Sends "ButtonJoinSelect" with nameRoom to the dialog.
    void ClickButton();
};

}  // namespace trombel
