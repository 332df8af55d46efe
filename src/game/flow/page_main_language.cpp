// The page's captions in the player's language, in that language's fonts.
#include "engine/core/world.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/message_pause_game.h"
#include "game/flow/message_save_me.h"
#include "game/flow/message_time_count.h"
#include "game/flow/page_main_game.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_caption.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {
constexpr int kChinese = 9;

engine::UiText* ChildText(const engine::Ref<engine::Object>& panel, std::string_view name) {
    return panel ? panel->GetComponentInChild<engine::UiText>(name) : nullptr;
}

template <class T>
T* Dialog(const engine::Ref<engine::Object>& box) {
    return box ? box->GetComponent<T>() : nullptr;
}
}  // namespace

void PageMainGame::ChangeAllLanguage() {
    UseLanguageDirection(world());
    ShowCaption(textTapToPlay.get(), AllLanguages::menuTapToPlay);
    ShowCaption(textButMission.get(), AllLanguages::menuMissions);
    ShowCaption(textButChallenge.get(), AllLanguages::menuChallenge);
    ShowCaption(textButUpVideo.get(), AllLanguages::menuUpVideo);
    ShowCaption(textButTopRun.get(), AllLanguages::menuTopRun);
    ShowCaption(textButHero.get(), AllLanguages::menuHero);
    ShowCaption(textButShop.get(), AllLanguages::menuShop);
    ShowCaption(textButOnline.get(), AllLanguages::menuOnline);
    ShowCaption(textButApply.get(), AllLanguages::menuApply);
    ShowCaption(textButCancel.get(), AllLanguages::menuCancel);
    ShowCaption(textFindOpponents.get(), AllLanguages::menuFindOpponents);
    ShowCaption(textTitleBonusFirst.get(), AllLanguages::playBonusTitle);
    ShowCaption(textContentBonusFirst.get(), AllLanguages::playBonusContent, LanguageFont::B);
    ShowCaption(textButtonBonusFirst.get(), AllLanguages::playBonusButton);
    ShowCaption(textNoteGetFree.get(), AllLanguages::menuGetFree, LanguageFont::B);
    ShowCaption(textButSetting.get(), AllLanguages::menuSetting);
    ShowCaption(textButRanking.get(), AllLanguages::menuTopRun);
    UseLanguageFont(textNeedKeys.get(), LanguageFont::A);
    UseLanguageFont(ChildText(panelGameGuide, "TextGuide"), LanguageFont::A);
    // The play screen's texts that show words: the rival's name and the bonus banner's two lines. Between
    // runs the rival panel is hidden and says the player's own best, set now so its words are made ready with
    // the scene; during a run it holds the name the run put there.
    engine::UiText* rival = ChildText(panelHighScoreNow, "TextHighScore");
    if (panelHighScoreNow && !panelHighScoreNow->ActiveSelf()) ShowCaption(rival, AllLanguages::playHighScore);
    else UseLanguageFont(rival, LanguageFont::A);
    // The run's dialogs say the same when they open; set now, their words are made ready with the scene.
    if (auto* pause = Dialog<MessagePauseGame>(mesPauseGame)) pause->UpdateLanguages();
    if (auto* saveMe = Dialog<MessageSaveMe>(mesSaveMeBox)) saveMe->UpdateLanguages();
    if (auto* count = Dialog<MessageTimeCount>(mesCountTime)) count->UpdateLanguages();
    if (!panelTextEffectBonus || panelTextEffectBonus->ChildCount() < 2) return;
    engine::Object* lines = panelTextEffectBonus->Child(1);
    if (lines->ChildCount() >= 2) {
        ShowCaption(lines->Child(0)->GetComponent<engine::UiText>(), AllLanguages::playBonus);
        ShowCaption(lines->Child(1)->GetComponent<engine::UiText>(), AllLanguages::playRoad);
    }
}

void PageMainGame::ChannelLanguage() {
    // Without a publisher's channel the player's own choice of language holds.
    if (!Constant::instance || Constant::instance->getChannel() == "none") return;
    if (LocalizationManager::GetInstance().language != "zh" || Modules::indexLanguage == kChinese) return;
    Modules::indexLanguage = kChinese;
    ChangeAllLanguage();
}

}  // namespace trombel
