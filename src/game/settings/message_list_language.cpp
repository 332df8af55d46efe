#include "game/settings/message_list_language.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/modules.h"
#include "game/flow/message_pause_game.h"
#include "game/flow/page_main_game.h"
#include "game/localization/localized_caption.h"
#include "game/settings/button_language.h"
#include "game/settings/message_setting.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(MessageListLanguage)

void MessageListLanguage::Methods(engine::MethodTable<MessageListLanguage>& m) {
    m("StartShowMessage", &MessageListLanguage::StartShowMessage);
    m("ChangeLanguage", &MessageListLanguage::ChangeLanguage);
    m("CloseListLanguage", &MessageListLanguage::CloseListLanguage);
}

void MessageListLanguage::StartShowMessage() {
    frameOpened = world().time().frameCount;
    ShowCaption(textTitle.get(), AllLanguages::menuLanguage);
    if (!contentList || contentList->ChildCount() == 0) return;
    // Rows of an earlier opening go first, so the list never grows.
    while (contentList->ChildCount() > 1) world().Destroy(contentList->Child(contentList->ChildCount() - 1));
    engine::Object* item = contentList->Child(0);
    bool first = true;
    const auto& support = AllLanguages::listSupport;
    for (int i = 0; i < static_cast<int>(AllLanguages::listLanguage.size()); ++i) {
        if (static_cast<size_t>(i) >= support.size() || !support[i]) continue;
        // The authored row takes the first supported language, which need not be English.
        engine::Object* row = first ? item : world().Instantiate(*item, contentList.get());
        // Copies are named after their language, so a script can choose one by name.
        if (!first) row->name = "Item" + AllLanguages::listLangShort[i];
        row->SetActive(true);
        FillRow(*row, i);
        first = false;
    }
    if (first) item->SetActive(false);
}

void MessageListLanguage::FillRow(engine::Object& row, int language) {
    size_t i = static_cast<size_t>(language);
    if (engine::Object* avatar = row.FindChild("Avatar")) {
        auto* image = avatar->GetComponent<engine::UiImage>();
        if (image && i < AllLanguages::listIconLang.size())
            image->sprite = engine::Sprite::Load(AllLanguages::listIconLang[i]);
    }
    if (engine::Object* name = row.FindChild("Name")) {
        if (auto* text = name->GetComponent<engine::UiText>()) {
            text->text = AllLanguages::listLanguage[i];
            if (i < AllLanguages::listFontLangA.size()) text->font = AllLanguages::listFontLangA[i];
        }
    }
    auto* button = row.GetComponent<ButtonLanguage>();
    if (!button) button = row.AddComponent<ButtonLanguage>();
    button->indexLang = language;
    button->listLanguageBox = &object();
    // A copy's click must reach its own row, whatever the copy made of the authored target.
    if (auto* click = row.GetComponent<engine::Button>()) {
        click->target = &row;
        click->method = "ClickButton";
    }
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
    if (indexLang < 0 || indexLang >= static_cast<int>(AllLanguages::listLangShort.size())) {
        engine::log::Warning(engine::Cat("language list: no language ", indexLang));
        return;
    }
    Modules::indexLanguage = indexLang;
    Modules::SaveSettingValue();
    // The dialogs may be hidden; their texts must be right when they show.
    if (auto* settings = settingBox ? settingBox->GetComponent<MessageSetting>() : nullptr)
        settings->StartShowMessage();
    if (auto* pause = pauseBox ? pauseBox->GetComponent<MessagePauseGame>() : nullptr) pause->UpdateLanguages();
    if (auto* page = world().FindComponent<PageMainGame>()) page->ChangeAllLanguage();
    // The hidden dialogs (this one's neighbours) now hold the new language's words: made ready here, on the
    // home page, rather than when one first opens in a run.
    engine::Object* dialogs = &object();
    while (dialogs->Parent()) dialogs = dialogs->Parent();
    world().Preload(*dialogs);
    CloseListLanguage();
}

void MessageListLanguage::CloseListLanguage() {
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageListLanguage::Update() {
    if (frameOpened == world().time().frameCount) return;
    if (world().input().KeyPressed(engine::Key::escape)) CloseListLanguage();
}

}  // namespace trombel
