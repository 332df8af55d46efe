// What running the service takes: offers from the schedule and its reload, durability across a kill,
// draining on SIGTERM, and the limits on abuse.
#include <signal.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "scored/support/service_fixture.h"

namespace scored::test {
namespace {
using namespace std::chrono_literals;

// The UTC day, offset days from now, as YYYY-MM-DD. UTC has no clock changes, so steps of 86400
// seconds move by whole days. The buffer holds the ten characters and the terminating null.
std::string DayText(int offset) {
    std::time_t t = std::time(nullptr) + offset * 86400;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// One mission record as JSON. The id is inserted unescaped, so it must not contain quotes. Item 2,
// kind 0 and amount 500 are fixed and come back in the offer: Mission("now", 0, 10) is answered as
// now, today's date, 2, 10, 0, 500, joined by semicolons.
std::string Mission(const std::string& id, int startOffset, int count) {
    return R"({"id": ")" + id + R"(", "start": ")" + DayText(startOffset) + R"(", "item": 2, "count": )" +
           std::to_string(count) + R"(, "rewardKind": 0, "rewardAmount": 500})";
}

// Takes mission records already joined by commas. The challenge is the same each time; its minimum
// 2 and maximum 6 appear in the offer as "2,6".
std::string ScheduleText(const std::string& missions) {
    return R"({"missions": [)" + missions +
           R"(], "challenges": [{"id": "c1", "start": "2020-01-01", "word": "RUN", "rewardKind": 1,
              "rewardMin": 2, "rewardMax": 6}]})";
}

Answer MissionOffer(HttpClient& client) { return client.PostForm("/GetMissions.php", {{"table", "MissionsZamo"}}); }

using OperationsTest = ServiceTest;

TEST_P(OperationsTest, TheOfferIsTheRecordInForceToday) {
    // Yesterday's record gave way to today's; tomorrow's has not started.
    auto file = temp_.Write("schedule.json", ScheduleText(Mission("old", -1, 5) + "," + Mission("now", 0, 10) + "," +
                                                          Mission("next", 1, 15)));
    auto service = Start({"--schedule", file.string()});
    HttpClient client(service->port());
    EXPECT_EQ(MissionOffer(client).body, "now;" + DayText(0) + ";2;10;0;500");
    EXPECT_EQ(client.PostForm("/GetChallenge.php", {{"table", "ChallengeZamo"}}).body, "c1;2020-01-01;RUN;1;2,6");
    // Each path answers only for its own table; another table's name gives "null", not an error.
    EXPECT_EQ(client.PostForm("/GetChallenge.php", {{"table", "MissionsZamo"}}).body, "null");
    EXPECT_EQ(client.PostForm("/GetMissions.php", {{"table", "useTrombel"}}).body, "null");
}

TEST_P(OperationsTest, AMalformedScheduleOnReloadKeepsTheLastGoodOne) {
    auto file = temp_.Write("schedule.json", ScheduleText(Mission("first", 0, 10)));
    auto service = Start({"--schedule", file.string()});
    HttpClient client(service->port());
    const std::string first = "first;" + DayText(0) + ";2;10;0;500";
    ASSERT_EQ(MissionOffer(client).body, first);

    // The date has the right shape but names a day that does not exist, so checking the digits
    // alone would let it through.
    temp_.Write("schedule.json", ScheduleText(R"({"id": "bad", "start": "2026-02-30", "item": 1, "count": 3,
                                                 "rewardKind": 0, "rewardAmount": 5})"));
    service->Signal(SIGHUP);
    // The signal is handled in another process at its own time, so wait for the log line before
    // asking for the offer.
    EXPECT_TRUE(service->WaitForLog("keeping the schedule in force"));
    EXPECT_TRUE(service->WaitForLog("missions record 0 \"start\" must be a date as YYYY-MM-DD"));
    EXPECT_EQ(MissionOffer(client).body, first);

    temp_.Write("schedule.json", ScheduleText(Mission("second", 0, 20)));
    service->Signal(SIGHUP);
    // An assert, because without a finished reload the offer below would still be the first one.
    ASSERT_TRUE(service->WaitForLog("reload: schedule"));
    EXPECT_EQ(MissionOffer(client).body, "second;" + DayText(0) + ";2;20;0;500");
}

TEST_P(OperationsTest, AMalformedScheduleAtStartStopsTheService) {
    // The record has an id but lacks its other fields. On a reload the old schedule stays in
    // force; at the start there is none to fall back on.
    auto file = temp_.Write("schedule.json", R"({"missions": [{"id": "x"}]})");
    EXPECT_THROW(Start({"--schedule", file.string()}), std::runtime_error);
}

TEST_P(OperationsTest, APostAnsweredDoneSurvivesAKillRightAfter) {
    {
        auto service = Start();
        HttpClient client(service->port());
        ASSERT_EQ(Post(client, {.idUser = "k", .name = "Kept", .score = "4242", .win = "3"}).body, "Done");
        // SIGKILL cannot be caught, so no shutdown code runs: the score must be durable by the
        // time "Done" is sent.
        service->Signal(SIGKILL);
        // A death by signal is reported as 128 plus its number, here 137. Waiting for it makes
        // sure the first process is gone before the second opens the store.
        ASSERT_EQ(service->WaitForExit(), 128 + SIGKILL);
    }
    auto again = Start();
    HttpClient client(again->port());
    EXPECT_EQ(CountryList(client, "US").body, "Kept;Null;4242\n");
}

