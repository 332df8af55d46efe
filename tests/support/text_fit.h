#pragma once
// The texts of an interface subtree that do not fit their boxes at their own size: each box must hold
// its longest language without shrinking the text or cutting a word in two.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace trombel::test {

// Letters of the scripts that break lines only between words; Chinese, Japanese and Korean may break
// between most characters.
inline bool BreaksOnlyBetweenWords(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F) ||
           (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x400 && c <= 0x4FF) || (c >= 0x600 && c <= 0x6FF);
}

// A line that ends between two letters of one word: the word was wider than its box.
inline bool CutsAWord(const engine::TextLayout& layout) {
    for (size_t i = 0; i + 1 < layout.lines.size(); ++i) {
        const size_t end = layout.lines[i].endChar;
        if (end == 0 || end >= layout.text.size()) continue;
        if (BreaksOnlyBetweenWords(layout.text[end - 1]) && BreaksOnlyBetweenWords(layout.text[end])) return true;
    }
    return false;
}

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
        const bool cuts = CutsAWord(layout);
        if (!shrunk && !spills && !cuts) continue;
        out.push_back(node.object->name + " \"" + text->text.substr(0, 40) +
                      "\": " + std::to_string(static_cast<int>(layout.extent.x)) + " x " +
                      std::to_string(static_cast<int>(layout.extent.y)) + " at " +
                      std::to_string(static_cast<int>(layout.fontSize)) + " in " +
                      std::to_string(static_cast<int>(node.rect.width)) + " x " +
                      std::to_string(static_cast<int>(node.rect.height)) + (cuts ? ", a word cut" : ""));
    }
    return out;
}

}  // namespace trombel::test
