/*
 * Plays the page where characters and boards are shown, bought and chosen, inside a whole game, up
 * to the next run that uses the choice. SetUp gives a test its own profile store and log sink,
 * then builds the game twice, because the profile is read once the first game has found the
 * content. Most tests reach the page by a tap on the home page, wait until a list is filled, and
 * then call the page's button methods directly. Results are read from the static Modules values,
 * the texts on screen, the log lines and, through Dump, the page's fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/economy/change_image_click.h"
#include "game/economy/list_character_use.h"
#include "game/economy/page_construct_hero.h"
#include "game/economy/skis_controller.h"
#include "game/localization/all_languages.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"

namespace trombel::test {
namespace {

constexpr const char* kPage = "ContainHeroConstruct";
constexpr const char* kHeroButton = "ContainHeroConstruct/Canvas/PanelBuyHero/ButCoin/Value";
constexpr const char* kSkisButton = "ContainHeroConstruct/Canvas/PanelBuySkis/ButCoin/Value";
// Index of Arabic in the AllLanguages tables; the info tables take the character or board first
// and the language second.
constexpr int kArabic = 6;

class ConstructHeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the first game is built, so no game in these tests works on another store.
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed.
        oldSink = engine::log::SetSink([this](engine::log::Level, std::string_view t) { log.emplace_back(t); });
        // The first game finds the content; the profile is read before the game the test plays.
        game = std::make_unique<GameHarness>();
        Restart();
    }
    void TearDown() override {
        // The game goes first, while its store and the log sink are still in place. The Modules
        // values after it are static and would otherwise carry over into later tests.
        game.reset();
        Modules::gameGuide = "YES";
        Modules::indexLanguage = 0;
        Modules::totalCoin = 0;
        engine::log::SetSink(std::move(oldSink));
        engine::KeyValueStore::UseDefault(nullptr);
    }
    // A new game on the stored profile, as the loading scene leaves it.
    void Restart() {
        // The old game goes before its store is replaced. The new store opens the same directory,
        // so LoadDataSave reads what was really written there.
        game.reset();
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::LoadDataSave();
        // Set after the load, so that a stored value cannot replace it, and before the game that
        // is to start with it.
        Modules::gameGuide = "NO";
        game = std::make_unique<GameHarness>();
    }
    // Through the home page's own button, as a player reaches the page, until both lists could be full.
    void OpenPage() {
        // A failed ASSERT in a helper such as this one leaves only the helper; the test that
        // called it goes on.
        game->Tap(880, 125);
        game->Frames(1);
        ASSERT_TRUE(Shown(kPage));
        // mesLoadListHero is true while entries are still being added. Dump gives access to it by
        // name, and the wait fails if the list is not done within its limit.
        ASSERT_TRUE(game->Until([this] { return !Dump(Page())["mesLoadListHero"].get<bool>(); }, 2));
    }
    void OpenBoards() {
        // Switches from the characters to the boards, so the page must already be open. The boards
        // have a loading flag of their own to wait for.
        Page().ButtonBuySkisClick(true);
        ASSERT_TRUE(game->Until([this] { return !Dump(Page())["mesLoadListSkis"].get<bool>(); }, 2));
    }
    // Looked up anew at each call, so it fits the game now in place. A reference kept across
    // Restart would point into the destroyed game.
    PageConstructHero& Page() {
        return *game->Find("ContainHeroConstruct/MainCamera")->GetComponent<PageConstructHero>();
    }
    engine::UiText& TextAt(const std::string& path) { return *game->Find(path)->GetComponent<engine::UiText>(); }
    std::string Text(const std::string& path) { return TextAt(path).text; }
    bool Shown(std::string_view path) { return game->Find(path)->ActiveInHierarchy(); }
    bool Logged(const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }
    static std::string Stored(const char* key) { return engine::KeyValueStore::Default().GetString(key); }
    // Keeps the order of the children and leaves out those without a ChangeImageClick, so an index
    // is the entry's place in the list.
    static std::vector<ChangeImageClick*> Entries(const engine::Ref<engine::Object>& content) {
        std::vector<ChangeImageClick*> out;
        for (engine::Object* child : content->Children())
            if (auto* entry = child->GetComponent<ChangeImageClick>()) out.push_back(entry);
        return out;
    }
    ChangeImageClick& Entry(const engine::Ref<engine::Object>& content, const std::string& code) {
        for (ChangeImageClick* entry : Entries(content))
            if (entry->codeObject == code) return *entry;
        // A reference has to be returned even when the code is missing, so the test is marked as
        // failed and gets the first entry. The list must hold at least one.
        ADD_FAILURE() << "no entry " << code;
        return *Entries(content).front();
    }
    // The mark of a selected entry is its image taking on the entry's own colorFontButton.
    static bool LooksSelected(const ChangeImageClick& entry) {
        return entry.object().GetComponent<engine::UiImage>()->color == entry.colorFontButton;
    }
    // Touches an entry as its button does.
    void Touch(const engine::Ref<engine::Object>& content, const std::string& code, const char* method) {
        Entry(content, code).ButtonClick(method);
    }
    // Goes through Modules::mainCharacter each time, because a new choice or a new game can put
    // another runner there.
    static const HeroController& Runner() { return *Modules::mainCharacter->GetComponent<HeroController>(); }

    // Declared first and so destroyed last: the directory object outlives the game and the log.
    TempDir profile;
    std::vector<std::string> log;
    engine::log::Sink oldSink;
    std::unique_ptr<GameHarness> game;
};

TEST_F(ConstructHeroTest, AFirstStartOwnsAndRunsTheFirstCharacterAndBoardBothSelected) {
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
    OpenPage();
    EXPECT_FALSE(Shown("ContainMainGame"));
    EXPECT_TRUE(Logged("changeState 4"));
    ASSERT_EQ(Entries(Page().contentHero).size(), 7u);
    EXPECT_EQ(Text(kHeroButton), "SELECTED");
    // Checks both directions: 001 is marked, and none of the other six is.
    for (ChangeImageClick* entry : Entries(Page().contentHero))
        EXPECT_EQ(LooksSelected(*entry), entry->codeObject == "001") << entry->codeObject;
    EXPECT_FALSE(Entry(Page().contentHero, "001").object().FindChild("Lock")->ActiveSelf());
    EXPECT_TRUE(Entry(Page().contentHero, "002").object().FindChild("Lock")->ActiveSelf());
    ASSERT_TRUE(Page().heroChooseShow);
    EXPECT_EQ(Page().heroChooseShow->GetComponent<HeroController>()->idHero, "001");
    EXPECT_EQ(Text("ContainHeroConstruct/Canvas/PanelBuyHero/Note/Text"), AllLanguages::heroInfoHero[0][0]);

    OpenBoards();
    EXPECT_TRUE(Logged("changeState 5"));
    EXPECT_FALSE(Shown("ContainHeroConstruct/Canvas/PanelBuyHero"));
    ASSERT_EQ(Entries(Page().contentSkis).size(), 10u);
    EXPECT_EQ(Text(kSkisButton), "SELECTED");
    // The board view puts the character on show on the board.
    engine::Object* ridden = Modules::GetChildObject(Page().heroChooseShow.get(), "Skis");
    ASSERT_TRUE(ridden);
    EXPECT_EQ(ridden->GetComponent<SkisController>()->idSkis, "001");
}

TEST_F(ConstructHeroTest, ACharacterBoughtWithExactlyTheCoinTotalIsChosenKeptAndRunsTheNextRun) {
    // Exactly the price of 003, so the purchase has to accept a total equal to the price and leave
    // 0.
    Modules::totalCoin = 15000;
    OpenPage();
    Touch(Page().contentHero, "003", "ButtonHeroClick");
    EXPECT_EQ(Page().heroChooseShow->GetComponent<HeroController>()->idHero, "003");
    EXPECT_EQ(Text(kHeroButton), "15000");
    EXPECT_EQ(Modules::codeHeroUse, "001") << "touching only shows it";
    Page().ButtonCoinHeroClick();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Text("ContainHeroConstruct/Canvas/Top/Coins/Value"), "0");
    EXPECT_EQ(Text(kHeroButton), "SELECTED");
    EXPECT_EQ(Modules::codeHeroUse, "003");
    EXPECT_FALSE(Entry(Page().contentHero, "003").object().FindChild("Lock")->ActiveSelf());
    // The home page shows the new choice at once.
    Page().ButtonGoHomeClick();
    EXPECT_TRUE(Shown("ContainMainGame"));
    EXPECT_EQ(Runner().idHero, "003");

    // The values in memory are spoiled on purpose: after Restart, the total of 0, the two owned
    // codes and the choice of 003 can only come from the stored profile.
    Modules::totalCoin = 99;
    Modules::codeHeroUse = "001";
    Modules::listHeroUnlock = {"001"};
    Restart();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::listHeroUnlock, (std::vector<std::string>{"001", "003"}));
    EXPECT_EQ(Modules::codeHeroUse, "003");
    game->Tap(540, 960);
    ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    EXPECT_EQ(Runner().idHero, "003");
}

TEST_F(ConstructHeroTest, ABoughtBoardIsRiddenByTheNextRun) {
    Modules::totalCoin = 4000;
    OpenPage();
    OpenBoards();
    // The touch puts the board on show with its price; the press on the coin button then buys and
    // chooses it in one go.
    Touch(Page().contentSkis, "004", "ButtonSkisClick");
    ASSERT_EQ(Text(kSkisButton), "4000");
    Page().ButtonCoinSkisClick();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::codeSkisUse, "004");
    // Starts the run from the page itself, with no tap on the home page in between.
    Page().ButtonPlayClick();
    EXPECT_TRUE(Logged("changeState 7"));
    ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    // The board has to exist before its code can be read, hence the ASSERT.
    ASSERT_TRUE(Runner().mySkis);
    EXPECT_EQ(Runner().mySkis->GetComponent<SkisController>()->idSkis, "004");
}

TEST_F(ConstructHeroTest, AnOwnedCharacterShowsUnlockedAndIsChosenWithoutCost) {
    // Granted in memory after the profile was loaded and before the page fills its list, so the
    // entry comes up as owned.
    Modules::listHeroUnlock = {"001", "004"};
    Modules::totalCoin = 500;
    OpenPage();
    Touch(Page().contentHero, "004", "ButtonHeroClick");
    // The mark follows the touch before anything is chosen. The button says UNLOCKED because 004
    // is owned but not yet in use.
    EXPECT_TRUE(LooksSelected(Entry(Page().contentHero, "004")));
    EXPECT_FALSE(LooksSelected(Entry(Page().contentHero, "001")));
    EXPECT_EQ(Text(kHeroButton), "UNLOCKED");
    Page().ButtonCoinHeroClick();
    EXPECT_EQ(Text(kHeroButton), "SELECTED");
    EXPECT_EQ(Modules::totalCoin, 500);
    EXPECT_EQ(Modules::codeHeroUse, "004");
    // Choosing an owned character must not add its code a second time.
    EXPECT_EQ(Modules::listHeroUnlock, (std::vector<std::string>{"001", "004"}));
    EXPECT_EQ(Modules::statusGame, StatusGame::over) << "leaving rebuilds the home page";
}

TEST_F(ConstructHeroTest, PressesDuringTheNotEnoughSecondAreIgnored) {
    // One coin short of the 10000 that 002 costs.
    Modules::totalCoin = 9999;
    OpenPage();
    Touch(Page().contentHero, "002", "ButtonHeroClick");
    engine::UiText& button = TextAt(kHeroButton);
    // A copy, because button refers to the live text, whose colour the message changes.
    const engine::Color own = button.color;
    Page().ButtonCoinHeroClick();
    EXPECT_EQ(button.text, "NOT ENOUGH");
    EXPECT_EQ(button.color, Page().colorError);
    EXPECT_EQ(Modules::totalCoin, 9999);

    game->Seconds(0.5f);
    // The coins would now suffice, so the next press can fail only because the message is still
    // up.
    Modules::totalCoin = 10000;
    Page().ButtonCoinHeroClick();
    EXPECT_EQ(Modules::totalCoin, 10000) << "the second press bought nothing";
    EXPECT_EQ(Modules::codeHeroUse, "001");
    // This is 1.1 seconds after the first press. Had the second press started the time again, the
    // message would last until 1.5.
    game->Seconds(0.6f);
    EXPECT_EQ(button.text, "10000") << "the message lasts one second from the first press";
    EXPECT_EQ(button.color, own);

    Page().ButtonCoinHeroClick();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::codeHeroUse, "002");
}

TEST_F(ConstructHeroTest, OnlyTheChosenCharactersAreMadeUntilThePageListsThemAll) {
    // Lists the characters built so far, which can be fewer than the entries in the catalogue.
    auto made = [this] {
        std::vector<std::string> names;
        for (engine::Object* t : game->world().TemplateRoots())
            if (t->GetComponent<HeroController>()) names.push_back(t->name);
        return names;
    };
    game->Frames(2);
    EXPECT_EQ(made(), std::vector<std::string>{"hero_001"}) << "the home page shows one character";
    engine::Object* fourth = ListCharacterUse::Find(Modules::listHeroUse, "004");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->GetComponent<HeroController>()->idHero, "004");
    EXPECT_EQ(made().size(), 2u) << "finding one by its code makes no other";
    EXPECT_EQ(ListCharacterUse::Find(Modules::listHeroUse, "999"), nullptr);
    OpenPage();
    EXPECT_EQ(made().size(), Modules::listHeroUse.size());
}

TEST_F(ConstructHeroTest, ALongListFillsOneEntryAFixedTickThenShowsTheChosenOne) {
    // Twelve entries: the catalogue and its first five again; the chosen one is the sixth.
    auto twelve = Modules::listHeroUse;
    // The first five characters now occur twice, but 006 only once, at index 5, so the place to
    // scroll to is unambiguous.
    for (size_t i = 0; i < 5; ++i) twelve.push_back(Modules::listHeroUse[i]);
    Modules::listHeroUse = twelve;
    Modules::codeHeroUse = "006";
    PageConstructHero& page = Page();
    page.valueScrollHero.clear();
    // One scroll value for each entry, evenly spread from 0 to 1; index 5 gets 5 / 11, about 0.45.
    for (int i = 0; i < 12; ++i) page.valueScrollHero.push_back(i / 11.0f);
    // The page is opened by hand, because OpenPage waits until the list is full and the filling
    // itself could not be watched.
    Modules::containMainGame->SetActive(false);
    game->Find(kPage)->SetActive(true);
    page.CallStart();

    const engine::Time& time = game->world().time();
    const double start = time.fixedTime;
    size_t steps = 0;
    while (steps < 12) {
        game->Frames(1);
        // A frame need not match one tick, so ticks are worked out from the fixed clock: time
        // elapsed divided by the step, rounded because added-up steps are not exact.
        steps = static_cast<size_t>(std::llround((time.fixedTime - start) / time.fixedDeltaTime));
        EXPECT_EQ(Entries(page.contentHero).size(), std::min<size_t>(steps, 12)) << "after " << steps << " ticks";
    }
    // One more frame after the last entry, before the scroll position and the mark are checked.
    game->Frames(1);
    const std::vector<ChangeImageClick*> entries = Entries(page.contentHero);
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_EQ(Dump(page)["indexChooseHero"], 5);
    const engine::UiRect view = page.scrollHero->object().GetComponent<engine::RectTransform>()->ScreenBounds();
    // An entry counts as in view only when its full width fits; height is left out, as the list
    // scrolls sideways.
    auto inView = [&view](const ChangeImageClick* entry) {
        const engine::UiRect r = entry->object().GetComponent<engine::RectTransform>()->ScreenBounds();
        return r.x >= view.x && r.x + r.width <= view.x + view.width;
    };
    EXPECT_TRUE(inView(entries[5])) << "scrolled to the chosen one";
    EXPECT_FALSE(inView(entries[0]));
    EXPECT_TRUE(LooksSelected(*entries[5]));
}

TEST_F(ConstructHeroTest, ACodeTheCatalogueLacksKeepsWhatIsShownAndBuysNothing) {
    Modules::totalCoin = 100000;
    OpenPage();
    engine::Object* shown = Page().heroChooseShow.get();
    // The character on show must stay the very same object, compared by address. The coin button
    // therefore still acts on 001, which is owned and in use, and costs nothing.
    Page().ButtonHeroClick("999");
    EXPECT_EQ(Page().heroChooseShow.get(), shown);
    EXPECT_EQ(Text(kHeroButton), "SELECTED");
    Page().ButtonCoinHeroClick();
    EXPECT_EQ(Modules::totalCoin, 100000);
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
}

TEST_F(ConstructHeroTest, DraggingAcrossThePreviewTurnsIt) {
    OpenPage();
    const engine::Quat facing = Page().heroChooseShow->transform().Rotation();
    game->Drag({300, 1300}, {700, 1300}, 10);
    game->Frames(1);
    const engine::Vec3 front = Page().heroChooseShow->transform().Rotation() * engine::Vec3::Forward();
    // The dot product of two unit vectors is the cosine of the angle between them, so below 0.5
    // means a turn of more than 60 degrees.
    EXPECT_LT(engine::Dot(front, facing * engine::Vec3::Forward()), 0.5f) << "turned well past a quarter";
    EXPECT_NEAR(front.y, 0, 1e-4f) << "about the vertical";
    EXPECT_EQ(Modules::codeHeroUse, "001");
}

TEST_F(ConstructHeroTest, HomeTheBackKeyAndRankLeaveThePage) {
    OpenPage();
    game->Key(engine::Key::escape);
    game->Frames(1);
    EXPECT_FALSE(Shown(kPage));
    EXPECT_TRUE(Shown("ContainMainGame"));
    EXPECT_TRUE(Logged("changeState 2"));
    // Choosing a character sets statusGame to over so that the home page is rebuilt; a visit
    // without a choice leaves it at menu.
    EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "nothing chosen, nothing rebuilt";

    OpenPage();
    Page().ButtonRankClick();
    EXPECT_FALSE(Shown(kPage));
    EXPECT_TRUE(Shown("ContainAchievement"));
}

TEST_F(ConstructHeroTest, TheTextsFollowTheLanguage) {
    // Set before the page opens, so that it comes up in Arabic.
    Modules::indexLanguage = kArabic;
    Modules::listSkisUnlock = {"001", "002"};
    OpenPage();
    EXPECT_EQ(Text("ContainHeroConstruct/Canvas/PanelBuyHero/Tabs/TabHeroes/Text"), "الشخصيات");
    EXPECT_EQ(Text("ContainHeroConstruct/Canvas/PanelBuySkis/Tabs/TabBoards/Text"), "الألواح الطائرة");
    EXPECT_EQ(Text(kHeroButton), "مختار");
    EXPECT_EQ(Text("ContainHeroConstruct/Canvas/PanelBuyHero/Note/Text"), AllLanguages::heroInfoHero[0][kArabic]);
    OpenBoards();
    Touch(Page().contentSkis, "002", "ButtonSkisClick");
    EXPECT_EQ(Text(kSkisButton), AllLanguages::heroUnlocked[kArabic]);
    // Row 1 belongs to code 002, since rows count from 0 and codes from 001.
    EXPECT_EQ(Text("ContainHeroConstruct/Canvas/PanelBuySkis/Note/Text"), AllLanguages::heroInfoHoverboard[1][kArabic]);
}

}  // namespace
}  // namespace trombel::test
