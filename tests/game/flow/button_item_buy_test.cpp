/*
 * Drives the boost buttons of a run through the game's own page and checks what they show, when a
 * click spends a boost and when it is refused. Each test puts the owned counts into the shared
 * Modules state, starts a run with Play and finds the buttons by their code under
 * Modules::containButtonBuy. Counts set before Play get their buttons at the run start, while
 * counts changed during a run need ReCreateButtonItemBuys. A spent boost has to show up in the
 * count in Modules, on the button's Number label and in the saved profile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/button_item_buy.h"
#include "game/flow/message_pause_game.h"
#include "game/localization/all_languages.h"
#include "game/persistence/profile_codec.h"
#include "game/persistence/save_load_data.h"
#include "pause_fixture.h"

namespace trombel {
namespace {

class BoostButtonTest : public test::RunFixture {
protected:
    std::vector<engine::Object*> Buttons() { return Modules::containButtonBuy->Children(); }
    // Returns null when no button carries the code. Item, Height and Number use the result
    // unchecked, so they may be called only for a button that exists.
    engine::Object* Button(const std::string& code) {
        for (engine::Object* b : Buttons())
            if (b->GetComponent<ButtonItemBuy>()->codeItem == code) return b;
        return nullptr;
    }
    ButtonItemBuy& Item(const std::string& code) { return *Button(code)->GetComponent<ButtonItemBuy>(); }
    float Height(const std::string& code) {
        return Button(code)->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    }
    std::string Number(const std::string& code) {
        return Button(code)->FindChild("Number")->GetComponent<engine::UiText>()->text;
    }
    // Locked needs both signs at once: the icon's image enabled and its Lock child switched on.
    bool Locked() {
        engine::Object* lock = Button("headStart")->FindChild("IconLock");
        return lock->GetComponent<engine::UiImage>()->Enabled() && lock->FindChild("Lock")->ActiveSelf();
    }
};

// One row of the table below: the counts owned and the heights the buttons must enter at. 0 is a
// real height, the place of a lone booster, so absence needs the -1.
struct Owned {
    int headStarts, scoreBoosters;
    float headStartAt, scoreBoosterAt;  // -1: no button
};

TEST_F(BoostButtonTest, ButtonsEnterAtTheirHeightsForWhatIsOwnedAndSettleOnTheColumnFloor) {
    Play();
    // The third row owns both kinds: the head start enters at 50 and the booster at 120, 70 above
    // it.
    for (Owned o : {Owned{1, 0, 50, -1}, Owned{0, 2, -1, 0}, Owned{3, 1, 50, 120}, Owned{0, 0, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << o.headStarts << " head starts, " << o.scoreBoosters << " boosters");
        Modules::totalHeadStart = o.headStarts;
        Modules::totalScoreBooster = o.scoreBoosters;
        Page().ReCreateButtonItemBuys();
        if (o.headStartAt >= 0) {
            EXPECT_EQ(Height("headStart"), o.headStartAt);
            EXPECT_EQ(Number("headStart"), std::to_string(o.headStarts));
        }
        if (o.scoreBoosterAt >= 0) {
            EXPECT_EQ(Height("scoreBooster"), o.scoreBoosterAt);
        }
        // Each comparison adds 0 or 1, so {3, 1, 50, 120} expects two buttons and {0, 0, -1, -1}
        // expects none.
        EXPECT_EQ(Buttons().size(), static_cast<size_t>((o.headStartAt >= 0) + (o.scoreBoosterAt >= 0)));
        game->Frames(2);  // the old buttons go at the frame's end
    }
    Modules::totalHeadStart = 1;
    Modules::totalScoreBooster = 1;
    Page().ReCreateButtonItemBuys();
    game->Seconds(1);
    EXPECT_EQ(Height("headStart"), 0) << "dropped onto the floor";
    // The booster entered at 120. It must have fallen from there, yet rest more than 70 above the
    // head start, which lies at 0.
    float above = Height("scoreBooster");
    EXPECT_GT(above, 70);
    EXPECT_LT(above, 120) << "dropped onto the head start";
}

TEST_F(BoostButtonTest, TheHeadStartIsLockedAtRunStartThenSpendsDownToZeroAndCloses) {
    Modules::totalHeadStart = 2;
    Modules::totalScoreBooster = 1;
    Play();
    ASSERT_TRUE(Button("headStart"));
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Button("scoreBooster")->FindChild("IconLock")->ActiveInHierarchy());
    // The button exists and two are owned, so only the lock can refuse this click.
    Item("headStart").ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 2) << "locked";

    Modules::SetAllowHoverbike(true);
    EXPECT_FALSE(Locked());
    Item("headStart").ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 1);
    EXPECT_EQ(Number("headStart"), "1");
    // The profile holds counts in encoded form, so the stored text is compared with the encoding
    // of 1 and not with "1".
    EXPECT_EQ(SaveLoadData::LoadData("SaveHeadStart", true), profile::EncodeCount(1));
    // One is left for two clicks: the first takes the count to 0, and the second must not take it
    // to -1.
    Item("headStart").ClickButton();
    Item("headStart").ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 0) << "never below 0";
    EXPECT_EQ(Number("headStart"), "0");
    // The spent button still exists after this second, closed and marked as leaving, while the
    // booster has already come down to 0.
    game->Seconds(1);
    EXPECT_TRUE(Item("headStart").Leaving());
    EXPECT_TRUE(Button("headStart")->GetComponent<engine::Animator>()->IsInState("Closed"));
    EXPECT_EQ(Height("scoreBooster"), 0) << "the booster drops into the freed place";
}

TEST_F(BoostButtonTest, TheScoreBoosterWorksOnlyInPlayAndOutsideTheTutorial) {
    Modules::totalScoreBooster = 2;
    Play();
    Modules::gameGuide = "YES";
    Item("scoreBooster").ClickButton();
    // The tutorial is switched off again before the status changes, so the second refusal can come
    // only from the game being over.
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::over;
    Item("scoreBooster").ClickButton();
    EXPECT_EQ(Modules::totalScoreBooster, 2);
    Modules::statusGame = StatusGame::play;
    Item("scoreBooster").ClickButton();
    EXPECT_EQ(Modules::totalScoreBooster, 1);
    EXPECT_EQ(Number("scoreBooster"), "1");
    EXPECT_EQ(SaveLoadData::LoadData("SaveScoreBooster", true), profile::EncodeCount(1));
}

TEST_F(BoostButtonTest, OnAFreshProfileTheHeadStartAtTheLastLessonEndsTheTutorial) {
    Modules::gameGuide = "YES";
    Modules::totalHeadStart = 1;
    Play();
    // The lock is lifted first, so that the refusal at step 4 comes from the lesson and not from
    // the lock.
    Modules::SetAllowHoverbike(true);
    Modules::stepGuide = 4;
    Item("headStart").ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 1) << "only the last lesson takes the head start";

    Modules::stepGuide = 5;
    Item("headStart").ClickButton();
    EXPECT_EQ(Modules::stepGuide, 6);
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_EQ(SaveLoadData::LoadData("SaveGameGuide", true), "NO");
    EXPECT_EQ(Modules::totalHeadStart, 0);
    engine::Object* guide = Modules::panelGameGuide.get();
    EXPECT_EQ(guide->FindChild("TextGuide")->GetComponent<engine::UiText>()->text,
              AllLanguages::playBeginMove[Modules::indexLanguage]);
    EXPECT_FALSE(guide->FindChild("IconItemBuy")->GetComponent<engine::UiImage>()->Enabled());
    // The two waits stand on either side of one second: the banner still shows at 0.9 and is gone
    // by 1.1.
    game->Seconds(0.9f);
    EXPECT_TRUE(guide->ActiveSelf());
    game->Seconds(0.2f);
    EXPECT_FALSE(guide->ActiveSelf()) << "removed although its button closed meanwhile";
}

TEST_F(BoostButtonTest, HomeWithinASecondOfTheLastLessonStillHidesItsBanner) {
    Modules::gameGuide = "YES";
    Modules::totalHeadStart = 1;
    Play();
    Modules::SetAllowHoverbike(true);
    Modules::stepGuide = 5;
    Item("headStart").ClickButton();
    engine::Object* guide = Modules::panelGameGuide.get();
    ASSERT_TRUE(guide->ActiveInHierarchy());
    Page().ButtonPauseGameClick();
    game->Frames(10);
    Page().mesPauseGame->GetComponent<MessagePauseGame>()->ButtonHomeClick();
    EXPECT_FALSE(guide->ActiveInHierarchy());
    Play();
    // The last lesson has set gameGuide to NO. The wait goes past the second a banner lasts, so a
    // late change to it would have happened by now.
    game->Seconds(1.5f);
    EXPECT_FALSE(guide->ActiveInHierarchy()) << "the next run has no tutorial";
}

}  // namespace
}  // namespace trombel
