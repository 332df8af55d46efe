/*
 * Checks what the game sends to the score service and how it reads the answers. The fixture tests
 * start the game, let the ladder's loader post, and look at the recorded body or at the loader's
 * status; a post counts as accepted on one exact reply, which also clears the race counters. The
 * remaining tests call the static helpers directly, for splitting a list into lines and for
 * cropping a picture.
 */
#include "game/online/score_service.h"

#include "engine/core/world.h"
#include "game/online/online_fixture.h"
#include "game/persistence/save_load_data.h"
#include "game/pursuit/load_list_enemy.h"

namespace trombel {
namespace {

using namespace std::chrono_literals;

class ScoreServiceTest : public test::OnlineFixture {
protected:
    LoadListEnemy& Loader() { return *game->world().FindComponent<LoadListEnemy>(); }
    std::string Id() { return engine::Device::Current().UniqueIdentifier(); }
    // A new post by the ladder's loader, and frames until its reply has been read.
    void PostAgain() {
        // The server records a request before it answers, so a higher count proves the post went
        // out, not that its reply was read. The further 400 ms give the reply time to reach the
        // loader.
        const size_t before = Got("PostScoreQX.php").size();
        Loader().CallStart();
        ASSERT_TRUE(RunUntil([&] { return Got("PostScoreQX.php").size() > before; }));
        RunFor(400ms);
    }
};

TEST_F(ScoreServiceTest, ThePostCarriesItsFieldsInOrder) {
    test::ScopedEnv language("LC_ALL", "fr_FR.UTF-8");
    Modules::fbName = "Ana Bo";
    Modules::fbLinkAvatar = "";
    Modules::totalScore = 1234.5f;
    Modules::winNow = 2;
    Modules::loseNow = 1;
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return !Got("PostScoreQX.php").empty(); }));
    // The body is compared as a whole, so order matters too. The space in the name becomes a plus
    // sign, the empty avatar is sent as Null, and 1234.5 rounds to the even 1234.
    EXPECT_EQ(Got("PostScoreQX.php")[0],
              "table=useTrombel&idUser=" + Id() + "&name=Ana+Bo&avatar=Null&score=1234&country=FR&win=2&lose=1&fail=0");
    Modules::fbName = "Null";
    Modules::fbLinkAvatar = "Null";
}

TEST_F(ScoreServiceTest, ScoresRoundHalvesToEvenAndAnEmptyCountryIsSentAsNull) {
    // A tie goes to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Adding a half
    // and cutting off would give 1 and 3 for the first and the last.
    const std::pair<float, const char*> cases[] = {{0.5f, "0"}, {1.5f, "2"}, {2.5f, "2"}, {1235.5f, "1236"}, {99.49f, "99"}};
    for (auto [score, sent] : cases) {
        Modules::totalScore = score;
        // Fields are picked by position: 4 is the score and 5 the country.
        EXPECT_EQ(ScoreService::PostScoreFields("id")[4].second, sent) << score;
    }
    SaveLoadData::SaveData("CodeCountry", "", true);
    EXPECT_EQ(ScoreService::PostScoreFields("id")[5], (std::pair<std::string, std::string>{"country", "Null"}));
    EXPECT_EQ(protocol::EncodeForm(ScoreService::CountryListFields()), "table=useTrombel&limit=30&country=Null");
    EXPECT_EQ(protocol::EncodeForm(ScoreService::ListFields()), "table=useTrombel&limit=30");
}

TEST_F(ScoreServiceTest, OnlyDoneExactlyAcceptsThePostAndResetsTheRaceCounters) {
    StartGame();
    // The near misses differ from Done by case, a line break or a leading space, so trimming or
    // ignoring case would fail here.
    const std::pair<const char*, bool> cases[] = {{"Done", true}, {"done", false}, {"Done\n", false},
                                                  {"", false},    {"Error", false}, {" Done", false}};
    for (auto [reply, accepted] : cases) {
        SCOPED_TRACE(reply);
        SetReply("PostScoreQX.php", reply);
        Modules::winNow = 3;
        Modules::loseNow = 2;
        Modules::failNow = 1;
        PostAgain();
        EXPECT_EQ(Loader().StatusPost(), accepted);
        // The counters add up to 3 + 2 + 1 = 6, which must stay for the next post when this one is
        // refused.
        EXPECT_EQ(Modules::winNow + Modules::loseNow + Modules::failNow, accepted ? 0 : 6);
    }
}

