/*
 * Fills a leaderboard list by finding its template row, writing name, score and place into that
 * row and into copies of it, then handing each finished row to the caller's callback.
 */
#include "game/online/score_rows.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"

namespace trombel {
namespace {
void SetText(engine::Object& row, const char* child, const std::string& value) {
    if (auto* text = row.GetComponentInChild<engine::UiText>(child)) text->text = value;
}
}  // namespace

bool FillScoreRows(engine::World& world, engine::Object& list, const std::vector<ScoreLine>& lines,
                   const std::function<void(engine::Object& row, const ScoreLine& line)>& eachRow) {
    engine::Object* content = list.FindChild("Content");
    engine::Object* item = content ? content->FindChild("Item") : nullptr;
    if (!item) return false;
    // With no lines the template row would show its authored texts.
    item->SetActive(!lines.empty());
    bool first = true;
    for (const ScoreLine& line : lines) {
        // Copies are taken after the template was switched on and filled, so the calls below must
        // overwrite its texts in every new row.
        engine::Object* row = first ? item : world.Instantiate(*item, content);
        first = false;
        if (line.index % 2 == 1)
            if (auto* background = row->GetComponent<engine::UiImage>()) background->color = Modules::colorListLine;
        SetText(*row, "Name", line.name);
        SetText(*row, "Score", line.score);
        // The index counts from 0, so index 0 shows as place 1.
        SetText(*row, "Index", std::to_string(line.index + 1));
        if (eachRow) eachRow(*row, line);
    }
    return true;
}

}  // namespace trombel
