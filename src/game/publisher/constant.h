#pragma once
// The bridge to the publisher's Android layer: distribution channel, rewarded videos, notices and the
// screen the game is on. Builds without the layer (every desktop build) answer as in test mode.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace trombel {

class Constant : public engine::Component {
    ENGINE_COMPONENT(Constant)
public:
    // The first instance to activate.
    static inline engine::Ref<Constant> instance;

    bool isTest = true;
    int nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    bool bOrder = false;
    int nPlan = 0;
    std::string sChannel = "xiaomi";
    int nAge = 8;
    std::vector<std::function<void()>> rewardEvent;
    // Where a tip shows when no layer shows it (a panel with a text child "Text"); none: the log only.
    engine::Ref<engine::Object> panelTip;
    float timeShowTip = 2.5f;

    template <class V>
    void Fields(V& v) {
        v("isTest", isTest);
        v("nStatus", nStatus);
        v("bAdProj", bAdProj);
        v("bReward", bReward);
        v("bOrder", bOrder);
        v("nPlan", nPlan);
        v("sChannel", sChannel);
        v("nAge", nAge);
        v("panelTip", panelTip);
        v("timeShowTip", timeShowTip);
    }
    static void Methods(engine::MethodTable<Constant>& m);

    std::string getChannel();
    int getAge();
    bool getReward();
    bool getOrder();
    int getStatus();
    bool getAdProj();
    int getPlan();

    void exit();
    void moreGame();
    void clickYS();
    // Screen codes: 1 menu start, 2 home page, 3 settings, 4 characters, 5 hoverboards, 6 shop,
    // 7 run starts or resumes, 8 paused, 9 waiting for revive, 10 game over, 11 first-run reward.
    void changeState(int num);
    void showTip(const std::string& text);
    void HideTip();
    // The same through the instance, when the scene has one.
    static void ReportScreen(int num);
    static void ShowTip(const std::string& text);
    // The callback runs once the video counts as watched: at once without the layer.
    void openVideo(std::function<void()> callback);
    // The layer's reward message.
    void FireReward();

    // Whether the layer is there to call: only in Android builds that carry it.
    static bool LayerPresent();

protected:
    void Awake() override;
};

}  // namespace trombel
