// The run's keys chosen in the settings dialog: through the window's own key mapping, on the real game.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/sdl_input_mapper.h"
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/persistence/save_load_data.h"
#include "game/settings/message_setting.h"
#include "game/settings/run_keys.h"
#include "game/track/barrier_controller.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "support/game_harness.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace trombel {
namespace {

// Follows a key from the SDL event through the mapper to the dialog or the runner. The chosen keys
// and the copy key are static, so the fixture puts both back for later tests.
class RunKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        // Loaded as at a start of the program, so saving and loading use the same copy key (once the
        // first harness has found the content the profile's texts come from).
        oldKey = SaveLoadData::khoaBiMat;
        // The game is started twice: the first start finds the content, then the profile is
        // loaded, and the second start builds the scene from the loaded values. The guide is
        // switched off only after the load, so that the load cannot have the last word on it.
        Start();
        Modules::LoadDataSave();
        Modules::gameGuide = "NO";
        Start();
    }
    void TearDown() override {
        game.reset();
        SaveLoadData::khoaBiMat = oldKey;
        RunKeys::ResetDefaults();
        Modules::gameGuide = "YES";
        engine::KeyValueStore::UseDefault(nullptr);
    }
    void Start() {
        // The old game is destroyed before the new one is built, so two scenes never work on the
        // same globals at once.
        game.reset();
        game = std::make_unique<test::GameHarness>();
        mapper.SetSizes(1080, 1920, 1080, 1920);
    }
    PageMainGame& Page() { return *game->Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }
    MessageSetting& Setting() { return *Page().mesSetting->GetComponent<MessageSetting>(); }
    std::string Label(const char* key) {
        return game->Find(std::string("DialogCanvas/MesSetting/Panel/RowKeys/") + key + "/Text")
            ->GetComponent<engine::UiText>()->text;
    }
    // A key pressed and let go as the window reports it.
    void Key(SDL_Scancode code) {
        // Press and release each get a frame of their own, so the game sees the key down before it
        // sees it up.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.type = type;
            // Only the scancode is filled in, so the mapping has to go by the key's position and
            // not by the character printed on it.
            e.key.keysym.scancode = code;
            // The event is captured by value, because the callback runs later, during the frame
            // that follows.
            game->backend().Schedule(0, [this, e](engine::World& w) { mapper.Handle(e, w.input(), w.screen()); });
            game->Frames(1);
        }
    }
    void OpenSettings() {
        Page().ButtonSettingClick();
        game->Seconds(0.6f);
    }
    // The dialog must be gone before the tap, which would otherwise not reach the home page. The
    // time at the end lets the run get going before a key is tried.
    void Play() {
        Setting().ButtonCloseMessage();
        game->Seconds(1);
        game->Tap(540, 960);
        ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        game->Seconds(1);
    }
    // Returns the position, not the distance moved, so a result depends on the lane where the
    // previous key left the runner.
    float HeroXAfter(SDL_Scancode code) {
        // Repeated for every key, because it only covers the track pieces on show at that moment.
        ClearWay();
        Key(code);
        game->Seconds(0.5f);
        EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the run ended on the way";
        return Modules::mainCharacter->transform().Position().x;
    }
    // Nothing on the track to end the run while the keys are tried.
    void ClearWay() {
        if (TerrainController* track = TerrainController::OnMainCamera())
            for (auto& piece : track->listShowTerrain) HideObstacles(piece->object());
    }
    // Searches the whole tree, going on below an object it has just hidden, so nested obstacles
    // are switched off too.
    static void HideObstacles(engine::Object& o) {
        if (o.GetComponent<BarrierController>()) o.SetActive(false);
        for (engine::Object* child : o.Children()) HideObstacles(*child);
    }

    test::TempDir profile;
    // Initialised from the profile and therefore declared after it. Members are destroyed in
    // reverse order, so the variable is restored before the folder object goes.
    test::ScopedEnv dataDir{"TROMBEL_DATA_DIR", profile.path().string()};
    std::string oldKey;
    std::unique_ptr<test::GameHarness> game;
    engine::SdlInputMapper mapper;
};

