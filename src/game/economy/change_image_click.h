#pragma once
// One entry of the character page's lists: touching it tells the page which code was touched and gives the
// entry its selected look. Its first child is the sale badge, its second the entry's model.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"

namespace trombel {

class ChangeImageClick : public engine::Component {
    ENGINE_COMPONENT(ChangeImageClick)
public:
    std::string codeObject;
    engine::Sprite spriteFrontButton;
    engine::Color colorFontButton{1, 0.8f, 0.3f, 1};
    engine::Sprite spriteOriginButton;
    engine::Color colorOriginButton = engine::Color::White();
    // Gets the touched code; the page sets it on the entries it makes.
    engine::Ref<engine::Object> target;

    template <class V>
    void Fields(V& v) {
        v("codeObject", codeObject);
        v("spriteFrontButton", spriteFrontButton);
        v("colorFontButton", colorFontButton);
        v("spriteOriginButton", spriteOriginButton);
        v("colorOriginButton", colorOriginButton);
        v("target", target);
    }
    static void Methods(engine::MethodTable<ChangeImageClick>& m);

    // Sends nameFunction with codeObject to the target, then shows the selected look.
    void ButtonClick(const std::string& nameFunction);
    void OpenImageFront();
    void CloseImageFront();

private:
    void ShowLook(const engine::Sprite& sprite, engine::Color color, const char* badgeLayer, bool turning);
};

}  // namespace trombel
