// The start-up notice, the channel buttons and the reward receiver, on the real scenes and templates.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_image.h"
#include "game/publisher/constant.h"
#include "support/game_harness.h"
#include "support/profile_folder.h"

namespace trombel {
namespace {

using test::GameHarness;

// The content first: the profile's load reads the language tables.
[[maybe_unused]] const bool kContent = (test::UseGameContent(), true);

// A publisher layer answering for the channel, made before the scenes so that it is the instance they
// ask (the scenes' own answer as in test mode).
struct Channel {
    // The world holds the component, so a Channel has to outlive the game that asks it. Declared
    // before the GameHarness in a test, it is made first and destroyed last.
    engine::World world;
    Constant* constant;
    explicit Channel(const std::string& channel, int age = 8) {
        constant = world.CreateObject("Layer")->AddComponent<Constant>();
        constant->isTest = false;
        constant->sChannel = channel;
        constant->nAge = age;
    }
};

// Collects the names of the row's direct children that are switched on themselves. ActiveSelf
// ignores the parents, so the answer does not depend on whether the row itself is visible.
std::set<std::string> ShownButtons(engine::Object& row) {
    std::set<std::string> shown;
    for (size_t i = 0; i < row.ChildCount(); ++i)
        if (row.Child(i)->ActiveSelf()) shown.insert(row.Child(i)->name);
    return shown;
}

// The home page's channel buttons under a layer that reports the channel; "none" is the test mode.
engine::Object* ChannelButtons(engine::World& world, const std::string& channel, int age = 8) {
    test::UseGameContent();
    // The layer is filled in before the template is instantiated, because the buttons are already
    // set when Instantiate returns: the tests look at them without running a frame.
    auto* constant = world.CreateObject("Layer")->AddComponent<Constant>();
    // In test mode the layer answers "none" and 18 whatever the fields hold, so the age passed in
    // has no effect there.
    constant->isTest = channel == "none";
    constant->sChannel = channel;
    constant->nAge = age;
    return world.Instantiate(*world.Template("ui/channel_buttons"));
}

TEST(HealthNotice, TestModeGoesStraightToTheLoadingSceneAndStoresChinese) {
    test::ProfileFolder profile;
    // No layer is made first, so test mode answers, and the notice scene has already been left
    // when the harness is ready.
    GameHarness game("health");
    EXPECT_EQ(game.world().SceneName(), "LoadData");
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("lang"), "zh");
    EXPECT_NE(game.Find("RewardNode"), nullptr) << "the reward receiver outlives the notice scene";
}

TEST(HealthNotice, AChannelsNoticeShowsItsVariantForThreeSeconds) {
    test::ProfileFolder profile;
    Channel vivo("vivo");
    GameHarness game("health");
    ASSERT_EQ(game.world().SceneName(), "health");
    engine::Object* panel = game.Find("Canvas/Health");
    ASSERT_TRUE(panel && panel->ActiveSelf());
    EXPECT_TRUE(panel->FindChild("vivo")->ActiveSelf());
    EXPECT_FALSE(panel->FindChild("oppo")->ActiveSelf());
    EXPECT_NE(panel->GetComponentInChild<engine::UiText>("Notice")->text, "") << "the keyed notice text";
    // The two steps bracket the three seconds: at 2.9 the notice is still up, at 3.1 the next
    // scene is loaded.
    game.Seconds(2.9f);
    EXPECT_EQ(game.world().SceneName(), "health");
    game.Seconds(0.2f);
    EXPECT_EQ(game.world().SceneName(), "LoadData");
}

TEST(HealthNotice, OverseasSkipsTheNoticeInEnglish) {
    test::ProfileFolder profile;
    // This differs from test mode in the stored language: both go straight to LoadData, but here
    // it is "en" and not "zh".
    Channel overseas("overseas");
    GameHarness game("health");
    EXPECT_EQ(game.world().SceneName(), "LoadData");
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("lang"), "en");
}

// The whole set is compared, so a button too many fails as well as one missing. Exit is in every
// row, MoreGame belongs to oppo alone and Lang to hw alone.
TEST(ChannelButtons, EachChannelShowsItsOwnButtons) {
    const struct {
        const char* channel;
        std::set<std::string> shown;
    } cases[] = {
        {"none", {"Exit"}},
        {"overseas", {"Reward", "Exit"}},
        {"oppo", {"Reward", "MoreGame", "Yinsi", "Kefu", "Age", "Exit"}},
        {"vivo", {"Reward", "Yinsi", "Kefu", "Age", "Exit"}},
        {"hwedu", {"Reward", "Yinsi", "Kefu", "Exit"}},
        {"hw", {"Reward", "Yinsi", "Lang", "Exit"}},
    };
    for (const auto& c : cases) {
        engine::World world;
        engine::Object* row = ChannelButtons(world, c.channel);
        EXPECT_EQ(ShownButtons(*row), c.shown) << c.channel;
    }
}

TEST(ChannelButtons, AnAdultHidesTheAgePictureAndAMinorSeesTheirAge) {
    {
        // The inner block ends this world before the next layer is made, so the second half asks a
        // layer that reports 17 and not this one. The ages 18 and 17 sit on either side of the
        // limit.
        engine::World world;
        engine::Object* age = ChannelButtons(world, "vivo", 18)->FindChild("Age");
        EXPECT_FALSE(age->FindChild("img")->ActiveSelf());
        EXPECT_TRUE(age->FindChild("Text")->ActiveSelf());
    }
    engine::World world;
    engine::Object* age = ChannelButtons(world, "oppo", 17)->FindChild("Age");
    ASSERT_TRUE(age->FindChild("img")->ActiveSelf());
    EXPECT_FALSE(age->FindChild("Text")->ActiveSelf());
    // The picture's file name is the age itself, so 17 gives 17.png.
    EXPECT_EQ(age->GetComponentInChild<engine::UiImage>("img")->sprite.path, "My/Textrues/17.png");
}

TEST(ChannelButtons, TheLanguageButtonTogglesTheTwoLanguages) {
    test::ProfileFolder profile;
    engine::World world;
    engine::Object* lang = ChannelButtons(world, "hw")->FindChild("Lang");
    auto& store = engine::KeyValueStore::Default();
    // The button flips the stored value, so a known language is stored first; two presses lead
    // back to it.
    store.SetString("lang", "zh");
    lang->SendMessage("changeLang");
    EXPECT_EQ(store.GetString("lang"), "en");
    lang->SendMessage("changeLang");
    EXPECT_EQ(store.GetString("lang"), "zh");
}

TEST(RewardNode, TheLayersMessagePaysTheLastVideoAskedFor) {
    test::ProfileFolder profile;
    GameHarness game("health");
    auto* constant = game.world().CreateObject("Constant")->AddComponent<Constant>();
    int first = 0, last = 0;
    constant->openVideo([&] { ++first; });
    EXPECT_EQ(first, 1) << "test mode pays at once";
    constant->openVideo([&] { ++last; });
    // A callback stays registered after it has been paid. The message therefore pays the second
    // one again, taking last from 1 to 2, while first was replaced and stays at 1.
    ASSERT_TRUE(game.Find("RewardNode")->SendMessage("RewardSuccess"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
}

}  // namespace
}  // namespace trombel
