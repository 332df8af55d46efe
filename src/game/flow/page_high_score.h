#pragma once
// The new-high-score page: the title, the best score counting up, and the chosen character running in to
// take a bow before the results.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class PageHighScore : public engine::Component {
    ENGINE_COMPONENT(PageHighScore)
    using TextRef = engine::Ref<engine::UiText>;

public:
    // Carries an EffectUpScore.
    TextRef textHighScore;
    // Where the character enters (turned by angleBeginHero, degrees) and where it runs to, in world units.
    engine::Vec3 pointBeginHero, pointShowHero, angleBeginHero;
    float speedMove = 3;
    // The shown copy of the character, destroyed when the page is left.
    engine::Ref<engine::Object> myHero;
    TextRef textTitleHighScore, textTapToContinue;

    template <class V>
    void Fields(V& v) {
        v("textHighScore", textHighScore);
        v("pointBeginHero", pointBeginHero);
        v("pointShowHero", pointShowHero);
        v("angleBeginHero", angleBeginHero);
        v("speedMove", speedMove);
        v("myHero", myHero);
        v("textTitleHighScore", textTitleHighScore);
        v("textTapToContinue", textTapToContinue);
    }
    static void Methods(engine::MethodTable<PageHighScore>& m);

    void CallStart();
    // On to the mystery boxes or the results.
    void TapToContinue();
    void ChangeAllLanguage();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ShowHero();
};

}  // namespace trombel
