#pragma once
// A menu button that the distribution channel shows or hides: rewards, orders, more games, privacy,
// customer service, quit, the age rating and the language switch.
#include "engine/core/field_io.h"
#include "engine/core/reflect.h"

namespace trombel {

class ButtonMgr : public engine::Component {
    ENGINE_COMPONENT(ButtonMgr)
public:
    enum class BTN { REWARD = 0, ORDER = 1, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7 };

    BTN name = BTN::EXIT;

    // The age pictures: this folder followed by the decimal age.
    static constexpr const char* kAgeSprites = "My/Textrues/";

    template <class V>
    void Fields(V& v) {
        v("name", name);
    }
    static void Methods(engine::MethodTable<ButtonMgr>& m);

    void clickReward();
    void clickMoreGame();
    void clickYinsi();
    void clickExit();
    // Switches the two-language builds between Chinese and English.
    void changeLang();

protected:
    void Awake() override;

private:
    bool Shown(const std::string& channel) const;
    void ShowAge();
};

}  // namespace trombel

template <>
struct engine::EnumNames<trombel::ButtonMgr::BTN> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"REWARD", "ORDER", "MOREGAME", "YINSI", "KEFU", "EXIT", "AGE", "LANG"};
};
