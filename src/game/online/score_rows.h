#pragma once

#include <functional>
#include <vector>

#include "game/online/score_service.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace trombel {

// A leaderboard's rows inside a list made from its template: the template's Content/Item row serves the first
// line, later lines are copies of it, odd lines take the striped colour. `eachRow` adds what a page shows
// beyond the name, score and place (the avatar). False, with nothing changed, when the list has no row.
bool FillScoreRows(engine::World& world, engine::Object& list, const std::vector<ScoreLine>& lines,
                   const std::function<void(engine::Object& row, const ScoreLine& line)>& eachRow);

}  // namespace trombel
