/*
 * Presents a new best score, then hands over to the pages that follow. CallStart sets the
 * captions, starts the score effect and makes a copy of the chosen character, which Update moves
 * to its place frame by frame. A tap or the escape key leaves through TapToContinue, and OnDisable
 * removes the copy.
 */
#include "game/flow/page_high_score.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/effect_up_score.h"
#include "game/flow/page_main_game.h"
#include "game/flow/result_pages.h"
#include "game/localization/localized_caption.h"
#include "game/runner/hero_controller.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PageHighScore)

void PageHighScore::Methods(engine::MethodTable<PageHighScore>& m) {
    m("CallStart", &PageHighScore::CallStart);
    m("TapToContinue", &PageHighScore::TapToContinue);
    m("ChangeAllLanguage", &PageHighScore::ChangeAllLanguage);
}

void PageHighScore::ChangeAllLanguage() {
    ShowCaption(textTitleHighScore.get(), AllLanguages::otherNewHighScore);
    ShowCaption(textTapToContinue.get(), AllLanguages::otherTapContinue);
}

void PageHighScore::CallStart() {
    ChangeAllLanguage();
    // HandleGameOver opens this page after KeepRunResult has stored the run's score, so totalScore
    // is already the new best.
    if (textHighScore)
        if (auto* effect = textHighScore->object().GetComponent<EffectUpScore>()) effect->StartEffect(Modules::totalScore);
    ShowHero();
}

// The page's container is the copy's parent, so the copy goes with the page.
void PageHighScore::ShowHero() {
    // A second CallStart without a disable in between would otherwise leave two characters on the
    // page.
    if (myHero) world().Destroy(myHero.get());
    myHero = nullptr;
    engine::Object* page = object().Parent() ? object().Parent() : &object();
    engine::Object* original = PageMainGame::HeroUseTemplate();
    if (!original) return;
    engine::Object* copy = world().Instantiate(*original, page);
    copy->transform().SetPosition(pointBeginHero);
    copy->transform().SetRotation(engine::Quat::Euler(angleBeginHero));
    copy->SetActive(true);
    myHero = copy;
    auto* shown = copy->GetComponent<HeroController>();
    shown->SetupShowMenu(1);
    shown->CallAniMenu(shown->aniRunNormal, 1, true);
}

void PageHighScore::OnDisable() {
    // The copy hangs under this object's parent when there is one, so disabling this object alone
    // would not hide it.
    if (myHero) world().Destroy(myHero.get());
    myHero = nullptr;
}

void PageHighScore::Update() {
    if (myHero) {
        engine::Transform& t = myHero->transform();
        // Moves by speed times frame time, so the pace does not depend on the frame rate: at speed
        // 3 a frame of 0.02 s covers 0.06 units. MoveTowards does not overshoot, so the copy rests
        // at pointShowHero.
        t.SetPosition(engine::MoveTowards(t.Position(), pointShowHero, speedMove * world().time().deltaTime));
    }
    // After this frame's ticks, so that the page shown next does not take the same key press.
    if (world().input().KeyPressed(engine::Key::escape)) Invoke("TapToContinue", 0);
}

void PageHighScore::TapToContinue() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // Passes the container, since that is the whole page; this object is only a part of it.
    OpenPageAfterScore(object().Parent());
}

}  // namespace trombel
