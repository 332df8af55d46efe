/*
 * Checks the animation names of seven character templates against the clips on their models. Each
 * template is instantiated and its controller dumped to JSON, so a newly dumped field whose name
 * starts with "ani" is covered without a change here.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/dump.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"

namespace trombel {
namespace {

// Every clip a character's template names must exist on its model: a missing one would leave the runner
// frozen in its last pose.
TEST(HeroTemplates, EveryClipFieldNamesAClipOfTheCharactersModel) {
    test::GameHarness game;
    for (int i = 1; i <= 7; ++i) {
        std::string name = "hero_00" + std::to_string(i);
        engine::Object* copy = game.world().Instantiate(*game.world().Template(name));
        auto* hero = copy->GetComponent<HeroController>();
        ASSERT_NE(hero, nullptr) << name;
        ASSERT_TRUE(hero->aniHero) << name;
        int named = 0;
        engine::Json fields = engine::DumpComponent(*hero);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // aniHero is the animation component that the names are looked up in, not a clip name
            // itself.
            if (!it.key().starts_with("ani") || it.key() == "aniHero") continue;
            std::vector<std::string> clips;
            if (it->is_string()) clips.push_back(it->get<std::string>());
            if (it->is_array())
                for (auto& c : *it) clips.push_back(c.get<std::string>());
            EXPECT_FALSE(clips.empty()) << name << " has no " << it.key();
            for (const std::string& clip : clips) {
                EXPECT_NE(hero->aniHero->State(clip), nullptr) << name << "." << it.key() << " = " << clip;
                ++named;
            }
        }
        // Guards against a dump with few matching fields, for which the loop above would pass
        // having checked almost nothing.
        EXPECT_GT(named, 70) << name;
        EXPECT_EQ(hero->idHero, "00" + std::to_string(i));
        game.world().Destroy(copy);
    }
}

}  // namespace
}  // namespace trombel
