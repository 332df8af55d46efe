/*
 * Plays through the ranking page of the running game: opened from the menu or after a run, filled
 * with rows, refused by the service, cut off from it, or given harmful picture addresses. Tests
 * set the service's replies before StartGame, open the page through the same calls the game uses,
 * and let RunUntil turn frames until the lists or pictures have arrived. Scores, coins, language
 * and the page objects are static fields of Modules that outlast a test, so what a test changes
 * there has to be put back.
 */
#include "game/online/page_achievement.h"

#include <fstream>
#include <iterator>

#include "engine/net/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/flow/effect_up_score.h"
#include "game/flow/page_main_game.h"
#include "game/flow/result_pages.h"
#include "game/localization/all_languages.h"
#include "game/online/online_fixture.h"
#include "game/persistence/profile_codec.h"
#include "game/persistence/save_load_data.h"

namespace trombel {
namespace {

using namespace std::chrono_literals;

constexpr const char* kBoards = "ContainAchievement/Canvas/Boards/";

class PageAchievementTest : public test::OnlineFixture {
protected:
    // Resets the extra static fields these tests change, then lets the base class take down the
    // game and the server.
    void TearDown() override {
        Modules::indexLanguage = 0;
        Modules::showScorePlay = false;
        Modules::coinPlayer = 0;
        OnlineFixture::TearDown();
    }
    PageAchievement& Page() { return *game->Find("ContainAchievement/MainCamera")->GetComponent<PageAchievement>(); }
    void OpenFromMenu() { game->world().FindComponent<PageMainGame>()->ButtonRankingClick(); }
    // The flag tells the page to show the run's result instead of the best one. The page clears it
    // when it opens, so it has to be set again for each such visit.
    void OpenAfterRun() {
        Modules::showScorePlay = true;
        OpenResultPage(Modules::containAchievement.get(), Modules::containMainGame.get());
    }
    bool Shown(const std::string& path) { return game->Find(path)->ActiveInHierarchy(); }
    // The list must already have arrived and i must be below its row count; a missing child is not
    // checked for.
    engine::Object* Row(engine::Object* list, int i) { return list->FindChild("Content")->Child(i); }
    std::string RowText(engine::Object* row, const char* child) { return row->GetComponentInChild<engine::UiText>(child)->text; }
    const engine::Sprite& RowPicture(engine::Object* row) { return row->GetComponentInChild<engine::UiImage>("Avatar")->sprite; }
    engine::Button& DoubleButton() { return *Page().doubleCoin->GetComponent<engine::Button>(); }
    // Reads the number the counter is heading for, not the text on screen, so a test need not wait
    // for the animation to finish.
    float CountsTo(const engine::Ref<engine::UiText>& text) { return text->object().GetComponent<EffectUpScore>()->scoreNew; }
};

TEST_F(PageAchievementTest, FromTheMenuItShowsTheBestAndADeadButtonAfterARunTheRunAndABlink) {
    Modules::totalScore = 420;
    Modules::totalCoin = 900;
    StartGame();
    OpenFromMenu();
    EXPECT_EQ(CountsTo(Page().textHighScore), 420);
    EXPECT_EQ(CountsTo(Page().textHighCoin), 900);
    EXPECT_FALSE(DoubleButton().interactable);
    EXPECT_FALSE(Page().IsInvoking("BlinkDoubleCoin"));

    // Leaving first makes the next opening a new visit, which reads the flag and the run's figures
    // afresh.
    Page().ButtonGoHomeClick();
    Modules::scorePlayer = 77;
    Modules::coinPlayer = 57;
    OpenAfterRun();
    EXPECT_EQ(CountsTo(Page().textHighScore), 77);
    EXPECT_EQ(CountsTo(Page().textHighCoin), 57);
    EXPECT_TRUE(DoubleButton().interactable);
    EXPECT_TRUE(Page().IsInvoking("BlinkDoubleCoin"));
    // Used up by the opening; left set, it would make a later visit from the menu show this run
    // again.
    EXPECT_FALSE(Modules::showScorePlay);

    Page().DoubleCoins();  // the publisher layer's test mode pays at once
    // The run's 57 coins are added once more to the total of 900, giving 957, while the page's own
    // counter goes from 57 to 114.
    EXPECT_EQ(Modules::totalCoin, 957);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), profile::EncodeCount(957)) << "kept at once";
    EXPECT_EQ(CountsTo(Page().textHighCoin), 114);
    EXPECT_EQ(Page().textCoin->text, "957");
    EXPECT_FALSE(DoubleButton().interactable) << "one double a visit";
    EXPECT_FALSE(Page().IsInvoking("BlinkDoubleCoin"));
    // The fixture does not reset this static field, so the test does, to keep 957 coins out of the
    // next one.
    Modules::totalCoin = 0;
}

