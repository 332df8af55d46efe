#pragma once
// The results page, for now without the leaderboards: the run's score and coins and the best score, and
// the way home.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class PageAchievement : public engine::Component {
    ENGINE_COMPONENT(PageAchievement)
    using TextRef = engine::Ref<engine::UiText>;

public:
    // The run's score counts up (an EffectUpScore on it).
    TextRef textScore, textCoin, textBestScore;
    TextRef textTitleScore, textTitleCoin, textTitleBest, textButHome;

    template <class V>
    void Fields(V& v) {
        v("textScore", textScore);
        v("textCoin", textCoin);
        v("textBestScore", textBestScore);
        v("textTitleScore", textTitleScore);
        v("textTitleCoin", textTitleCoin);
        v("textTitleBest", textTitleBest);
        v("textButHome", textButHome);
    }
    static void Methods(engine::MethodTable<PageAchievement>& m);

    void CallStart();
    // The home page and a new run.
    void ButtonHomeClick();

protected:
    void Update() override;
};

}  // namespace trombel
