// The words a run's dialogs show are rasterised with the scene, so opening them in play costs no glyphs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/overlay.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/ui_system.h"
#include "game/flow/message_pause_game.h"
#include "revive_fixture.h"

namespace trombel {
namespace {

// Draws the interface every frame as a window's renderer does, so the texts pick their glyphs.
class InterfaceDrawing : public engine::System {
public:
    explicit InterfaceDrawing(engine::World& world) : world_(world) {}
    engine::SystemOrder Order() const override { return engine::SystemOrder::render; }
    void Render() override {
        draws_.clear();
        world_.GetOrAddSystem<engine::UiSystem>().BuildOverlay(draws_, world_.screen().width, world_.screen().height);
    }
    // What the renderer makes ready when a scene loads: every root and template.
    void PreloadScene() {
        std::vector<std::shared_ptr<const engine::Image>> pages;
        auto& ui = world_.GetOrAddSystem<engine::UiSystem>();
        for (const auto& roots : {world_.Roots(), world_.TemplateRoots()})
            for (engine::Object* root : roots)
                ui.PreloadOverlay(*root, world_.screen().width, world_.screen().height, pages);
    }

private:
    engine::World& world_;
    std::vector<engine::OverlayDraw> draws_;
};

class RunGlyphsTest : public test::ReviveFixture {
protected:
    void TearDown() override {
        Modules::indexLanguage = 0;
        ReviveFixture::TearDown();
    }
};

TEST_F(RunGlyphsTest, PauseCountSaveMeAndTheWelcomeGiftRasteriseNothingInPlay) {
    const engine::GlyphAtlas& atlas = engine::FontLibrary::Get().Atlas();
    for (int language : {0, 7}) {
        SCOPED_TRACE(language);
        Modules::indexLanguage = language;
        Modules::bonusFirst = 0;
        game.reset();
        game = std::make_unique<test::GameHarness>();
        auto* drawing = game->world().AddSystem<InterfaceDrawing>(game->world());
        drawing->PreloadScene();
        Play();
        game->Seconds(1);
        const int64_t before = atlas.Rasterised();

        Page().ButtonPauseGameClick();
        game->Seconds(1);
        Page().mesPauseGame->GetComponent<MessagePauseGame>()->ButtonCloseClick();
        game->Seconds(4.5f);
        ASSERT_EQ(Modules::statusGame, StatusGame::play);
        CrashIntoOffer();
        game->Seconds(1);
        Offer().PanelOutsideClick();
        ASSERT_TRUE(game->Until([this] { return Shown("DialogCanvas/BonusFirstBox"); }, 3));
        game->Seconds(1);
        EXPECT_EQ(atlas.Rasterised(), before);
    }
}

}  // namespace
}  // namespace trombel
