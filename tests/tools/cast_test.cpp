// The generated cast checked against what the game code plays and attaches by name.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/glb_file.h"

namespace {

const std::string kModels = std::string(TROMBEL_BUILD_ASSETS) + "/models/";
const std::vector<std::string> kHeroes = {"001", "002", "003", "004", "005", "006", "007"};

nlohmann::json Load(const std::string& name) { return trombel::test::GlbJson(kModels + name + ".glb"); }

// A model without an animations array gives an empty set instead of throwing, so looking up a clip
// in it just finds nothing.
std::set<std::string> Clips(const nlohmann::json& doc) {
    std::set<std::string> out;
    for (const auto& a : doc.value("animations", nlohmann::json::array())) out.insert(a.at("name").get<std::string>());
    return out;
}

// Unnamed nodes fall together as one empty string; a document without a nodes array throws.
std::set<std::string> Nodes(const nlohmann::json& doc) {
    std::set<std::string> out;
    for (const auto& n : doc.at("nodes")) out.insert(n.value("name", std::string{}));
    return out;
}

// Takes the latest end among the clip's samplers: each sampler's input names the accessor with its
// key times, and that accessor's max is the last key. Ends of 0.5 and 1.8 give 1.8. A clip that is
// not found gives -1.
double ClipLength(const nlohmann::json& doc, const std::string& clip) {
    for (const auto& a : doc.at("animations"))
        if (a.at("name") == clip) {
            double length = 0;
            for (const auto& s : a.at("samplers"))
                length = std::max(length, doc.at("accessors").at(s.at("input").get<int>()).at("max").at(0).get<double>());
            return length;
        }
    return -1;
}

// Fields that hold one clip, and fields that hold a list the runner picks from at random.
const std::vector<std::string> kSingleClips = {
    "aniRunNormal", "aniRunMagnet", "aniRunSkis", "aniRunSkisMagnet", "aniRunRocket", "aniRunRocketMagnet",
    "aniRunCable", "aniRunCableMagnet", "aniRunJumper", "aniRunBonus", "aniFallNormal", "aniFallMagnet",
    "aniFallSkis", "aniFallSkisMagnet", "aniFallRocket", "aniFallJumper", "aniFallCable", "aniLeftNormal",
    "aniRightNormal", "aniLeftMagnet", "aniRightMagnet", "aniLeftSkis", "aniRightSkis", "aniLeftSkisMagnet",
    "aniRightSkisMagnet", "aniLeftRocket", "aniRightRocket", "aniLeftRocketMagnet", "aniRightRocketMagnet",
    "aniLeftSkisWall", "aniRightSkisWall", "aniLeftSkisWallMagnet", "aniRightSkisWallMagnet", "aniDieFront",
    "aniDieBack", "aniDieBackScene", "aniDieCatch", "aniCallSkis", "aniMoveUp", "aniMoveDown", "aniDriver",
    "aniSideLeft", "aniSideRight", "aniIdleMenu", "aniActionMenu", "aniOhNoMenu"};
const std::vector<std::string> kListClips = {
    "aniJumpNormal", "aniJumpPower", "aniJumpMagnet", "aniJumpMagnetPower", "aniJumpSkis", "aniJumpSkisPower",
    "aniJumpSkisMagnet", "aniJumpSkisMagnetPower", "aniDownNormal", "aniDownMagnet", "aniDownSkis",
    "aniDownSkisMagnet", "aniLeftCable", "aniRightCable", "aniLeftCableMagnet", "aniRightCableMagnet"};

TEST(Cast, EveryRunnerHasEveryClipOfTheClipTableAndTwoVariantsOfEachList) {
    for (const auto& id : kHeroes) {
        auto clips = Clips(Load("hero_" + id));
        for (const auto& name : kSingleClips) EXPECT_TRUE(clips.count(name)) << "hero_" << id << " lacks " << name;
        for (const auto& name : kListClips) {
            // The list name itself is not looked for: aniJumpNormal has to be there as
            // aniJumpNormal_1 and aniJumpNormal_2.
            EXPECT_TRUE(clips.count(name + "_1")) << "hero_" << id << " lacks " << name << "_1";
            EXPECT_TRUE(clips.count(name + "_2")) << "hero_" << id << " lacks " << name << "_2";
        }
    }
}

TEST(Cast, EveryRunnerHasItsIdleModelsAndAllShareOneRig) {
    std::set<std::string> rig = {"Hips", "Spine", "Chest", "Head", "BackMount", "BoardMount"};
    // Limb bones carry their side as a suffix, UpperArmL and UpperArmR for example, which adds 12
    // names to the six above.
    for (const char* side : {"L", "R"})
        for (const char* bone : {"UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot"})
            rig.insert(std::string(bone) + side);
    for (const auto& id : kHeroes) {
        auto nodes = Nodes(Load("hero_" + id));
        for (const auto& bone : rig) EXPECT_TRUE(nodes.count(bone)) << "hero_" << id << " lacks bone " << bone;
        // The idle models are files of their own, such as hero_001_stun, and need at least one
        // clip, whatever its name.
        for (const char* idle : {"stun", "win", "lose"}) EXPECT_FALSE(Clips(Load("hero_" + id + "_" + idle)).empty());
    }
}

TEST(Cast, ClipChannelsTargetNodesAndTimesRunForward) {
    auto doc = Load("hero_004");
    size_t nodes = doc.at("nodes").size();
    for (const auto& a : doc.at("animations")) {
        // glTF refers to a node by its position in the nodes array, so a valid index is below the
        // node count.
        for (const auto& c : a.at("channels")) EXPECT_LT(c.at("target").at("node").get<size_t>(), nodes);
        for (const auto& s : a.at("samplers")) {
            const auto& input = doc.at("accessors").at(s.at("input").get<int>());
            // The comparison is strict, so a sampler with a single key, whose first and last times
            // are equal, fails too.
            EXPECT_LT(input.at("min").at(0).get<double>(), input.at("max").at(0).get<double>()) << a.at("name");
        }
    }
}

// Seconds on screen = clip length / playback speed; the speeds are the runner's defaults.
TEST(Cast, ActionClipsLastAsLongAsTheirMovesOnScreen) {
    struct Case {
        const char* clip;
        double speed, seconds;
    };
    // At speed 3, aniDownNormal_1 has to be about 1.8 s long to take 0.6 s; at 2.25, aniLeftNormal
    // has to be about 0.56 s long to take 0.25 s.
    const Case cases[] = {{"aniDownNormal_1", 3, 0.6}, {"aniDownSkis_2", 3, 0.6}, {"aniLeftNormal", 2.25, 0.25},
                          {"aniRightSkis", 2.25, 0.25}, {"aniLeftCable_2", 2.25, 0.25}};
    auto doc = Load("hero_001");
    // The tolerance applies to seconds on screen, so at speed 3 the clip itself may be off by 0.09
    // s. A missing clip has length -1, which gives a negative time and fails.
    for (const auto& c : cases) EXPECT_NEAR(ClipLength(doc, c.clip) / c.speed, c.seconds, 0.03) << c.clip;
}

TEST(Cast, GuardAndCarHaveTheirClips) {
    auto guard = Clips(Load("guard"));
    for (const char* name : {"aniRun", "aniJump", "aniFall", "aniStan", "aniAttack", "aniIdleStart"})
        EXPECT_TRUE(guard.count(name)) << name;
    auto car = Load("car");
    EXPECT_TRUE(Clips(car).count("aniLights"));
    EXPECT_TRUE(Nodes(car).count("LightRedOn") && Nodes(car).count("LightBlueOn"));
}

TEST(Cast, EveryPlacementNamesABoneOfTheRunnerWithThatBodyCode) {
    std::map<std::string, std::set<std::string>> bonesByBody;
    for (const auto& id : kHeroes) {
        auto doc = Load("hero_" + id);
        // The first node of each runner holds its body code. The code is the key, so two runners
        // with the same code would share one entry, and the later one's nodes would replace the
        // earlier one's.
        bonesByBody[doc.at("nodes").at(0).at("extras").at("codeBody")] = Nodes(doc);
    }
    std::vector<std::string> items = {"shoe_left", "shoe_right", "magnet", "rocket", "cable", "parasol", "balloon", "skis"};
    // Adds skis_001 to skis_010: numbers below ten get two zeros in front, ten gets one.
    for (int i = 1; i <= 10; ++i) items.push_back("skis_" + std::string(i < 10 ? "00" : "0") + std::to_string(i));
    for (const auto& item : items) {
        const nlohmann::json doc = Load(item);
        const auto& table = doc.at("nodes").at(0).at("extras").at("ItemAddHero").at("setupItem");
        std::set<std::string> covered;
        for (const auto& p : table) {
            std::string body = p.at("codeBody"), bone = p.at("nameBoneAdd");
            // This has to stop the test before the lookup below, because operator[] would add an
            // empty entry for an unknown body and so change the size compared after the loop.
            ASSERT_TRUE(bonesByBody.count(body)) << item << ": unknown body " << body;
            EXPECT_TRUE(bonesByBody[body].count(bone)) << item << ": body " << body << " has no bone " << bone;
            EXPECT_EQ(p.at("localScale").size(), 3u);
            covered.insert(body);
        }
        // Covered bodies are all known ones and a set counts a repeated body once, so equal sizes
        // mean that no body code was left out.
        EXPECT_EQ(covered.size(), bonesByBody.size()) << item << " lacks a placement for some runner";
    }
    EXPECT_TRUE(Nodes(Load("magnet")).count("Scanner"));
}

}  // namespace
