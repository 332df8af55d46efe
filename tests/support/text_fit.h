#pragma once
// The texts of an interface subtree that do not fit their boxes at their own size: each box must hold
// its longest language without shrinking the text.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace trombel::test {

inline std::vector<std::string> TextsThatDoNotFit(engine::World& world, const engine::Object& root) {
    std::vector<std::string> out;
    auto* ui = world.GetSystem<engine::UiSystem>();
    if (!ui) return {"no interface"};
    for (const engine::UiSystem::Node& node : ui->Nodes()) {
        auto* text = node.object->GetComponent<engine::UiText>();
        if (!text || !text->Enabled() || text->text.empty()) continue;
        if (node.object != &root && !node.object->IsDescendantOf(root)) continue;
        const engine::TextLayout& layout = text->Layout();
        const bool shrunk = layout.fontSize < static_cast<float>(text->fontSize);
        const bool spills = layout.extent.x > node.rect.width + 1 || layout.extent.y > node.rect.height + 1;
        if (!shrunk && !spills) continue;
        out.push_back(node.object->name + " \"" + text->text.substr(0, 40) +
                      "\": " + std::to_string(static_cast<int>(layout.extent.x)) + " x " +
                      std::to_string(static_cast<int>(layout.extent.y)) + " at " +
                      std::to_string(static_cast<int>(layout.fontSize)) + " in " +
                      std::to_string(static_cast<int>(node.rect.width)) + " x " +
                      std::to_string(static_cast<int>(node.rect.height)));
    }
    return out;
}

}  // namespace trombel::test
