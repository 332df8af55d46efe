// Score posts and the three lists, through real HTTP on loopback, on each store.
#include "scored/support/service_fixture.h"

namespace scored::test {
namespace {

TEST_P(ServiceTest, APostKeepsTheBestScoreAndAddsUpTheTallies) {
    auto service = Start();
    HttpClient client(service->port());
    EXPECT_EQ(Post(client, {.idUser = "a", .name = "Ann", .score = "120", .win = "1", .lose = "2"}).body, "Done");
    // A lower score later: the best stays, the name follows the latest post, the tallies add up.
    EXPECT_EQ(Post(client, {.idUser = "a", .name = "Anna", .score = "50", .win = "1"}).body, "Done");
    EXPECT_EQ(CountryList(client, "US").body, "Anna;Null;120\n");
    // The list just answered is not served again once a post has changed it.
    EXPECT_EQ(Post(client, {.idUser = "b", .name = "Bob", .score = "500", .win = "1"}).body, "Done");

    EXPECT_EQ(CountryList(client, "US").body, "Bob;Null;500\nAnna;Null;120\n");
    // Anna's two wins put her above Bob's one, though his score is higher: the wins were added, not replaced.
    EXPECT_EQ(MultiplayerList(client).body, "Anna;Null;120\nBob;Null;500\n");
}

TEST_P(ServiceTest, ANameThatWouldBreakTheListComesBackAsOneCleanLine) {
    auto service = Start();
    HttpClient client(service->port());
    ASSERT_EQ(Post(client, {.name = "a;b\nc\r\td\x7f", .score = "7"}).body, "Done");
    EXPECT_EQ(WorldList(client).body, "a b c  d ;Null;7\n");
}

struct Refusal {
    const char* why;
    PostValues post;
};

TEST_P(ServiceTest, EachInvalidPostIsRefusedAndStoresNothing) {
    const std::string tooLong(65, 'x');
    const Refusal cases[] = {
        {"empty idUser", {.idUser = ""}},
        {"idUser over 64", {.idUser = tooLong}},
        {"idUser with a control", {.idUser = "dev\x01"}},
        {"idUser not ASCII", {.idUser = "d\xc3\xa9v"}},
        {"empty name", {.name = ""}},
        {"name of 33 code points", {.name = std::string(33, 'n')}},
        {"name not UTF-8", {.name = "bad\xff"}},
        {"name with an overlong encoding", {.name = "\xc0\xaf"}},
        {"negative score", {.score = "-1"}},
        {"score past 2^31-1", {.score = "2147483648"}},
        {"score with a fraction", {.score = "12.5"}},
        {"score with a sign", {.score = "+5"}},
        {"empty score", {.score = ""}},
        {"lower-case country", {.country = "us"}},
        {"three-letter country", {.country = "USA"}},
        {"empty country", {.country = ""}},
        {"win over 1000", {.win = "1001"}},
        {"negative lose", {.lose = "-1"}},
        {"fail not a number", {.fail = "x"}},
    };
    auto service = Start();
    HttpClient client(service->port());
    for (const Refusal& c : cases) {
        Answer answer = Post(client, c.post);
        EXPECT_EQ(answer.body, "Error") << c.why;
        EXPECT_EQ(answer.status, 400u) << c.why;
    }
    protocol::FormFields otherTable = PostForm({});
    otherTable[0].second = "MissionsZamo";
    EXPECT_EQ(client.PostForm("/PostScoreQX.php", otherTable).body, "Error") << "another table";
    protocol::FormFields noScore = PostForm({});
    noScore.erase(noScore.begin() + 4);
    EXPECT_EQ(client.PostForm("/PostScoreQX.php", noScore).body, "Error") << "no score field";
    EXPECT_EQ(client.Post("/PostScoreQX.php", "table=useTrombel&idUser=%G1").body, "Error") << "bad escape";
    Answer huge = client.Post("/PostScoreQX.php", protocol::EncodeForm(PostForm({})) + "&pad=" + std::string(9000, 'p'));
    EXPECT_EQ(huge.status, 413u);
    EXPECT_EQ(huge.body, "Error");

    EXPECT_EQ(WorldList(client).body, "null");
    EXPECT_TRUE(service->WaitForLog("post refused from 127.0.0.1: name is not 1-32 characters of UTF-8"));
}

TEST_P(ServiceTest, EdgesOfTheChecksAreAcceptedAndBadAvatarsStoredAsNull) {
    auto service = Start();
    HttpClient client(service->port());
    std::string longestName;
    for (int i = 0; i < 32; ++i) longestName += "\xc3\xa9";  // 32 code points, 64 bytes
    EXPECT_EQ(Post(client, {.idUser = std::string(64, 'i'), .name = longestName, .score = "2147483647",
                            .country = "Null", .win = "1000", .lose = "1000", .fail = "1000"})
                  .body,
              "Done");
    std::string longestUrl = "https://a.example/" + std::string(512 - 18, 'p');
    std::string avatars[] = {"https://a.example/me.png", "ftp://a.example/me.png", "http://a.example/a;b.png",
                             longestUrl, longestUrl + "p", ""};
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Post(client, {.idUser = "av" + std::to_string(i), .name = "P" + std::to_string(i),
                                .avatar = avatars[i], .score = std::to_string(10 - i), .country = "FR"})
                      .body,
                  "Done");
    EXPECT_EQ(CountryList(client, "FR").body, "P0;https://a.example/me.png;10\nP1;Null;9\nP2;Null;8\nP3;" +
                                                  longestUrl + ";7\nP4;Null;6\nP5;Null;5\n");
    EXPECT_EQ(WorldList(client, "1").body, longestName + ";Null;2147483647\n");
}

TEST_P(ServiceTest, ListsRankAndCutAtTheLimit) {
    auto service = Start();
    HttpClient client(service->port());
    struct Row {
        const char* id;
        const char* score;
        const char* country;
        const char* win;
    };
    // c and d tie on score: c posted first, so c ranks first.
    const Row rows[] = {{"a", "300", "DE", "0"}, {"b", "900", "DE", "1"}, {"c", "500", "DE", "5"},
                        {"d", "500", "DE", "5"}, {"e", "700", "FR", "5"}, {"f", "100", "Null", "9"}};
    for (const Row& r : rows)
        ASSERT_EQ(Post(client, {.idUser = r.id, .name = r.id, .score = r.score, .country = r.country, .win = r.win})
                      .body,
                  "Done");
    EXPECT_EQ(CountryList(client, "DE").body, "b;Null;900\nc;Null;500\nd;Null;500\na;Null;300\n");
    EXPECT_EQ(CountryList(client, "DE", "2").body, "b;Null;900\nc;Null;500\n");
    EXPECT_EQ(CountryList(client, "FR").body, "e;Null;700\n");
    EXPECT_EQ(CountryList(client, "IT").body, "null");
    // The game's unknown country has no list, though a player without a country is stored.
    EXPECT_EQ(CountryList(client, "Null").body, "null");
    EXPECT_EQ(WorldList(client).body, "b;Null;900\ne;Null;700\nc;Null;500\nd;Null;500\na;Null;300\nf;Null;100\n");
    EXPECT_EQ(MultiplayerList(client, "4").body, "f;Null;100\ne;Null;700\nc;Null;500\nd;Null;500\n");
    // Out-of-range limits are held to 1..100; a missing or unreadable one means 30.
    EXPECT_EQ(WorldList(client, "0").body, "b;Null;900\n");
    EXPECT_EQ(client.PostForm("/GetScoreQX.php", {{"table", "useTrombel"}}).body, WorldList(client, "abc").body);
    EXPECT_EQ(client.PostForm("/GetScoreQX.php", {{"table", "other"}, {"limit", "30"}}).body, "null");
}

TEST_P(ServiceTest, TheDefaultLimitIsThirtyAndTheMostAHundred) {
    auto service = Start();
    HttpClient client(service->port());
    for (int i = 0; i < 101; ++i)
        ASSERT_EQ(Post(client, {.idUser = "p" + std::to_string(i), .score = std::to_string(i)}).body, "Done");
    auto lines = [](const std::string& body) { return std::count(body.begin(), body.end(), '\n'); };
    EXPECT_EQ(lines(client.PostForm("/GetScoreCountryQX.php", {{"table", "useTrombel"}, {"country", "US"}}).body), 30);
    EXPECT_EQ(lines(CountryList(client, "US", "1000").body), 100);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values(Backend::sqlite, Backend::postgresql), BackendName);

}  // namespace
}  // namespace scored::test