TEST_P(OperationsTest, SigtermAnswersWhatIsInFlightAndExitsZero) {
    auto service = Start();
    // The idle connection stays open through the shutdown, so the exit code also shows that it
    // does not hold the service up.
    HttpClient idle(service->port()), busy(service->port());
    ASSERT_EQ(idle.Get("/healthz").body, "ok");  // a kept-alive connection left open
    // Posts racing the signal are each either answered "Done" and stored, or never answered.
    int done = 0;
    std::thread poster([&] {
        for (int i = 0; i < 200; ++i) {
            Answer a = Post(busy, {.idUser = "t" + std::to_string(i), .score = std::to_string(i)});
            // The first answer other than "Done" ends the posting; it is what the poster sees once
            // the service stops answering.
            if (a.body != "Done") break;
            ++done;
        }
    });
    // Gives the poster time to have requests under way when the signal arrives.
    std::this_thread::sleep_for(50ms);
    service->Signal(SIGTERM);
    // Only the poster thread writes done, and joining it first is what makes the plain int
    // readable here.
    poster.join();
    EXPECT_EQ(service->WaitForExit(), 0);
    EXPECT_TRUE(service->WaitForLog("stopped"));

    auto again = Start();
    HttpClient client(again->port());
    std::string body = CountryList(client, "US", "100").body;
    // On a slow machine the signal may come before the first answer; an empty list is then "null"
    // rather than an empty body.
    if (done == 0) {
        EXPECT_EQ(body, "null");
    } else {
        // At least, not exactly: a post can be stored without its answer reaching the client. The
        // list was asked for 100 rows, so 137 answered posts would still show only 100.
        EXPECT_GE(std::count(body.begin(), body.end(), '\n'), std::min(done, 100));
    }
}

TEST_P(OperationsTest, TooManyPostsOrRequestsFromOneAddressAnswer429AndStoreNothing) {
    auto service = Start({}, true);
    HttpClient client(service->port());
    int done = 0, limited = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 40; ++i) {
        // A different user each time, so every accepted post gives its own row and the rows can be
        // compared with done.
        Answer a = Post(client, {.idUser = "r" + std::to_string(i), .score = "1"});
        if (a.body == "Done") ++done;
        if (a.status == 429) {
            ++limited;
            EXPECT_EQ(a.body, "Error");
        }
    }
    // Every post is either stored or answered 429; any other answer breaks the sum.
    EXPECT_EQ(done + limited, 40);
    EXPECT_GE(limited, 1);
    // A second's worth at once, then 20 a second for as long as the posts took on a loaded machine.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // If the posts took half a second, 20 at once, 10 for the time passed and 1 for rounding allow
    // 31.
    EXPECT_LE(done, 20 + static_cast<int>(20 * seconds) + 1) << "over " << seconds << " s";
    std::string body = CountryList(client, "US", "100").body;
    // At most 40 rows fit within the 100 asked for, so the count is exact and a refused post that
    // was stored would show.
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), done);

    // Requests that store nothing are limited too. How many get through depends on the machine, so
    // the test asks only that some do not.
    int answered = 0;
    for (int i = 0; i < 400; ++i)
        if (client.Get("/healthz").status == 200) ++answered;
    EXPECT_LT(answered, 400);
}

// The privacy page is the game's own text in the asked language, English for anything else; a code is
// never taken as a path. Without the texts the page does not exist.
TEST_P(OperationsTest, ThePrivacyPageIsTheGamesTextInTheAskedLanguage) {
    struct Case {
        const char* target;
        const char* contains;
    };
    // The page carries the standard language tag, so jp becomes "ja", and sa turns the text right
    // to left. The lang parameter is found behind other parameters as well.
    const Case cases[] = {
        {"/privacy?lang=de", "<h1>DATENSCHUTZ</h1>"},
        {"/privacy?lang=sa", "dir=\"rtl\""},
        {"/privacy?x=1&lang=jp", "lang=\"ja\""},
        {"/privacy", "a random number that stands for this device"},
        {"/privacy?lang=../../etc", "<h1>PRIVACY POLICY</h1>"},
    };
    {
        // A relative path, so the texts are found only when it resolves from the directory the
        // service runs in.
        auto service = Start({"--privacy", "assets/lang"});
        HttpClient client(service->port());
        for (const Case& c : cases) {
            Answer page = client.Get(c.target);
            EXPECT_EQ(page.status, 200u) << c.target;
            EXPECT_NE(page.body.find(c.contains), std::string::npos) << c.target << "\n" << page.body;
        }
    }
    // Started without --privacy, so the path itself is unknown and answers 404 instead of an
    // English page.
    auto bare = Start();
    EXPECT_EQ(HttpClient(bare->port()).Get("/privacy").status, 404u);
}

// Each test runs once per store, since durability and the stored rows must hold for both.
INSTANTIATE_TEST_SUITE_P(Stores, OperationsTest, ::testing::Values(Backend::sqlite, Backend::postgresql), BackendName);

}  // namespace
}  // namespace scored::test
