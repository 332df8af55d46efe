#pragma once
// The opponent's view panel of an online race and the race's result: the win or lose effect, the win
// counters with their milestones, then the result box with the winning or losing idle model.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {

// What a win pays: coins, the milestone reached (bonusWin) and the wins its title names (0: none).
struct WinMilestone {
    int bonusCoins = 0;
    int bonusWin = 0;
    int titleWins = 0;
};

class RunEffectViewEnemy : public engine::Component {
    ENGINE_COMPONENT(RunEffectViewEnemy)
public:
    engine::Ref<engine::UiImage> avatarEnemy, imageCheck;
    engine::Ref<engine::Object> imageLoading;
    engine::Ref<engine::UiText> textMessage;
    // Race texts of the panel: the opponent's name and score, and who leads.
    engine::Ref<engine::UiText> textNameEnemy, textScoreEnemy, textLead;
    engine::Color colorLose{1, 0, 0, 1}, colorWin{0, 1, 0, 1};
    engine::AudioClipRef audioEffect;

    template <class V>
    void Fields(V& v) {
        v("avatarEnemy", avatarEnemy);
        v("imageCheck", imageCheck);
        v("imageLoading", imageLoading);
        v("textMessage", textMessage);
        v("textNameEnemy", textNameEnemy);
        v("textScoreEnemy", textScoreEnemy);
        v("textLead", textLead);
        v("colorLose", colorLose);
        v("colorWin", colorWin);
        v("audioEffect", audioEffect);
    }
    static void Methods(engine::MethodTable<RunEffectViewEnemy>& m);

    void ResetView();
    // The race's outcome; once per race.
    void StartView(bool gameWin);
    // The outcome of a race this player left (or fell silent in): a loss counted as a failure.
    void StartViewLeft();
    // The end of the result animation: the result box.
    void HideEffect();
    bool StatusRun() const { return statusRun; }
    bool MesWin() const { return mesWin; }
    int BonusCoins() const { return bonusCoins; }
    const std::string& StringTitle() const { return stringTitle; }

    // The win table for W = totalWin after the win and B = bonusWin before it; a milestone skipped by not
    // winning is paid with the next one.
    static WinMilestone MilestoneFor(int totalWin, int bonusWin);
    static constexpr int kMaxTotalWin = 100;

private:
    void StartResult(bool gameWin, bool failed);
    void ShowResultModel();

    bool statusRun = false, mesWin = false;
    std::string stringTitle;
    int bonusCoins = 0;
    engine::Ref<engine::Object> resultModel;
};

}  // namespace trombel
