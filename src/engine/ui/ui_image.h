#pragma once
// A sprite (or a plain colour without one) drawn into the rectangle: whole, nine-sliced by the sprite's
// borders, or filled part way (horizontal, vertical or radial), as progress bars and timers need.
#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

enum class ImageType { simple, sliced, filled };
// fillOrigin: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial90 0 bottom left, 1 top left,
// 2 top right, 3 bottom right; radial180 and radial360 0 bottom, 1 left (360: right), 2 top, 3 right (360: left).
enum class FillMethod { horizontal, vertical, radial90, radial180, radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"simple", "sliced", "filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"horizontal", "vertical", "radial90", "radial180", "radial360"};
};

class UiImage : public UiGraphic {
    ENGINE_COMPONENT(UiImage)
public:
    Sprite sprite;
    ImageType type = ImageType::simple;
    FillMethod fillMethod = FillMethod::radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    template <class V>
    void Fields(V& v) {
        UiGraphic::Fields(v);
        v("sprite", sprite);
        v("imageType", type);  // "type" names the component itself in data files
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
    }

    void Draw(UiDrawContext& ctx) override;

private:
    void DrawSliced(UiDrawContext& ctx, Color c);
    void DrawRadial(UiDrawContext& ctx, Color c, float fill);
};

}  // namespace engine
