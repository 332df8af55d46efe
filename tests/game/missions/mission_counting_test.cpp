/*
 * Counts mission tokens over whole runs by calling the runner's pickup dispatcher directly, and
 * reads the progress from the panel text. The record is saved first, then the game and a run are
 * started. Progress belongs to a single run, while the record in use and the completed one outlast
 * a restart. Reaching the count pays the reward once and empties the slot.
 */
#include <gtest/gtest.h>

#include "engine/store/key_value_store.h"
#include "mission_run.h"

namespace trombel {
namespace {

// Ten of item kind 1 for 3 keys.
constexpr const char* kMission = "m02;2026-12-21;1;10;1;3";
constexpr const char* kPanel = "ContainMainGame/Canvas/UIPlay/PanelMissions";

using MissionCountingTest = test::MissionRun;

TEST_F(MissionCountingTest, EveryRunStartsAtZeroSoSevenThenThreeDoNotComplete) {
    SaveInUse(kMission);
    StartGame();
    Modules::totalKey = 0;
    StartRun();
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(MissionText(), "0/10");
    Collect(TypeItems::missions, 7);
    EXPECT_EQ(MissionText(), "7/10");

    BackHome();
    StartRun();
    EXPECT_EQ(MissionText(), "0/10");
    // With the 7 of the first run these would make 10; the count started again at zero, so they
    // make 3.
    Collect(TypeItems::missions, 3);
    EXPECT_EQ(MissionText(), "3/10");
    EXPECT_EQ(Modules::dataMissionsUse, kMission);
    EXPECT_EQ(Modules::totalKey, 0);
}

TEST_F(MissionCountingTest, TheTenthTokenPaysOnceEmptiesTheSlotAndKeepsTheRecordAsCompleted) {
    SaveInUse(kMission);
    StartGame();
    Modules::totalKey = 0;
    // Set by hand, so that the false expected below has to come from the completion.
    Modules::newMissions = true;
    StartRun();
    Collect(TypeItems::missions, 10);
    EXPECT_EQ(Modules::totalKey, 3);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("ContainMainGame/Canvas/UIPlay/PanelBonus"));
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_EQ(Modules::dataMissionsOld, kMission);
    EXPECT_FALSE(Modules::newMissions);

    Collect(TypeItems::missions, 5);  // tokens laid before the end still lie on the track
    EXPECT_EQ(Modules::totalKey, 3) << "paid once";
    EXPECT_FALSE(Shown(kPanel));

    Restart();
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_EQ(Modules::dataMissionsOld, kMission);
    EXPECT_EQ(Modules::totalKey, 3);
}

TEST_F(MissionCountingTest, TheRecordInUseSurvivesARestart) {
    SaveInUse(kMission);
    StartGame();
    StartRun();
    Collect(TypeItems::missions, 4);
    Restart();
    EXPECT_EQ(Modules::dataMissionsUse, kMission);
    StartRun();
    EXPECT_EQ(MissionText(), "0/10");
}

}  // namespace
}  // namespace trombel
