#include "scored/schedule.h"

#include <gtest/gtest.h>

namespace scored {
namespace {

Schedule::Day D(const char* text) { return *Schedule::ParseDay(text); }

TEST(ScheduleTest, TheOfferSwitchesOnEachStartDate) {
    std::string error;
    auto s = Schedule::Parse(R"({"missions": [
        {"id": "b", "start": "2026-12-26", "item": 1, "count": 3, "rewardKind": 4, "rewardAmount": 2},
        {"id": "a", "start": "2026-12-24", "item": 0, "count": 10, "rewardKind": 0, "rewardAmount": 500}],
      "challenges": [
        {"id": "w", "start": "2026-12-25", "word": "RUN", "rewardKind": 1, "rewardMin": 50, "rewardMax": 51}]})",
                             error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Mission(D("2026-12-23")), "");
    EXPECT_EQ(s->Mission(D("2026-12-24")), "a;2026-12-24;0;10;0;500");
    EXPECT_EQ(s->Mission(D("2026-12-25")), "a;2026-12-24;0;10;0;500");
    EXPECT_EQ(s->Mission(D("2026-12-26")), "b;2026-12-26;1;3;4;2");
    EXPECT_EQ(s->Mission(D("2030-01-01")), "b;2026-12-26;1;3;4;2");
    EXPECT_EQ(s->Challenge(D("2026-12-24")), "");
    EXPECT_EQ(s->Challenge(D("2026-12-25")), "w;2026-12-25;RUN;1;50,51");
}

TEST(ScheduleTest, AnyFaultRefusesTheWholeFileAndSaysWhere) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"missions\": {}}", "\"missions\" must be a list"},
        {R"({"missions": [{"id": "a", "start": "2026-02-29", "item": 0, "count": 1, "rewardKind": 0,
            "rewardAmount": 1}]})",
         "missions record 0 \"start\" must be a date"},
        {R"({"missions": [{"id": "a;b", "start": "2026-01-01", "item": 0, "count": 1, "rewardKind": 0,
            "rewardAmount": 1}]})",
         "missions record 0 \"id\" must be a text"},
        {R"({"missions": [{"id": "a", "start": "2026-01-01", "item": 0, "count": 1, "rewardKind": 5,
            "rewardAmount": 1}]})",
         "\"rewardKind\" must be a whole number from 0 to 4"},
        {R"({"missions": [{"id": "a", "start": "2026-01-01", "item": 0, "count": 0, "rewardKind": 0,
            "rewardAmount": 1}]})",
         "\"count\" must be a whole number from 1"},
        {R"({"missions": [{"id": "a", "start": "2026-01-01", "item": 0, "count": 1, "rewardKind": 0}]})",
         "has no \"rewardAmount\""},
        {R"({"missions": [
              {"id": "a", "start": "2026-01-01", "item": 0, "count": 1, "rewardKind": 0, "rewardAmount": 1},
              {"id": "b", "start": "2026-01-01", "item": 0, "count": 1, "rewardKind": 0, "rewardAmount": 1}]})",
         "missions record 1 starts on the same day"},
        {R"({"challenges": [{"id": "c", "start": "2026-01-01", "word": "R N", "rewardKind": 0, "rewardMin": 1,
            "rewardMax": 2}]})",
         "\"word\" must be a text"},
        {R"({"challenges": [{"id": "c", "start": "2026-01-01", "word": "RUN", "rewardKind": 0, "rewardMin": 5,
            "rewardMax": 5}]})",
         "\"rewardMax\" must be a whole number from 6"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Schedule::Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ScheduleTest, TheShippedExampleReads) {
    std::string error;
    auto s = Schedule::Load("assets/scored/schedule.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_GT(s->MissionCount(), 0u);
    EXPECT_GT(s->ChallengeCount(), 0u);
    EXPECT_NE(s->Mission(Schedule::Today()), "");
}

}  // namespace
}  // namespace scored