TEST_F(PageAchievementTest, ListLinesBecomeNumberedRowsTheSecondGreyWithTheirPictures) {
    const std::string avatar = server.Url("/avatar.png");
    // Each line is name;avatar;score. The middle row has Null for its avatar, so that one reply
    // covers both downloaded and authored pictures.
    SetReply("GetScoreCountryQX.php", "Lucía;" + avatar + ";900\nBo;Null;500\nĐức;" + avatar + ";120\n");
    SetReply("GetDataMultiplayerQX.php", "Kenji;Null;10\n");
    StartGame();
    OpenFromMenu();
    // The two lists come from separate requests and may arrive in either order, so both are
    // awaited before any row is read.
    ASSERT_TRUE(RunUntil([&] { return Page().PanelTopCountry() && Page().PanelTopMultiplayer(); }));
    engine::Object* list = Page().PanelTopCountry();
    ASSERT_EQ(list->FindChild("Content")->ChildCount(), 3u);
    const char* names[] = {"Lucía", "Bo", "Đức"};
    for (int i = 0; i < 3; ++i) {
        engine::Object* row = Row(list, i);
        EXPECT_EQ(RowText(row, "Index"), std::to_string(i + 1));
        EXPECT_EQ(RowText(row, "Name"), names[i]);
        // Compares two truths: the grey must be on row 1 and must be absent from rows 0 and 2.
        EXPECT_EQ(row->GetComponent<engine::UiImage>()->color == Modules::colorListLine, i == 1) << i;
    }
    EXPECT_EQ(RowText(Row(list, 0), "Score"), "900");
    EXPECT_FALSE(Shown(std::string(kBoards) + "ParentCountry/LoadingC"));
    // GetScoreQX.php still has the fixture's null reply, which is no list, so this label stays.
    EXPECT_TRUE(Shown(std::string(kBoards) + "ParentWorld/LoadingB")) << "the world board has no list yet";
    // A downloaded picture has no asset path.
    ASSERT_TRUE(RunUntil([&] { return RowPicture(Row(list, 0)).path.empty() && RowPicture(Row(list, 2)).path.empty(); }));
    const engine::Sprite& picture = RowPicture(Row(list, 0));
    ASSERT_TRUE(picture.image);
    EXPECT_EQ(picture.image->width, 128);
    EXPECT_EQ(picture.image->height, 128);
    // Pixel (127, 0) of the crop is (127, 72) in the 300 x 200 source, the top right corner of the
    // green square. A crop from the top, or a scaled picture, would show red here.
    EXPECT_EQ(picture.image->Get(127, 0), (engine::Color{0, 1, 0, 1})) << "the lower-left square";
    EXPECT_EQ(RowPicture(Row(list, 1)).path, "sprites/avatarNull.png") << "Null keeps the authored picture";
    EXPECT_EQ(RowText(Row(Page().PanelTopMultiplayer(), 0), "Name"), "Kenji");
}

