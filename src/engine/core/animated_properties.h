#pragma once
// Implemented by components whose values clips may animate besides the transform (an interface
// object's colour, alpha, anchored position, size...), so the animation library needs no other service.
#include <string_view>

namespace engine {

class AnimatedProperties {
public:
    virtual ~AnimatedProperties() = default;
    // Asked once, when a player binds a clip: does this component take the property?
    virtual bool Animates(std::string_view property) const = 0;
    // values holds count floats (1 to 4), as the track's keys give them.
    virtual void SetAnimatedProperty(std::string_view property, const float* values, int count) = 0;
};

}  // namespace engine
