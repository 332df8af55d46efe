/*
 * Checks the timer panels shown for active power-ups: which slot each one takes, how its countdown
 * runs, and when its end also ends the power-up. Tests start items through Modules, look the
 * panels up again by item type, and let frames run for timers and animations. A spy component on
 * the runner records the end operations, which tells a panel that ran its course from one that was
 * merely removed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/modules.h"
#include "game/flow/panel_show_use_item.h"
#include "pause_fixture.h"

namespace trombel {

// Stands in for the runner's power-up end operations, counting the calls that reach it.
class EndOperationSpy : public engine::Component {
    ENGINE_COMPONENT(EndOperationSpy)
public:
    std::map<std::string, int> calls;
    // Empty, so the call counts are not offered to reflection.
    template <class V>
    void Fields(V&) {}
    // Callers find these operations by the strings, as the spy shares no type with the runner's
    // own component. A string that differs from the one called would leave its counter at zero.
    static void Methods(engine::MethodTable<EndOperationSpy>& m) {
        m("RemovePowerItem", &EndOperationSpy::RemovePower);
        m("RemoveMagnetItem", &EndOperationSpy::RemoveMagnet);
        m("RemoveXPointItem", &EndOperationSpy::RemoveXPoint);
        m("RemoveSkisItem", &EndOperationSpy::RemoveSkis);
    }
    void RemovePower() { ++calls["sneaker"]; }
    void RemoveMagnet(bool) { ++calls["magnet"]; }
    void RemoveXPoint() { ++calls["xpoint"]; }
    void RemoveSkis(bool) { ++calls["hoverboard"]; }
};
ENGINE_REGISTER_COMPONENT(EndOperationSpy)

namespace {

class ItemPanelTest : public test::RunFixture {
protected:
    void SetUp() override {
        // The base builds the scene and Play starts the run, so the runner is there to receive the
        // spy.
        RunFixture::SetUp();
        Play();
        spy = Modules::mainCharacter->AddComponent<EndOperationSpy>();
    }
    void Start(TypeItems item) { Modules::SetPanelShowItem(item, {}); }
    // Null when no panel shows the item. The helpers below that read a panel dereference the
    // result unchecked, so call them only while the panel exists.
    PanelShowUseItem* Panel(TypeItems item) {
        for (engine::Object* child : Modules::containMesItems->Children())
            if (auto* p = child->GetComponent<PanelShowUseItem>(); p && p->codeItemNow == item) return p;
        return nullptr;
    }
    engine::Vec2 At(TypeItems item) {
        return Panel(item)->object().GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    int Slot(TypeItems item) { return Panel(item)->numberSlot; }
    // Steps counted so far, upward from 0 toward Total.
    int Counted(TypeItems item) { return test::Dump(*Panel(item))["runTimeCool"].get<int>(); }
    int Total(TypeItems item) { return test::Dump(*Panel(item))["totalTime"].get<int>(); }
    size_t Count() { return Modules::containMesItems->ChildCount(); }

    EndOperationSpy* spy = nullptr;
};

TEST_F(ItemPanelTest, WithABoostOwnedPanelsStackInTheRightColumnOnly) {
    Modules::totalHeadStart = 1;
    const TypeItems items[] = {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint};
    for (TypeItems item : items) Start(item);
    for (int i = 0; i < 3; ++i) {
        // Odd slots form the right column, so the three items take 1, 3 and 5. Each row is 60
        // higher than the last, which puts slot 5 at y = 120.
        EXPECT_EQ(Slot(items[i]), 2 * i + 1);
        EXPECT_EQ(At(items[i]).x, PanelShowUseItem::kRightColumnX);
        EXPECT_EQ(At(items[i]).y, 60.0f * static_cast<float>(i));
        EXPECT_EQ(Panel(items[i])->object().name, "panelShowEatItemsRight");
    }
}

TEST_F(ItemPanelTest, WithoutBoostsAClosedSlotIsFilledByTheOneAboveAndTheNextTakesTheTop) {
    const TypeItems items[] = {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint, TypeItems::hoverboard};
    for (TypeItems item : items) Start(item);
    // Both columns are in use here, even slots on the left and odd ones on the right. The
    // hoverboard in slot 3 is therefore on the right in the second row, at y = 60.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(items[i]), i);

    EXPECT_EQ(At(TypeItems::xpoint).x, PanelShowUseItem::kLeftColumnX);
    EXPECT_EQ(At(TypeItems::hoverboard).y, 60);

    // Frees slot 1. Only panels above it in the same column move down, by two slot numbers: the
    // hoverboard goes from 3 to 1, while the xpoint panel keeps 2.
    Panel(TypeItems::magnet)->RemovePanel(true);
    game->Seconds(0.5f);
    EXPECT_EQ(Panel(TypeItems::magnet), nullptr);
    EXPECT_EQ(spy->calls["magnet"], 1) << "its end ended the magnet";
    EXPECT_EQ(Slot(TypeItems::hoverboard), 1);
    EXPECT_EQ(Slot(TypeItems::xpoint), 2) << "the other column stays";
    // The slot number changes before the panel has finished sliding, so the position is checked
    // only after this further wait.
    game->Seconds(0.5f);
    EXPECT_EQ(At(TypeItems::hoverboard).y, 0) << "it moved down into the freed place";
    EXPECT_EQ(At(TypeItems::hoverboard).x, PanelShowUseItem::kRightColumnX);
    Start(TypeItems::jetpack);
    // Slots 0, 1 and 2 are taken, so the next panel gets 3, the one the hoverboard left.
    EXPECT_EQ(Slot(TypeItems::jetpack), 3);
}

TEST_F(ItemPanelTest, TheSamePowerUpAgainKeepsOnePanelAndRestartsIt) {
    Start(TypeItems::magnet);
    game->Seconds(1);
    int counted = Counted(TypeItems::magnet);
    // One second is about 50 steps of 0.02 s; 40 leaves room for the start.
    EXPECT_GT(counted, 40);
    float fill = Panel(TypeItems::magnet)->object().FindChild("RunTime")->GetComponent<engine::UiImage>()->fillAmount;
    // The ring shows the share of time left: 50 steps out of 250 would leave 0.8.
    EXPECT_NEAR(fill, 1.0f - static_cast<float>(counted) / static_cast<float>(Total(TypeItems::magnet)), 0.001f);
    Start(TypeItems::magnet);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(Counted(TypeItems::magnet), 0);
    int total = Total(TypeItems::magnet);
    EXPECT_GE(total, 250);
    EXPECT_LE(total, 500) << "5 to 10 s in 0.02 s steps";
}

TEST_F(ItemPanelTest, APowerUpCollectedAgainWhileItsPanelClosesKeepsRunning) {
    Start(TypeItems::magnet);
    Panel(TypeItems::magnet)->RemovePanel(true);
    // Three frames fall within the closing animation. Collecting the item again must call the
    // closing off, or its end would also end the power-up just renewed.
    game->Frames(3);
    Start(TypeItems::magnet);
    game->Seconds(0.5f);
    ASSERT_NE(Panel(TypeItems::magnet), nullptr);
    EXPECT_EQ(spy->calls["magnet"], 0);
}

TEST_F(ItemPanelTest, GroundTimersStandStillInAFlightWhileFlightTimersAlwaysRun) {
    Start(TypeItems::magnet);
    Start(TypeItems::jetpack);
    // Being in flight holds the magnet at 0, while half a second is about 25 steps for the
    // jetpack.
    Modules::useRocket = true;
    game->Seconds(0.5f);
    EXPECT_EQ(Counted(TypeItems::magnet), 0);
    EXPECT_GT(Counted(TypeItems::jetpack), 20);
    Modules::useRocket = false;
    // With the flight over, the run's status is now the only thing holding the magnet back. The
    // jetpack counts on in spite of it.
    Modules::statusGame = StatusGame::start;
    int jetpack = Counted(TypeItems::jetpack);
    game->Seconds(0.5f);
    EXPECT_EQ(Counted(TypeItems::magnet), 0) << "only in play";
    EXPECT_GT(Counted(TypeItems::jetpack), jetpack);
}

TEST_F(ItemPanelTest, ACrashRemovesEveryPanelWithoutEndingThePowerUps) {
    for (TypeItems item : {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint, TypeItems::hoverboard})
        Start(item);
    // With false the panel closes without calling the end operation; with true, as in the tests
    // above, it calls it once closed.
    Panel(TypeItems::xpoint)->RemovePanel(false);
    game->Seconds(0.5f);
    EXPECT_EQ(Panel(TypeItems::xpoint), nullptr);
    Modules::statusGame = StatusGame::over;
    game->Frames(2);
    EXPECT_EQ(Count(), 0u);
    // Indexing the map would insert a zero entry, so this test must not look up a single counter
    // before asking whether it is empty.
    EXPECT_TRUE(spy->calls.empty());
}

}  // namespace
}  // namespace trombel
