/*
 * Registers SkisController, a plain data holder with no behaviour of its own.
 */
#include "game/economy/skis_controller.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(SkisController)

}  // namespace trombel
