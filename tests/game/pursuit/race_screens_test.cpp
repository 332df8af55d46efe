// The race screens' own rules on the real scene: the win milestones and their coins, one result per race,
// the network dialog's name checks, and the opponent's view that decodes only what fits.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/image/jpeg_codec.h"
#include "engine/ui/input_field.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"
#include "game/persistence/save_load_data.h"
#include "game/pursuit/message_network.h"
#include "game/pursuit/run_effect_view_enemy.h"
#include "game/pursuit/send_view_enemy.h"
#include "support/game_harness.h"
#include "support/profile_folder.h"

namespace trombel::test {
namespace {

// Runs the race screens inside a whole game. A race result goes through ResetView, StartView and
// HideEffect on one panel, while the win counters live in the static fields of Modules, so a test
// sets the ones it depends on before it starts.
class RaceScreensTest : public ::testing::Test {
protected:
    // Nothing answers here: the dialogs' requests fail at once.
    ScopedEnv host{"TROMBEL_SCORE_SERVICE_HOST", "http://127.0.0.1:1"};
    // Members are built in the order they are declared, so the service address and the profile
    // folder are in place before the harness starts the game, and they are taken down after it.
    ProfileFolder profile;
    GameHarness game;

    // The profile was loaded before the harness set the content roots; the texts are read again now.
    void SetUp() override { AllLanguages::Reload(); }

    // The panel is switched on before it is handed out. Repeated calls return the same component,
    // so its once-per-race state carries over until ResetView.
    RunEffectViewEnemy& Panel() {
        Modules::panelViewEnemy->SetActive(true);
        return *Modules::panelViewEnemy->GetComponent<RunEffectViewEnemy>();
    }
    // Start is called by hand, so the input fields can be used at once without stepping a frame.
    MessageNetwork& Network() {
        engine::Object* box = game.Find("DialogCanvas/MesNetwork");
        box->SetActive(true);
        auto* network = box->GetComponent<MessageNetwork>();
        network->CallStart();
        return *network;
    }
};

// bonusWin counts the milestones already paid. A win that reaches 3, 10 or 30 pays every milestone
// above that count and raises it. From 29 wins with bonusWin 1, the thirtieth win pays 5000 +
// 10000 = 15000 and leaves bonusWin at 3.
TEST_F(RaceScreensTest, WinMilestonesPayOnceEachAndASkippedOneWithTheNext) {
    struct Case {
        int totalWin, bonusWin;  // before the win
        int coins, bonusAfter;
        const char* title;
    } cases[] = {
        {2, 0, 1000, 1, "WIN 3 TIMES"},
        {3, 1, 0, 1, ""},
        {8, 1, 0, 1, ""},
        {9, 1, 5000, 2, "WIN 10 TIMES"},
        {9, 0, 6000, 2, "WIN 10 TIMES"},   // the third win's 1000 was never paid
        {15, 0, 6000, 2, "WIN 10 TIMES"},  // paid at the first win past the mark
        {29, 2, 10000, 3, "WIN 30 TIMES"},
        {29, 1, 15000, 3, "WIN 30 TIMES"},
        {29, 0, 16000, 3, "WIN 30 TIMES"},
        {30, 3, 0, 3, ""},
        {98, 3, 0, 3, ""},
    };
    for (const Case& c : cases) {
        Modules::totalWin = c.totalWin;
        Modules::bonusWin = c.bonusWin;
        Modules::totalCoin = 100;
        Modules::winNow = 0;
        RunEffectViewEnemy& panel = Panel();
        // Without this reset the panel would ignore StartView from the second case on, since it
        // takes one result per race.
        panel.ResetView();
        panel.StartView(true);
        EXPECT_EQ(Modules::totalWin, c.totalWin + 1) << c.totalWin;
        EXPECT_EQ(Modules::winNow, 1);
        EXPECT_EQ(panel.BonusCoins(), c.coins) << c.totalWin << "/" << c.bonusWin;
        EXPECT_EQ(Modules::bonusWin, c.bonusAfter) << c.totalWin << "/" << c.bonusWin;
        EXPECT_EQ(panel.StringTitle(), c.title);
        // The first character of the saved text is cut off and not checked. The rest holds the
        // milestone count and then the win total, so the case 9/0 must end in ";2;10".
        EXPECT_EQ(SaveLoadData::LoadData("SaveBonusWinFirst", true).substr(1),
                  ";" + std::to_string(c.bonusAfter) + ";" + std::to_string(c.totalWin + 1));
        // The coins are paid and saved when the result shows.
        panel.HideEffect();
        // HideEffect adds the coins worked out by StartView to the 100 set above, so the case 2/0
        // ends at 1100.
        EXPECT_EQ(Modules::totalCoin, 100 + c.coins);
        EXPECT_EQ(Modules::panelTextEffectWinLose->Child(1)->Child(1)->ActiveSelf(), c.coins > 0);
        Modules::resultOnlineBox->SetActive(false);
    }
}

// At 100 the total no longer moves and no milestone is looked at. Even with bonusWin 0, where all
// three payments would still be owed, the win pays nothing.
TEST_F(RaceScreensTest, AHundredWinsStopTheCounterAndPayNothingMore) {
    for (int bonus : {0, 3}) {
        Modules::totalWin = 100;
        Modules::bonusWin = bonus;
        RunEffectViewEnemy& panel = Panel();
        panel.ResetView();
        panel.StartView(true);
        EXPECT_EQ(Modules::totalWin, 100);
        EXPECT_EQ(Modules::bonusWin, bonus);
        EXPECT_EQ(panel.BonusCoins(), 0);
    }
    // One below the limit, the win must still be counted, which fixes the limit at exactly 100.
    Modules::totalWin = 99;
    Modules::bonusWin = 3;
    Panel().ResetView();
    Panel().StartView(true);
    EXPECT_EQ(Modules::totalWin, 100) << "the hundredth win still counts";
}

// The first StartView decides the race: the second loss and the late win change neither the
// counters nor the text. After ResetView the same panel accepts a new result.
TEST_F(RaceScreensTest, StartViewRunsOncePerRaceAndResetViewRearmsIt) {
    RunEffectViewEnemy& panel = Panel();
    panel.ResetView();
    panel.StartView(false);
    panel.StartView(false);
    panel.StartView(true);
    EXPECT_EQ(Modules::loseNow, 1);
    EXPECT_EQ(Modules::winNow, 0);
    EXPECT_FALSE(panel.MesWin());
    EXPECT_EQ(panel.textMessage->text, "YOU\nLOSE");
    panel.ResetView();
    panel.StartViewLeft();
    EXPECT_EQ(Modules::failNow, 1) << "a race left is a failure, not a loss";
    EXPECT_EQ(Modules::loseNow, 1);
}

TEST_F(RaceScreensTest, AnEmptyNameFieldPaintsItsPlaceholderRedForASecondAndSavesNothing) {
    MessageNetwork& network = Network();
    const std::string before = Modules::namePlayOnline, roomBefore = Modules::nameRoomOnline;
    const engine::Color authored = network.inputNamePlay->placeholder->color;
    // Spaces alone count as an empty name, because the name is trimmed before it is checked. The
    // room name is valid here, so an unchanged room shows that the check stopped at the player
    // name.
    network.inputNamePlay->text = "   ";
    network.inputNameRoom->text = "Harbour";
    network.ButtonCreateRoom();
    EXPECT_EQ(network.inputNamePlay->placeholder->color, network.colorWarning);
    EXPECT_EQ(Modules::nameRoomOnline, roomBefore) << "the room is checked only after the name passed";
    EXPECT_EQ(Modules::namePlayOnline, before);
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "") << "nothing was saved";
    // Just past the one second that the warning colour lasts.
    game.Seconds(1.1f);
    EXPECT_EQ(network.inputNamePlay->placeholder->color, authored);

