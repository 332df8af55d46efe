/*
 * Raises one upgrade level for coins and shows a refusal in place of the row's level bar.
 * ButtonClick checks the coins and then the level cap, changes and saves both values under one
 * SaveTogether scope, and has the row's UpgradesController load its data again. ShowNote and
 * HideNote swap the bar and the message, with noteShown recording which of them is up.
 */
#include "game/economy/button_upgrades_item.h"

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/economy/upgrades_controller.h"
#include "game/localization/localized_caption.h"
#include "game/persistence/save_load_data.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ButtonUpgradesItem)

namespace {
constexpr float kNoteSeconds = 1;
}

void ButtonUpgradesItem::Methods(engine::MethodTable<ButtonUpgradesItem>& m) {
    m("ButtonClick", &ButtonUpgradesItem::ButtonClick);
    m("HideNote", &ButtonUpgradesItem::HideNote);
}

void ButtonUpgradesItem::OnEnable() {
    if (noteShown) return HideNote();
    if (textNote) colorNote = textNote->color;
}

void ButtonUpgradesItem::ButtonClick() {
    UseLanguageFont(textNote.get(), LanguageFont::B);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    int price = textCost ? Modules::IntParseFast(textCost->text) : 0;
    // A reference, so the increment below changes the level itself; SaveUpgradeLevel gets only the
    // code and must come after it.
    int& level = UpgradeLevel(codeItem);
    if (Modules::totalCoin < price) return ShowNote(AllLanguages::shopNotEnough[Modules::indexLanguage]);
    if (level >= Modules::maxLevelItem) return ShowNote(AllLanguages::shopMaxLevel[Modules::indexLanguage]);
    // The coins and the level reach the disk in one commit, so a kill never keeps only one.
    auto together = SaveLoadData::SaveTogether();
    level += 1;
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
    SaveUpgradeLevel(codeItem);
    // The controller sits two parents up. Each step is checked for null, so a button placed
    // elsewhere still completes the purchase and only skips the reload.
    engine::Object* row = object().Parent() ? object().Parent()->Parent() : nullptr;
    if (auto* controller = row ? row->GetComponent<UpgradesController>() : nullptr) controller->LoadDataNow();
}

void ButtonUpgradesItem::ShowNote(const std::string& message) {
    if (progressBox) progressBox->SetActive(false);
    noteShown = true;
    if (textNote) {
        textNote->object().SetActive(true);
        textNote->text = message;
        textNote->color = colorError;
    }
    // A second press restarts the second rather than cutting it short.
    CancelInvoke("HideNote");
    Invoke("HideNote", kNoteSeconds);
}

// The flag and the bar are restored before the test of textNote, so a row without a message label
// still gets its bar back.
void ButtonUpgradesItem::HideNote() {
    noteShown = false;
    if (progressBox) progressBox->SetActive(true);
    if (!textNote) return;
    textNote->text.clear();
    textNote->color = colorNote;
    textNote->object().SetActive(false);
}

}  // namespace trombel
