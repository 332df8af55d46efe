/*
 * Registers the contact-rule component with the engine; its behaviour sits in the header.
 */
#include "game/track/barrier_information.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(BarrierInformation)

}  // namespace trombel
