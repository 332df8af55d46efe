#pragma once
// The obstacle and pickup controllers a piece starts, reached by their registered names so that a piece
// works before (and whatever) those controllers are built.
namespace engine {
class Object;
}

namespace trombel {

// True when the object carries an obstacle controller or a pickup controller.
bool HasDisplayController(const engine::Object& display);
// Calls CallStart of its obstacle controller, else of its pickup controller; nothing when it has neither.
void StartDisplay(engine::Object& display);

}  // namespace trombel