TEST_F(PageAchievementTest, ARefusedPostNeverFetchesAndTheNextVisitPostsAgain) {
    SetReply("PostScoreQX.php", "Error");
    StartGame();
    OpenFromMenu();
    const size_t posts = Got("PostScoreQX.php").size();
    // Real time first, so that the refusal can arrive, then game time, so that the check repeated
    // each second gets to run more than once on it.
    RunFor(1500ms);
    game->Seconds(2.5f);
    EXPECT_TRUE(Page().IsInvoking("PostScoreWorld")) << "it checks once a second";
    EXPECT_TRUE(Got("GetScoreCountryQX.php").empty());
    EXPECT_TRUE(Got("GetDataMultiplayerQX.php").empty());
    EXPECT_TRUE(Shown(std::string(kBoards) + "ParentCountry/LoadingC"));
    Page().ButtonGoHomeClick();
    // The repeated check has to end with the visit; the next opening starts it again along with a
    // new post.
    EXPECT_FALSE(Page().IsInvoking("PostScoreWorld")) << "a hidden page stops checking";
    OpenFromMenu();
    ASSERT_TRUE(RunUntil([&] { return Got("PostScoreQX.php").size() > posts; }));
}

TEST_F(PageAchievementTest, WithoutANetworkTheBoardsShowTheirLoadingLabelsAndNoFrameWaits) {
    // Stopped before the game starts, so the address in the environment leads to a port where
    // nothing listens.
    server.Stop();
    StartGame();
    OpenFromMenu();
    RunFor(1000ms);
    game->Seconds(3);
    for (const char* label : {"ParentCountry/LoadingC", "ParentWorld/LoadingB", "ParentMultiplayer/LoadingD"})
        EXPECT_TRUE(Shown(std::string(kBoards) + label)) << label;
    EXPECT_EQ(Page().textLoadingC->text, "Loading");
    // Covers the frames run by RunFor. Those run by game->Seconds are not timed.
    EXPECT_LT(longestFrame, 250ms);
}

