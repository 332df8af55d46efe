#pragma once
// The home page's free keys and free hoverboards after a wait: a bar fills over secondsCooldown from the
// last claim, then the button offers a rewarded video that pays. CooldownKey and CooldownSkis differ only in
// the item they pay and the claim time they keep.
#include "engine/core/reflect.h"
#include "engine/device/device.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class CooldownBox : public engine::Component {
    using TextRef = engine::Ref<engine::UiText>;

public:
    int secondsCooldown = 15;
    engine::Ref<engine::UiImage> runProgress;
    // The home page's count of the item.
    TextRef textNumMenu;
    // The animated box that opens and closes.
    engine::Ref<engine::Object> messageBox;
    TextRef textTitle, textInfo, textStatus;

    template <class V>
    void Fields(V& v) {
        v("secondsCooldown", secondsCooldown);
        v("runProgress", runProgress);
        v("textNumMenu", textNumMenu);
        v("messageBox", messageBox);
        v("textTitle", textTitle);
        v("textInfo", textInfo);
        v("textStatus", textStatus);
    }

    void ShowMessageBox();
    // The bar and the status for the time since the last claim; run once a second while shown.
    void UpdateTime();
    // With the wait over: the wait restarts and a rewarded video pays through CallReward.
    void ButtonViewAdsClick();
    void ButtonCloseClick();
    void CallReward(bool obj);

protected:
    struct Kind {
        const char* claimPrefix;  // "GetKey" or "GetSkis"
        const char* reward;       // the payout's itemBonusViewAds
        int* total;
        void (*saveTotal)();
    };
    virtual Kind Item() const = 0;
    virtual void ShowTexts() = 0;
    void Update() override;

private:
    bool allowClick = false;
};

// Seconds from the earlier local time to the later one, by the calendar (negative when later is earlier).
long long SecondsBetween(const engine::LocalDateTime& earlier, const engine::LocalDateTime& later);

class CooldownKey : public CooldownBox {
    ENGINE_COMPONENT(CooldownKey)
public:
    static void Methods(engine::MethodTable<CooldownKey>& m);

protected:
    Kind Item() const override;
    void ShowTexts() override;
};

class CooldownSkis : public CooldownBox {
    ENGINE_COMPONENT(CooldownSkis)
public:
    static void Methods(engine::MethodTable<CooldownSkis>& m);

protected:
    Kind Item() const override;
    void ShowTexts() override;
};

}  // namespace trombel
