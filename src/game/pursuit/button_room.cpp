/*
 * Turns a click on a row into a message carrying its room name; without a target object nothing is
 * sent.
 */
#include "game/pursuit/button_room.h"

#include "engine/core/object.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ButtonRoom)

void ButtonRoom::Methods(engine::MethodTable<ButtonRoom>& m) { m("ClickButton", &ButtonRoom::ClickButton); }

void ButtonRoom::ClickButton() {
    if (messageNetwork) messageNetwork->SendMessage("ButtonJoinSelect", nameRoom);
}

}  // namespace trombel
