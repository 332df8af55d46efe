/*
 * Plays one challenge, the word RUN, in the real scene and checks how letter tokens spell it out.
 * SetUp saves the record before the game starts, because the start reads it back, and then begins
 * a run. The tests make tokens from the template, bring them to the runner and read the outcome
 * from the statics in Modules and from the panel. The second test empties the slot and checks that
 * a token then gives way to its coin.
 */
#include <gtest/gtest.h>

#include "mission_run.h"

namespace trombel {
namespace {

// RUN for 50 keys: the range 50,51 never draws its maximum.
constexpr const char* kChallenge = "c01;2026-12-20;RUN;1;50,51";
constexpr const char* kPanel = "ContainMainGame/Canvas/UIPlay/PanelChallenge";
constexpr engine::Color kYellow{255 / 255.f, 235 / 255.f, 4 / 255.f};
constexpr engine::Color kDarkBlue{0, 40 / 255.f, 70 / 255.f};

class ChallengeCountingTest : public test::MissionRun {
protected:
    void SetUp() override {
        MissionRun::SetUp();
        SaveInUse("", kChallenge);
        StartGame();
        Modules::totalKey = 0;
        StartRun();
    }
    // A letter token laid now: it stands for the next letter the word wants.
    engine::Object* Letter() { return Put("items/pickup_letter", {RunnerAt().x, 0, 0}); }
    // The token has its letter on return and waits at z 40, out of reach. Unlike in Letter no
    // frame passes, so two made in a row stand for the same letter.
    engine::Object* Layable() {
        engine::Object* o = game->world().Instantiate(*game->world().Template("items/pickup_letter"));
        o->transform().SetPosition({RunnerAt().x, 0, 40});
        o->SetActive(true);
        o->GetComponent<ItemInformation>()->CallStart();
        return o;
    }
    void Take(engine::Object* o) {
        o->transform().SetPosition({RunnerAt().x, 0, 0});
        game->Frames(3);
    }
    std::vector<std::pair<std::string, engine::Color>> PanelLetters() {
        std::vector<std::pair<std::string, engine::Color>> out;
        for (engine::Object* child : Find(std::string(kPanel) + "/Content")->Children()) {
            auto* text = child->GetComponent<engine::UiText>();
            out.emplace_back(text->text, text->color);
        }
        return out;
    }
};

TEST_F(ChallengeCountingTest, LettersCountOnlyInTheWordsOrderAndTheLastOnePaysTheRange) {
    EXPECT_TRUE(Shown(kPanel)) << "shown at the start of the run";
    game->Seconds(2.1f);
    EXPECT_FALSE(Shown(kPanel)) << "and hidden after 2 s";

    engine::Object* u = Layable();
    auto* info = u->GetComponent<ItemInformation>();
    info->valueText = "U";  // a stale token for the second letter
    info->indexText = 1;
    Take(u);
    EXPECT_TRUE(Modules::listTextColect.empty()) << "U before R is ignored";

    // Put moves the token onto the runner after its last frame, so the letter can be read here
    // before the next three frames take it.
    engine::Object* r = Letter();
    EXPECT_EQ(r->GetComponent<ItemInformation>()->valueText, "R");
    game->Frames(3);
    EXPECT_EQ(Modules::listTextColect, (std::vector<std::string>{"R"}));
    EXPECT_TRUE(Shown(kPanel));
    const std::vector<std::pair<std::string, engine::Color>> afterR = {
        {"R", kYellow}, {"U", kDarkBlue}, {"N", kDarkBlue}};
    EXPECT_EQ(PanelLetters(), afterR);

    // Both are made while U is the wanted letter. Taking the first moves the word on to N, so the
    // second no longer fits.
    engine::Object* firstU = Layable();
    engine::Object* secondU = Layable();
    EXPECT_EQ(secondU->GetComponent<ItemInformation>()->valueText, "U");
    Take(firstU);
    Take(secondU);
    EXPECT_EQ(Modules::listTextColect, (std::vector<std::string>{"R", "U"})) << "the second U is not counted";

    engine::Object* n = Letter();
    EXPECT_EQ(n->GetComponent<ItemInformation>()->valueText, "N");
    game->Frames(3);
    EXPECT_EQ(Modules::totalKey, 50);
    EXPECT_TRUE(Modules::dataChallengeUse.empty());
    EXPECT_EQ(Modules::dataChallengeOld, kChallenge);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Text("ContainMainGame/Canvas/UIPlay/PanelBonus/Content/Amount"), "x50");
}

TEST_F(ChallengeCountingTest, ATokenLaidAfterTheWordIsDoneGivesItsPlaceToItsCoin) {
    // The token looks at the slot when it starts, so the slot has to be emptied before CallStart.
    Modules::dataChallengeUse.clear();
    engine::Object* coin = game->world().Instantiate(*game->world().Template("items/pickup_coin"));
    // Hidden first, so that a visible coin at the end is the token's doing.
    coin->SetActive(false);
    engine::Object* token = game->world().Instantiate(*game->world().Template("items/pickup_letter"));
    token->GetComponent<ItemInformation>()->objectOther = coin;
    token->transform().SetPosition({0, 0, 40});
    token->SetActive(true);
    token->GetComponent<ItemInformation>()->CallStart();
    EXPECT_FALSE(token->ActiveSelf());
    EXPECT_TRUE(coin->ActiveSelf());
}

}  // namespace
}  // namespace trombel