    // The name now passes: it is trimmed to "Anna", stored and saved even though the empty room
    // name then stops the creation.
    network.inputNamePlay->text = "  Anna ";
    network.inputNameRoom->text = "";
    network.ButtonCreateRoom();
    EXPECT_EQ(Modules::namePlayOnline, "Anna");
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "Anna");
    EXPECT_EQ(network.inputNameRoom->placeholder->color, network.colorWarning);
}

// A picture may be smaller than 60 wide by 80 high, but one extra pixel of width is enough to
// refuse it. The right size does not help data that is no JPEG.
TEST_F(RaceScreensTest, TheOpponentsViewShowsOnlyAJpegThatFitsSixtyByEighty) {
    auto& view = *Modules::panelViewEnemy->GetComponent<SendViewEnemy>();
    auto jpeg = [](int w, int h) { return engine::EncodeJpeg(engine::Image(w, h, engine::Color{1, 0, 0, 1})); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool shown;
    } cases[] = {
        {"a 60 x 80 view", jpeg(60, 80), true},
        {"a smaller one", jpeg(30, 40), true},
        {"one too wide", jpeg(61, 80), false},
        {"a huge one", jpeg(2000, 2000), false},
        {"no picture", {0xFF, 0xD8, 0xFF, 0x00, 0x01}, false},
        {"a PNG of that size",
         {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 60, 0, 0, 0, 80},
         false},
    };
    for (const Case& c : cases) {
        // The sprite is cleared before each case, so a picture accepted earlier cannot pass for
        // the result of a refused one.
        view.myImage->sprite = {};
        EXPECT_EQ(view.SendImage(c.bytes), c.shown) << c.what;
        EXPECT_EQ(static_cast<bool>(view.myImage->sprite), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace trombel::test
