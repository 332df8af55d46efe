/*
 * Exercises the settings dialog inside the loaded game: a case opens it, works its handlers or
 * sends taps, drags and keys, then compares labels, the Modules globals and the stored text. Those
 * globals, the language support list, the default store and the log sink belong to the whole
 * process, so the fixture sets up what the scene needs before the harness is built and puts things
 * back after it is gone. Handlers called directly change state at once, while opening and closing
 * take frames, so the cases run the game for a while or wait for a box to go inactive. Saved
 * values are read back through SaveLoadData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/message_pause_game.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/persistence/save_load_data.h"
#include "game/settings/message_list_language.h"
#include "game/settings/message_setting.h"
#include "support/game_harness.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/text_fit.h"

namespace trombel {
namespace {

// Serves both as the index into the AllLanguages tables and as the child index of the row in the
// language list, so the list must keep its rows in table order.
constexpr int kJapanese = 7;

// The real game scene with the settings dialog opened from the home page and the profile in a temporary store.
class SettingsTest : public ::testing::Test {
protected:
    // The store, the guide flag and the log sink come before the harness, so that whatever the
    // scene reads, writes or logs while it loads already goes to them.
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::gameGuide = "NO";
        // The sink captures this fixture and therefore must be taken out again in TearDown. Each
        // line is copied, since the view is only lent for the call.
        oldSink = engine::log::SetSink([this](engine::log::Level, std::string_view t) { log.emplace_back(t); });
        game = std::make_unique<test::GameHarness>();
    }
    // The game goes first, while the sink and the store are still there for anything its
    // destruction logs or saves. The store goes last, yet still before the profile folder, which
    // lives until the fixture itself is destroyed.
    void TearDown() override {
        game.reset();
        // The scene's effect players went with it.
        Modules::audioSource.clear();
        engine::log::SetSink(std::move(oldSink));
        // These globals outlive the fixture. They are set to fixed values rather than remembered
        // ones, so a test that changes one of them cannot hand it on to the next.
        Modules::gameGuide = "YES";
        Modules::indexLanguage = 0;
        Modules::volumeBackground = Modules::volumeAction = 1;
        Modules::reducedEffect = 0;
        Modules::valueSensitivity = 60;
        Modules::countryEnemy = Modules::curvedWorld = 1;
        // Makes every language supported again, because the language list test switches one off.
        AllLanguages::listSupport.assign(AllLanguages::languageCount, true);
        engine::KeyValueStore::UseDefault(nullptr);
    }
    // Looked up afresh at each call and dereferenced unchecked, so the scene must contain this
    // object with this component.
    PageMainGame& Page() { return *game->Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }
    engine::Object* Dialog() { return Page().mesSetting.get(); }
    MessageSetting& Settings() { return *Dialog()->GetComponent<MessageSetting>(); }
    engine::Object* List() { return Page().listLanguageBox.get(); }
    // ASSERT needs a function that returns void, and when it fails it leaves only this helper; the
    // calling test goes on.
    void OpenSettings() {
        Page().ButtonSettingClick();
        game->Frames(1);
        ASSERT_TRUE(Dialog()->ActiveInHierarchy());
    }
    // Watches the dialog's own flag, not its state in the hierarchy, so a hidden parent does not
    // pass for a closed dialog. Returns false if the flag is still set when the limit of 2 runs
    // out.
    bool Closes(engine::Object* dialog) {
        return game->Until([dialog] { return !dialog->ActiveSelf(); }, 2);
    }
    // A key that was never saved reads as an empty string, which the opening test uses to show
    // that nothing was written.
    static std::string Stored(const char* key) { return SaveLoadData::LoadData(key, true); }
    // The placeholder turns a reference missing from the scene into a readable mismatch instead of
    // a crash.
    static std::string Label(const engine::Ref<engine::UiText>& text) { return text ? text->text : "<none>"; }
    // Names of the shown rows of the language list.
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        engine::Object* rows = List()->GetComponent<MessageListLanguage>()->contentList.get();
        for (size_t i = 0; i < rows->ChildCount(); ++i) {
            engine::Object* row = rows->Child(i);
            // Inactive children are skipped, so the result is what the player would see, in child
            // order.
            if (row->ActiveSelf()) names.push_back(row->FindChild("Name")->GetComponent<engine::UiText>()->text);
        }
        return names;
    }
    // Compares whole lines, so a longer line that merely contains the text does not count.
    bool Logged(const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }

    test::TempDir profile;
    std::vector<std::string> log;
    engine::log::Sink oldSink;
    std::unique_ptr<test::GameHarness> game;
};

TEST_F(SettingsTest, OpeningShowsTheCurrentValuesInTheCurrentLanguage) {
    // Set before opening, because the dialog has to pick the values up as it is shown. Level 1
    // must read as medium, country 0 as friend, and sensitivity 25 out of 100 must put the slider
    // at 0.25.
    Modules::reducedEffect = 1;
    Modules::countryEnemy = 0;
    Modules::valueSensitivity = 25;
    OpenSettings();
    const int lang = Modules::indexLanguage;
    EXPECT_EQ(Label(Settings().textTitle), AllLanguages::menuSetting[lang]);
    EXPECT_EQ(Label(Settings().textSensitivity), AllLanguages::menuSensitivity[lang]);
    EXPECT_EQ(Label(Settings().textButtonQuitGame), AllLanguages::menuQuitGame[lang]);
    EXPECT_EQ(Label(Settings().valueLanguage), AllLanguages::listLangShort[lang]);
    EXPECT_EQ(Label(Settings().valueVolumeBG), AllLanguages::menuOn[lang]);
    EXPECT_EQ(Label(Settings().valueSkyEffect), AllLanguages::menuOff[lang]);
    EXPECT_EQ(Label(Settings().valueReducedEffect), AllLanguages::menuMedium[lang]);
    EXPECT_EQ(Label(Settings().valueCountryEnemy), AllLanguages::menuFriend[lang]);
    ASSERT_TRUE(Settings().sliderSensitivity);
    EXPECT_FLOAT_EQ(Settings().sliderSensitivity->value, 0.25f);
    ASSERT_TRUE(Settings().iconFlag);
    EXPECT_EQ(Settings().iconFlag->sprite.path, AllLanguages::listIconLang.at(lang));
    EXPECT_EQ(Stored("SaveSensitivity"), "") << "showing the slider does not save it";
}

TEST_F(SettingsTest, TheSensitivityMovesBothSwipeThresholdsByUpToTenReferencePixels) {
    OpenSettings();
    // The expected change is 10 - 20 * slider: 1 gives -10, 0.5 gives 0 and 0 gives +10. It is
    // measured from the original distances, and the cases run on one dialog without a reset, so a
    // change added to the previous one would show: after -10, another +10 would end at 0 instead
    // of +10.
    struct Case {
        float slider;
        int sensitivity;
        float change;
    };
    for (Case c : {Case{1.0f, 100, -10}, Case{0.0f, 0, 10}, Case{0.5f, 50, 0}}) {
        Settings().SliderSensitivity(c.slider);
        EXPECT_EQ(Modules::valueSensitivity, c.sensitivity);
        EXPECT_FLOAT_EQ(Page().minSwipeDistX, Page().originSwipeDistX + c.change) << c.sensitivity;
        EXPECT_FLOAT_EQ(Page().minSwipeDistY, Page().originSwipeDistY + c.change) << c.sensitivity;
    }
}

// Forwards to the real store and counts the writes of one key.
class CountingStore : public engine::KeyValueStore {
public:
    CountingStore(const std::filesystem::path& folder, std::string key) : inner_(folder), key_(std::move(key)) {}
    // Read by the test through a plain pointer after the store itself has been handed over.
    int writes = 0;
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_.GetString(key, fallback);
    }
    int GetInt(std::string_view key, int fallback) const override { return inner_.GetInt(key, fallback); }
    // Only string writes under the watched key count, and the comparison adds 0 or 1. Writes
    // through SetInt pass uncounted.
    void SetString(std::string_view key, std::string_view value) override {
        writes += key == key_;
        inner_.SetString(key, value);
    }
    void SetInt(std::string_view key, int value) override { inner_.SetInt(key, value); }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    // Passes on the inner store's result, so a failed write is reported as it would be without the
    // wrapper.
    bool Commit() override { return inner_.Flush(); }

private:
    engine::SqliteKeyValueStore inner_;
    std::string key_;
};

TEST_F(SettingsTest, ASliderDragOfSixtyFramesSavesTheSettingsOnceAtItsEnd) {
    auto owned = std::make_unique<CountingStore>(profile.path(), "SaveSensitivity");
    // Kept because ownership moves away on the next line. It stays valid until the default store
    // is replaced, which TearDown does.
    CountingStore* store = owned.get();
    // Takes the place of the store from SetUp, on the same folder, before the dialog is opened, so
    // a write caused by opening would be counted too.
    engine::KeyValueStore::UseDefault(std::move(owned));
    OpenSettings();
    game->Seconds(1);  // the opening animation has settled
    const engine::UiRect r = Settings().sliderSensitivity->object().GetComponent<engine::RectTransform>()->ScreenBounds();
    const engine::Screen& screen = game->world().screen();
    // ScreenBounds gives screen pixels, while the drag is given in the 1080 x 1920 reference
    // space. On a screen 540 wide, toX is 2 and pixel 270 becomes 540. The height is scaled in the
    // same way, and y is the middle of the slider.
    const float toX = 1080.0f / static_cast<float>(screen.width), y = (r.y + r.height / 2) * 1920.0f / screen.height;
    // The drag ends at nine tenths of the slider's width. Asking for more than 80 leaves some
    // slack below 90, yet is out of reach for the 60 that the fixture restores, so the drag must
    // really have moved the slider.
    game->Drag({(r.x + 0.1f * r.width) * toX, y}, {(r.x + 0.9f * r.width) * toX, y}, 60);
    EXPECT_GT(Modules::valueSensitivity, 80) << "the drag moved the slider";
    EXPECT_EQ(store->writes, 1);
    EXPECT_EQ(Stored("SaveSensitivity"), std::to_string(Modules::valueSensitivity));
}

TEST_F(SettingsTest, TheEffectLevelCyclesLowMediumHighAndBackAfterThreeClicks) {
    OpenSettings();
    const int lang = Modules::indexLanguage;
    // The expected sequence below only holds from level 0, so another starting level stops the
    // test here.
    ASSERT_EQ(Modules::reducedEffect, 0);
    const AllLanguages::Texts* labels[] = {&AllLanguages::menuLow, &AllLanguages::menuMedium, &AllLanguages::menuHigh};
    // Runs in step with the labels. The number counts how much is taken away: 2 is the low effect
    // level, 1 medium and 0 high, so the first click goes from 0 to 2 and the next ones count
    // down.
    const int levels[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        Settings().ButtonReducedEffects();
        EXPECT_EQ(Modules::reducedEffect, levels[i]);
        EXPECT_EQ(Label(Settings().valueReducedEffect), (*labels[i])[lang]);
        EXPECT_EQ(Stored("SaveReducedEffect"), std::to_string(levels[i]));
    }
}

TEST_F(SettingsTest, MusicAndSoundSwitchesRelabelSaveAndTheMusicFollows) {
    OpenSettings();
    const int lang = Modules::indexLanguage;
    auto* music = Page().object().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music);
    Settings().ButtonVolumeBGClick();
    EXPECT_EQ(Label(Settings().valueVolumeBG), AllLanguages::menuOff[lang]);
    EXPECT_EQ(Stored("SaveSetVolumeBG"), "0");
    // Switching the music off only takes its volume to 0. The source keeps playing, so switching
    // it on again needs no restart.
    EXPECT_FLOAT_EQ(music->volume, 0);
    EXPECT_TRUE(music->IsPlaying()) << "silent, but the loop goes on";
    Settings().ButtonVolumeBGClick();
    EXPECT_FLOAT_EQ(music->volume, 1);
    EXPECT_EQ(Stored("SaveSetVolumeBG"), "1");

    Settings().ButtonVolumeATClick();
    EXPECT_EQ(Label(Settings().valueVolumeAT), AllLanguages::menuOff[lang]);
    EXPECT_EQ(Stored("SaveSetVolumeAT"), "0");
    // The clicks before this one may have left an effect playing. Stopping every player first
    // means that one found playing below can only come from the next click.
    for (auto& player : Modules::audioSource) player->Stop();
    // One click serves two checks: it must make no sound, and it must still change the enemy's
    // country, save it and relabel the row.
    Settings().ButtonCountryEnemy();
    EXPECT_TRUE(std::none_of(Modules::audioSource.begin(), Modules::audioSource.end(),
                             [](auto& p) { return p->IsPlaying(); }))
        << "with sounds off even the button is silent";
    EXPECT_EQ(Stored("SaveCountryEnemy"), "0");
    EXPECT_EQ(Label(Settings().valueCountryEnemy), AllLanguages::menuFriend[lang]);
}

TEST_F(SettingsTest, TheCurvedWorldSwitchStraightensTheWorldAndBack) {
    OpenSettings();
    engine::Object* curved = Settings().curvedWorld.get();
    ASSERT_TRUE(curved);
    auto& look = engine::RenderSettings::Of(game->world());
    float bend = look.yBend;
    // The later comparison with 0 says something only if the world was bent to begin with.
    EXPECT_NE(bend, 0);
    Settings().ButtonCurvedWorld();
    EXPECT_FALSE(curved->ActiveSelf());
    EXPECT_EQ(look.yBend, 0);
    EXPECT_EQ(Stored("SaveCurvedWorld"), "0");
    EXPECT_EQ(Label(Settings().valueCurvedWorld), AllLanguages::menuOff[Modules::indexLanguage]);
    Settings().ButtonCurvedWorld();
    EXPECT_TRUE(curved->ActiveSelf());
    // Compared exactly, since switching back has to restore the very same bend. The reference
    // taken above sees the change without a new lookup.
    EXPECT_EQ(look.yBend, bend);
}

TEST_F(SettingsTest, TheBackKeyClosesTheDialogAndReportsHomeOrPaused) {
    OpenSettings();
    game->Key(engine::Key::escape);
    EXPECT_TRUE(Closes(Dialog()));
    // The reported state is visible to the test only through this log line. Closing from the home
    // page must log 2, closing during a run 8.
    EXPECT_TRUE(Logged("changeState 2"));
    EXPECT_FALSE(Page().mesPauseGame->ActiveSelf());

    // The middle of the 1080 x 1920 reference space; on the home page this tap starts the run.
    game->Tap(540, 960);
    ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    // No dialog of a run opens the settings yet; open it as the home page does.
    Dialog()->SetActive(true);
    Dialog()->GetComponent<engine::Animator>()->SetTrigger("TriOpen");
    Settings().StartShowMessage();
    game->Frames(1);
    // Drops what was logged up to here, so the line expected below must come from this closing.
    log.clear();
    game->Key(engine::Key::escape);
    EXPECT_TRUE(Closes(Dialog()));
    EXPECT_TRUE(Logged("changeState 8"));
    EXPECT_FALSE(Page().mesPauseGame->ActiveSelf()) << "the key closed the dialog and did not also pause";
}

// With a score service the privacy button opens the service's page in the player's language; without one
// the game shows its own text. The back key closes that box before the dialog.
TEST_F(SettingsTest, ThePrivacyButtonOpensTheServicesPageOrTheGamesOwnText) {
    std::vector<std::string> opened;
    // The opener holds a reference to a local vector, so it is removed again before the test
    // returns.
    engine::Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    // Chosen before the dialog opens. Index 3 has to appear as de in the address and selects the
    // text compared further down.
    Modules::indexLanguage = 3;
    OpenSettings();
    {
        // The variable is bound to this block, so it covers just the one click. The host ends in a
        // slash, and the expected address still has a single one before the path.
        test::ScopedEnv host("TROMBEL_SCORE_SERVICE_HOST", "http://scores.test:8642/");
        Settings().ButtonPrivacyPolicy();
    }
    EXPECT_EQ(opened, std::vector<std::string>{"http://scores.test:8642/privacy?lang=de"});
    EXPECT_FALSE(Settings().privacyBox->ActiveSelf());
    {
        test::ScopedEnv none("TROMBEL_SCORE_SERVICE_HOST", "");
        Settings().ButtonPrivacyPolicy();
    }
    engine::Application::SetUrlOpener(nullptr);
    // Still one entry: the second click showed the box and opened no page.
    EXPECT_EQ(opened.size(), 1u);
    // Gives the box time to open before the key is sent, so that the key meets it and not the
    // dialog beneath.
    game->Frames(30);
    ASSERT_TRUE(Settings().privacyBox->ActiveInHierarchy());
    EXPECT_EQ(Label(Settings().textPrivacy), AllLanguages::menuPrivacyText[3]);
    game->Key(engine::Key::escape);
    EXPECT_TRUE(Closes(Settings().privacyBox.get()));
    EXPECT_TRUE(Dialog()->ActiveSelf()) << "the key closed the privacy text, not the settings";
}

TEST_F(SettingsTest, QuitAsksOnceAndOnlyTheConfirmationQuits) {
    OpenSettings();
    Settings().ButtonQuitGame();
    // Runs on for a while, so a quit that came a little after the click would be noticed as well.
    game->Frames(30);
    EXPECT_FALSE(engine::Application::QuitRequested()) << "one click only asks";
    ASSERT_TRUE(Settings().quitBox->ActiveInHierarchy());
    EXPECT_EQ(Label(Settings().textQuitAsk), AllLanguages::menuQuitAsk[Modules::indexLanguage]);
    Settings().ButtonQuitCancel();
    EXPECT_TRUE(Closes(Settings().quitBox.get()));
    EXPECT_FALSE(engine::Application::QuitRequested());

    Settings().ButtonQuitGame();
    game->Frames(30);
    Settings().ButtonQuitApply();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The request is kept by Application, not by this game, so it would otherwise still stand when
    // the next test starts.
    engine::Application::ResetQuit();
}

TEST_F(SettingsTest, TheLanguageListShowsExactlyTheSupportedLanguagesAtEveryOpening) {
    // Switched off before the list is first opened. The expected names are the full table without
    // entry 3, compared in order.
    AllLanguages::listSupport[3] = false;
    std::vector<std::string> expected = AllLanguages::listLanguage;
    expected.erase(expected.begin() + 3);
    OpenSettings();
    // The second opening would show rows added twice, or the unsupported one brought back.
    for (int opening = 0; opening < 2; ++opening) {
        Settings().ButtonLanguageClick();
        game->Frames(1);
        ASSERT_TRUE(List()->ActiveInHierarchy());
        EXPECT_EQ(Rows(), expected) << "opening " << opening;
        List()->GetComponent<MessageListLanguage>()->CloseListLanguage();
        ASSERT_TRUE(Closes(List()));
        EXPECT_TRUE(Dialog()->ActiveSelf()) << "closing the list leaves the settings open";
    }
}

TEST_F(SettingsTest, ChoosingJapaneseSwitchesTheOpenTextsAtOnceAndStoresIt) {
    OpenSettings();
    Settings().ButtonLanguageClick();
    game->Frames(1);
    engine::Object* rows = List()->GetComponent<MessageListLanguage>()->contentList.get();
    // The child index must exist before it is used: index 7 needs at least eight children.
    ASSERT_GT(rows->ChildCount(), static_cast<size_t>(kJapanese));
    engine::Object* row = rows->Child(kJapanese);
    // Confirms that the row at this index really belongs to the language, so a reordered list
    // stops here and not in the puzzling comparisons below.
    ASSERT_EQ(row->FindChild("Name")->GetComponent<engine::UiText>()->text, "日本語");
    // Clicks the row's own button, so its connection to the language change is tested along with
    // the change.
    row->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Modules::indexLanguage, kJapanese);
    // The stored value is the short code rather than the index.
    EXPECT_EQ(Stored("SaveSetLanguage"), "JP");
    EXPECT_EQ(Label(Settings().textTitle), AllLanguages::menuSetting[kJapanese]);
    EXPECT_EQ(Label(Settings().valueLanguage), "JP");
    EXPECT_EQ(Label(Page().textTapToPlay), AllLanguages::menuTapToPlay[kJapanese]);
    EXPECT_EQ(Label(Page().textButSetting), AllLanguages::menuSetting[kJapanese]);
    // The font has to change along with the text, as each language has its own entry in the font
    // table.
    EXPECT_EQ(Page().textTapToPlay->font, AllLanguages::listFontLangA.at(kJapanese));
    auto* pause = Page().mesPauseGame->GetComponent<MessagePauseGame>();
    EXPECT_EQ(Label(pause->textSetting), AllLanguages::playSetting[kJapanese]) << "the pause dialog, though hidden";
    EXPECT_TRUE(Closes(List()));
    EXPECT_TRUE(Dialog()->ActiveSelf());
}

// A window that is not tall (a small landscape window, a landscape monitor in fullscreen) still shows
// the whole dialog: every control inside the window, in every language.
TEST_F(SettingsTest, EveryButtonOfTheDialogLiesInsideAWideWindow) {
    struct Case {
        int width, height;
    };
    // Two wide windows and a tall one. The screen size is changed in the running world, and all
    // sizes and languages share one dialog.
    for (Case c : {Case{900, 600}, Case{1920, 1080}, Case{540, 960}}) {
        game->world().screen().width = c.width;
        game->world().screen().height = c.height;
        for (int language : {0, 3, 6, 7}) {
            Modules::indexLanguage = language;
            // Only the first pass has to open the dialog. Later passes find it open and have
            // StartShowMessage fill it in again for the new language.
            if (!Dialog()->ActiveSelf()) OpenSettings();
            Settings().StartShowMessage();
            game->Seconds(0.5f);
            auto* ui = game->world().GetSystem<engine::UiSystem>();
            ASSERT_TRUE(ui);
            int buttons = 0;
            for (const engine::UiSystem::Node& node : ui->Nodes()) {
                if (!node.object->GetComponent<engine::Button>()) continue;
                // Buttons outside the dialog are not judged here, nor is the one named Shade,
                // which is not counted as a control.
                if (!node.object->IsDescendantOf(*Dialog()) || node.object->name == "Shade") continue;
                engine::OverlayRect r = engine::UiSystem::ScreenBounds(node);
                std::string what = node.object->name + " at " + std::to_string(c.width) + "x" +
                                   std::to_string(c.height) + " in " + std::to_string(language);
                EXPECT_GE(r.x, 0) << what;
                EXPECT_GE(r.y, 0) << what;
                // The small allowance absorbs float rounding at the right and bottom edges.
                EXPECT_LE(r.x + r.width, static_cast<float>(c.width) + 0.01f) << what;
                EXPECT_LE(r.y + r.height, static_cast<float>(c.height) + 0.01f) << what;
                ++buttons;
            }
            // Without a lower bound the loop would also pass if it found no button at all.
            EXPECT_GE(buttons, 13) << "close, seven values, five keys, privacy and quit";
        }
    }
}

// Every caption of the dialog and its two boxes fits its box at its own size in every language: the
// boxes are made for the longest language, and no label shrinks on its own.
TEST_F(SettingsTest, EveryTextFitsItsBoxInEveryLanguage) {
    for (int language = 0; language < AllLanguages::languageCount; ++language) {
        Modules::indexLanguage = language;
        if (!Dialog()->ActiveSelf()) OpenSettings();
        Settings().StartShowMessage();
        // Both boxes are opened on top of the dialog, so that their texts are laid out and
        // measured in the same pass.
        Settings().ButtonQuitGame();
        {
            // Makes the click show the game's own privacy text instead of opening a page, as that
            // text is to be measured.
            test::ScopedEnv none("TROMBEL_SCORE_SERVICE_HOST", "");
            Settings().ButtonPrivacyPolicy();
        }
        game->Seconds(0.5f);
        // Each misfit is reported without stopping, so a single run lists them all, with the
        // language's short code.
        for (const std::string& text : test::TextsThatDoNotFit(game->world(), *Dialog()))
            ADD_FAILURE() << AllLanguages::listLangShort[language] << ": " << text;
        // Both boxes are closed and given time to go, so the next language opens them afresh.
        Settings().ButtonQuitCancel();
        Settings().ButtonPrivacyClose();
        game->Seconds(0.5f);
    }
}

}  // namespace
}  // namespace trombel
