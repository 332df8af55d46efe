/*
 * Builds one small piece and checks what its reset restores and how many frames that takes.
 * GetStart gathers the piece's displays and insteads with their places, and Restart later puts
 * them back, with displays shown and insteads hidden. Restart(false) finishes within the call,
 * while Restart(true) spreads the work over the following frames until ResetRunning turns false.
 */
#include "track_fixture.h"

namespace trombel::test {
namespace {

// One piece with its displays under containDisplays and its insteads under containInsteads.
class PieceTest : public TrackFixture {
protected:
    // Displays stand at x -1 and insteads at x 1, each with its index as z, so a restored place
    // also tells which object it belongs to. GetStart has to come last, since children added later
    // are not known to the piece until it is called again.
    TerrainInformation* MakePiece(int insteads, int displays) {
        engine::Object* root = world.CreateObject("Piece");
        piece = root->AddComponent<TerrainInformation>();
        piece->coinDisplays = world.CreateObject("CoinDisplays", root);
        piece->coinInsteads = world.CreateObject("CoinInsteads", root);
        piece->containDisplays = world.CreateObject("Displays", root);
        piece->containInsteads = world.CreateObject("Insteads", root);
        for (int i = 0; i < insteads; ++i)
            world.CreateObject(Code("I", i), piece->containInsteads.get())->transform().SetLocalPosition({1, 0, float(i)});
        for (int i = 0; i < displays; ++i)
            world.CreateObject(Code("D", i), piece->containDisplays.get())->transform().SetLocalPosition({-1, 0, float(i)});
        piece->GetStart();
        return piece;
    }
    TerrainInformation* piece = nullptr;
};

TEST_F(PieceTest, StagedResetTakesOneFramePerTenStepsCountingThePhaseSwitch) {
    struct Case {
        int insteads, displays, frames;
    };
    // Every case fits (insteads + displays + 1) / 10 rounded down, plus 1, where the added step is
    // the phase switch. So 66 steps take 7 frames and 9 take 1, but a ninth object makes 10 steps
    // and needs a second frame.
    for (Case c : {Case{25, 40, 7}, Case{0, 8, 1}, Case{0, 9, 2}, Case{9, 0, 2}}) {
        MakePiece(c.insteads, c.displays);
        piece->Restart(true);
        int frames = 0;
        // The cap of 20 turns a reset that does not end into a failed count instead of a hang.
        while (piece->ResetRunning() && frames < 20) {
            world.Frame(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.insteads << " insteads, " << c.displays << " displays";
        world.Destroy(&piece->object());
    }
}

TEST_F(PieceTest, MovedObjectsAreBackInPlaceAfterTheNextReset) {
    for (bool staged : {false, true}) {
        MakePiece(2, 3);
        engine::Object* display = piece->containDisplays->Child(1);
        engine::Object* instead = piece->containInsteads->Child(0);
        display->transform().SetLocalPosition({4, 2, -30});  // a vehicle that drove, a coin the magnet drew
        // Both active flags are set to the opposite of what a reset leaves, so the checks cannot
        // pass by chance.
        display->SetActive(false);
        instead->transform().SetLocalPosition({0, 9, 0});
        instead->SetActive(true);
        piece->Restart(staged);
        if (staged) Frames(2);
        EXPECT_EQ(display->transform().LocalPosition(), (engine::Vec3{-1, 0, 1})) << staged;
        EXPECT_TRUE(display->ActiveSelf()) << staged;
        EXPECT_EQ(instead->transform().LocalPosition(), (engine::Vec3{1, 0, 0})) << staged;
        EXPECT_FALSE(instead->ActiveSelf()) << staged;
        world.Destroy(&piece->object());
    }
}

TEST_F(PieceTest, CoinRowsAndPlainGroupsLendTheirChildren) {
    MakePiece(0, 0);
    for (const char* row : {"Row0", "Row1"}) {
        engine::Object* r = world.CreateObject(row, piece->coinDisplays.get());
        for (int i = 0; i < 3; ++i) world.CreateObject("Coin", r);
    }
    // The group itself goes into listObjectChilds, yet its children are what gets counted.
    engine::Object* group = world.CreateObject("Props", &piece->object());
    for (int i = 0; i < 2; ++i) world.CreateObject("Prop", group);
    piece->listObjectChilds.emplace_back(group);
    piece->GetStart();
    EXPECT_EQ(piece->DisplayCount(), 8u) << "6 coins and the group's 2 children, not the group";
}

TEST_F(PieceTest, TheTwoSidedDecorationStaysHiddenOnlyWithReducedEffects) {
    MakePiece(0, 0);
    engine::Object* deco = world.CreateObject("Deco", &piece->object());
    piece->objectTwoSide = deco;
    // The closing 0 shows that the decoration comes back after being hidden. No frame runs before
    // the check, so this is not part of the staged work.
    for (int reduced : {0, 1, 2, 0}) {
        Modules::reducedEffect = reduced;
        piece->Restart(true);
        EXPECT_EQ(deco->ActiveSelf(), reduced != 2) << reduced;
    }
}

}  // namespace
}  // namespace trombel::test
