// The two-language builds' keyed texts and pictures.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/localization/localization_image.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localization_text.h"
#include "support/game_harness.h"
#include "support/profile_folder.h"

namespace trombel {
namespace {

// The content first: the profile's load reads the language tables.
[[maybe_unused]] const bool kContent = (test::UseGameContent(), true);

TEST(LocalizationManager, ReadsKeyChineseAndEnglishAndLeavesBadLinesOut) {
    LocalizationManager m;
    // A line counts only with exactly three parts. "broken" has two and "more" has four, so both
    // are left out, and the blank line does no harm. The carriage return after "Title" must not
    // end up in the value.
    m.Load("title=标题=Title\r\nbroken=only two\n\nmore=多=More=extra\nempty==\n");
    m.language = "zh";
    EXPECT_EQ(m.GetValue("title"), "标题");
    m.language = "en";
    EXPECT_EQ(m.GetValue("title"), "Title");
    // Two empty parts are still parts: the key exists with an empty text, unlike the keys below,
    // which have no value at all.
    EXPECT_EQ(m.GetValue("empty"), "");
    EXPECT_FALSE(m.GetValue("broken"));
    EXPECT_FALSE(m.GetValue("more"));
    EXPECT_FALSE(m.GetValue("missing"));
}

TEST(LocalizationManager, KeyedTextsAndPicturesFollowTheLanguageWithinAFrame) {
    // Declared before the harness, so it is destroyed after it.
    test::ProfileFolder profile;
    test::GameHarness game("health");
    engine::World& world = game.world();
    LocalizationManager& manager = LocalizationManager::GetInstance();
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("lang"), "zh");
    manager.setLang("zh");

    engine::Object* label = world.CreateObject("Label");
    auto* text = label->AddComponent<engine::UiText>();
    label->AddComponent<LocalizationText>()->key = "health_title";
    engine::Object* unknown = world.CreateObject("Unknown");
    auto* unknownText = unknown->AddComponent<engine::UiText>();
    // Filled in beforehand, so the empty text expected below shows that the component wrote it.
    unknownText->text = "placeholder";
    unknown->AddComponent<LocalizationText>()->key = "no such key";
    engine::Object* flag = world.CreateObject("Flag");
    // Kept inactive while the parts are added, so both paths are set by the time the picture first
    // becomes active.
    flag->SetActive(false);
    auto* image = flag->AddComponent<engine::UiImage>();
    auto* picture = flag->AddComponent<LocalizationImage>();
    picture->zh.path = "zh.png";
    picture->en.path = "en.png";
    flag->SetActive(true);
    game.Frames(1);
    EXPECT_EQ(text->text, "健康游戏忠告");
    EXPECT_EQ(unknownText->text, "") << "a key missing from the resource shows empty text";
    EXPECT_EQ(image->sprite.path, "zh.png");

    manager.setLang("en");
    // The choice is in the store as soon as setLang returns. The text and the picture are checked
    // only after the next frame.
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("lang"), "en");
    game.Frames(1);
    EXPECT_EQ(text->text, "Healthy gaming");
    EXPECT_EQ(image->sprite.path, "en.png");
}

}  // namespace
}  // namespace trombel
