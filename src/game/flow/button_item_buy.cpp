#include "game/flow/button_item_buy.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ButtonItemBuy)

}  // namespace trombel