class NoIdentifierDevice : public engine::Device {
public:
    std::string UniqueIdentifier() const override { return "Null"; }
    std::string SystemLanguage() const override { return "English"; }
    engine::PlatformKind Platform() const override { return engine::PlatformKind::android; }
    engine::LocalDateTime Now() const override { return {}; }
};

TEST_F(ScoreServiceTest, ADeviceWithoutIdentifierPostsNothingAndStillFetchesItsRivals) {
    engine::Device::Use(std::make_unique<NoIdentifierDevice>());
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return !Got("GetScoreCountryQX.php").empty(); }));
    // The skipped post counts as done, since otherwise the loader would not go on to fetch the
    // rivals.
    EXPECT_TRUE(Loader().StatusPost());
    EXPECT_TRUE(Got("PostScoreQX.php").empty());
}

// The fine polling ends at maxTime (10 s); the request itself is never abandoned.
TEST_F(ScoreServiceTest, APostAnsweredAfter25SecondsIsStillProcessed) {
    delays["PostScoreQX.php"] = 25000;
    Modules::winNow = 4;
    StartGame();
    const auto start = std::chrono::steady_clock::now();
    // Frames at the game's own pace, so game time keeps up with the clock.
    ASSERT_TRUE(RunUntil(
        [&] {
            // With the pause in RunUntil this makes about 60 frames a second, so the 10 seconds of
            // fine polling pass long before the answer comes.
            std::this_thread::sleep_for(15ms);
            // Only an accepted post clears the counter, so its change from 4 to 0 shows that the
            // late Done was handled.
            return Modules::winNow == 0;
        },
        40s));
    EXPECT_GT(std::chrono::steady_clock::now() - start, 24s);
    EXPECT_TRUE(Loader().StatusPost());
}

TEST(ScoreServiceLists, BodiesBecomeLinesByTheirPosition) {
    // Two results must be told apart: no list, for null in lower case or an empty body, and a list
    // without rows, as for bare line breaks.
    EXPECT_FALSE(ScoreService::ParseList("null"));
    EXPECT_FALSE(ScoreService::ParseList(""));
    ASSERT_TRUE(ScoreService::ParseList("Null"));
    EXPECT_TRUE(ScoreService::ParseList("\n\n\n")->empty());
    auto trailing = ScoreService::ParseList("Ana;Null;12\n");
    ASSERT_EQ(trailing->size(), 1u);
    EXPECT_EQ((*trailing)[0].name, "Ana");
    auto three = ScoreService::ParseList("a;http://x/a.png;30;extra\nshort;1\n\nb;Null;20\nc;Null;10");
    ASSERT_EQ(three->size(), 3u);
    EXPECT_EQ((*three)[0].avatar, "http://x/a.png");
    EXPECT_EQ((*three)[0].score, "30");
    EXPECT_EQ((*three)[1].index, 3) << "rows keep their line's position";
    EXPECT_EQ((*three)[2].index, 4);
}

TEST(ScoreServiceAvatars, ThePictureIsCroppedToItsLowerLeftSquareNotScaled) {
    auto picture = engine::DecodePng([] {
        std::string png = test::TestPicturePng();
        return std::vector<uint8_t>(png.begin(), png.end());
    }());
    ASSERT_TRUE(picture);
    engine::Sprite crop = ScoreService::LowerLeftCrop(*picture);
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop.image->width, 128);
    EXPECT_EQ(crop.image->height, 128);
    // All four corners must be green. Scaling the whole 300 x 200 picture down would bring red
    // into them.
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}})
        EXPECT_EQ(crop.image->Get(x, y), (engine::Color{0, 1, 0, 1})) << x << "," << y;
    // Smaller than 128 both ways, so it keeps its size and is neither padded nor enlarged.
    engine::Image small(100, 50, engine::Color::White());
    EXPECT_EQ(ScoreService::LowerLeftCrop(small).image->width, 100);
    EXPECT_EQ(ScoreService::LowerLeftCrop(small).image->height, 50);
}

}  // namespace
}  // namespace trombel
