#include "engine/render/light.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

}  // namespace engine