// Rows whose pictures other players point at hostile servers keep the authored picture; the frame loop
// never waits and the profile is not written.
TEST_F(PageAchievementTest, HostileAvatarAddressesLeaveTheDefaultPicturesAndTouchNothingSaved) {
    auto& r = server.routes();
    r.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
        // Sends 64 KiB pieces without end, until the client hangs up or the server stops.
        res.set_chunked_content_provider("image/png", [this](size_t, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'x');
            return !server.Stopping() && sink.write(chunk.data(), chunk.size());
        });
    });
    r.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
        // Sends one byte a second: the connection stays alive, so it takes the client's speed or
        // total time limit to end it.
        res.set_chunked_content_provider("image/png", [this](size_t, httplib::DataSink& sink) {
            return sink.write("x", 1) && server.Sleep(1000ms);
        });
    });
    // Leads from http to a local file; the row must keep its authored picture and not load
    // anything from there.
    r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    // Redirects to itself, so it ends only if the client bounds the number of redirects or the
    // time.
    r.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    r.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
        // In a PNG the width and height start at byte 16, after the 8-byte signature and the
        // 4-byte length and type of the first chunk. Each is four bytes, high byte first, and
        // 0x4e20 is 20000. The explicit length 8 is needed because the literal contains zero
        // bytes.
        std::string png = test::TestPicturePng();
        // The header now claims 20000 x 20000.
        png.replace(16, 8, std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20", 8));
        res.set_content(png, "image/png");
    });
    r.Get("/text.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("no picture", "image/png"); });
    std::string body;
    for (const char* path : {"/endless", "/drip", "/to-file", "/loop", "/huge.png", "/text.png"})
        body += std::string("p") + path + ";" + server.Url(path) + ";5\n";
    SetReply("GetScoreCountryQX.php", body);
    StartGame();
    // The client belongs to the world, so the limits can be shortened only after StartGame, and
    // must be before the page opens and the downloads begin.
    auto& limits = engine::HttpClient::Of(game->world()).limits;
    limits.lowSpeedTime = 1000ms;
    limits.totalTimeout = 4000ms;
    OpenFromMenu();
    ASSERT_TRUE(RunUntil([&] { return Page().PanelTopCountry() != nullptr; }));
    // Joins the name and contents of each file in the profile folder, so a new, removed or changed
    // file alters the result.
    auto files = [&] {
        std::string all;
        for (auto& entry : std::filesystem::directory_iterator(profile.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            all += entry.path().filename().string() + std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    };
    // Taken once the rows exist, so that what the game saves while starting and opening the page
    // does not count as a change.
    const std::string before = files();
    const auto start = std::chrono::steady_clock::now();
    // The wait allows twice the total timeout of 4 seconds. Running out of it means a download
    // outlived its limits.
    ASSERT_TRUE(RunUntil([&] { return engine::HttpClient::Of(game->world()).Running() == 0; }, 8000ms));
    std::printf("hostile pictures ended after %.1f s; longest frame %.1f ms\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), longestFrame.count() * 1000);
    engine::Object* list = Page().PanelTopCountry();
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(RowPicture(Row(list, static_cast<int>(i))).path, "sprites/avatarNull.png") << i;
    EXPECT_LT(longestFrame, 250ms);
    EXPECT_EQ(files(), before);
}

TEST_F(PageAchievementTest, TabsShowTheirBoardsAndTheBackKeyGoesHome) {
    StartGame();
    OpenFromMenu();
    const std::string country = std::string(kBoards) + "ParentCountry", world = std::string(kBoards) + "ParentWorld",
                      multiplayer = std::string(kBoards) + "ParentMultiplayer";
    auto lit = [&](const char* tab) {
        // A tab is lit when its picture has the page's own colour for a chosen tab.
        return game->Find(std::string("ContainAchievement/Canvas/Tabs/") + tab)->GetComponent<engine::UiImage>()->color ==
               Page().colorTabOn;
    };
    EXPECT_TRUE(lit("TabCountry") && !lit("TabWorld"));
    Page().ButtonTopMultiplayerClick();
    EXPECT_TRUE(!Shown(country) && Shown(multiplayer));
    EXPECT_TRUE(lit("TabMultiplayer") && !lit("TabCountry"));
    Page().ButtonTopWorldClick();
    // The world board stays active when the country tab is chosen again below, so the boards are
    // not exclusive: the tabs switch the other two on and off around it.
    EXPECT_TRUE(!Shown(country) && !Shown(multiplayer) && Shown(world));
    Page().ButtonTopCountryClick();
    EXPECT_TRUE(Shown(country) && !Shown(multiplayer) && Shown(world));
    game->Key(engine::Key::escape);
    // Frames have to pass before the key press is handled and the pages have changed places.
    game->Frames(2);
    EXPECT_FALSE(Modules::containAchievement->ActiveSelf());
    EXPECT_TRUE(Modules::containMainGame->ActiveSelf());
}

TEST_F(PageAchievementTest, EveryLanguageReachesEveryCaption) {
    StartGame();
    OpenFromMenu();
    // The page is already open, so the captions are refreshed by a direct call after each change
    // of index. The font is checked as well as the text, since it too is chosen by language.
    for (int language = 0; language < AllLanguages::languageCount; ++language) {
        Modules::indexLanguage = language;
        Page().ChangeAllLanguage();
        EXPECT_EQ(Page().textTopCountryA->text, AllLanguages::topTopCountry[language]);
        EXPECT_EQ(Page().textTopMultiplayerB->text, AllLanguages::topTopMultiplayer[language]);
        EXPECT_EQ(Page().textDoubleCoin->text, AllLanguages::topDoubleCoin[language]);
        EXPECT_EQ(Page().textLoadingD->text, AllLanguages::topLoading[language]);
        EXPECT_EQ(Page().textPlay->text, AllLanguages::menuPlayAgain[language]);
        EXPECT_EQ(Page().textPlay->font, AllLanguages::listFontLangA[language]);
    }
}

}  // namespace
}  // namespace trombel
