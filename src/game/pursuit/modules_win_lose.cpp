// The race's result headline over the play screen.
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/localization/localized_caption.h"

namespace trombel {

// A typeMessage of 1 means a loss and any other value a win. The headline sits in the panel's
// second child, followed there by the bonus title and the coins.
void Modules::ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
    engine::Object* panel = panelTextEffectWinLose.get();
    if (!panel) return;
    panel->SetActive(true);
    engine::Object* lines = panel->ChildCount() > 1 ? panel->Child(1) : nullptr;
    const bool lost = typeMessage == 1;
    if (lines && lines->ChildCount() >= 1) {
        if (auto* headline = lines->Child(0)->GetComponent<engine::UiText>()) {
            ShowCaption(headline, lost ? AllLanguages::playYouLose : AllLanguages::playYouWin);
            headline->gradientEnd = lost ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
        }
    }
    // Both parts are needed: a title with 0 coins, or coins without a title, shows and pays
    // nothing.
    const bool bonus = !textTitle.empty() && valueBonus >= 1;
    if (lines && lines->ChildCount() >= 3) {
        // The rows are switched off as well as on, so a bonus shown by an earlier race does not
        // stay visible.
        lines->Child(1)->SetActive(bonus);
        lines->Child(2)->SetActive(bonus);
        if (bonus) {
            if (auto* title = lines->Child(1)->GetComponent<engine::UiText>()) {
                UseLanguageFont(title);
                title->text = textTitle;
            }
            if (auto* coins = lines->Child(2)->GetComponent<engine::UiText>()) {
                UseLanguageFont(coins);
                coins->text = "+" + std::to_string(valueBonus) + " " + AllLanguages::playCoins[indexLanguage];
            }
        }
    }
    // Paid even when the panel lacks the bonus rows, since the child checks above guard only the
    // display.
    if (bonus) {
        totalCoin += valueBonus;
        SaveCoin();
    }
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->Play("TextEffectWinLoseRun");
}

}  // namespace trombel