TEST_F(RunKeysTest, ARemappedKeySteersInPlaceOfTheOldOneAndSurvivesARestart) {
    OpenSettings();
    EXPECT_EQ(Label("KeyLeft"), "A");
    // The argument is the move's index as text: 0 is the left key and 4 the skis.
    Setting().ButtonKeyClick("0");
    EXPECT_EQ(Label("KeyLeft"), "...");
    Key(SDL_SCANCODE_J);
    EXPECT_EQ(Label("KeyLeft"), "J");
    // -1 means that no move is waiting for a key.
    EXPECT_EQ(Setting().WaitingKey(), -1);
    Play();
    // The order matters, as each position builds on the last: A leaves the runner at 0, J takes it
    // one lane left to -5, and the right arrow brings it back to 0.
    EXPECT_EQ(HeroXAfter(SDL_SCANCODE_A), 0) << "A no longer steers";
    EXPECT_EQ(HeroXAfter(SDL_SCANCODE_J), -5);
    EXPECT_EQ(HeroXAfter(SDL_SCANCODE_RIGHT), 0) << "the arrows always steer";

    // A new start reads the profile afresh.
    RunKeys::ResetDefaults();
    // The keys were reset just before, so a J seen after this can only have come from the profile.
    Modules::LoadDataSave();
    Modules::gameGuide = "NO";
    Start();
    OpenSettings();
    EXPECT_EQ(Label("KeyLeft"), "J");
    Play();
    EXPECT_EQ(HeroXAfter(SDL_SCANCODE_J), -5);
}

TEST_F(RunKeysTest, AKeyTakenFromAnotherMoveSwapsAndTheInterfacesKeysAreRefused) {
    OpenSettings();
    Setting().ButtonKeyClick("0");
    // D already steers right. Swapping gives that move the A that left had, so no move ends up
    // without a key and no key serves two moves.
    Key(SDL_SCANCODE_D);
    EXPECT_EQ(Label("KeyLeft"), "D");
    EXPECT_EQ(Label("KeyRight"), "A") << "the two moves swap keys";
    // Every pass begins a new wait, and the refused key must end it as well as leave the old key
    // in place.
    for (SDL_Scancode owned : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_UP}) {
        Setting().ButtonKeyClick("4");
        Key(owned);
        EXPECT_EQ(Label("KeySkis"), "Space") << SDL_GetScancodeName(owned);
        EXPECT_EQ(Setting().WaitingKey(), -1);
    }
    EXPECT_TRUE(Page().mesSetting->ActiveInHierarchy()) << "Escape gave up the wait without closing the dialog";
    Setting().ButtonKeyClick("4");
    Key(SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(Label("KeySkis"), "Left Shift");
    // Back to the defaults in memory first, so the expected keys must have been saved by the
    // clicks above.
    RunKeys::ResetDefaults();
    RunKeys::Load();
    EXPECT_EQ(RunKeys::keys, (std::array<std::string, 5>{"D", "A", "W", "S", "Left Shift"}));
}

TEST_F(RunKeysTest, ADamagedStoredValueGivesTheDefaultKeys) {
    // The cases differ in form: a single field where five are expected, an odd last field, the
    // same field twice, and one field too many.
    for (const char* stored : {"4a", "4a;44;57;53;zz", "4a;4a;57;53;5370616365", "4a;44;57;53;5370616365;41",
                               "4c656674;44;57;53;5370616365"}) {
        SaveLoadData::SaveData("SaveRunKeys", stored, true);
        RunKeys::Load();
        // All five keys must be the defaults. Usable fields are not kept, although the first one
        // is accepted in the intact value below.
        EXPECT_EQ(RunKeys::keys, RunKeys::defaults) << stored;
    }
    // The counterpart to the loop: an intact value written in the same way does load, so the
    // defaults above are due to the damage.
    SaveLoadData::SaveData("SaveRunKeys", "4a;44;57;53;5370616365", true);
    RunKeys::Load();
    EXPECT_EQ(RunKeys::keys[0], "J");
}

}  // namespace
}  // namespace trombel
