#pragma once
// Where a power-up model sits on each character: one placement per body code, on a named bone.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace trombel {

struct SetupItemBody {
    std::string codeBody;
    std::string nameBoneAdd;
    engine::Vec3 localPoint;
    engine::Vec3 localAngle;  // Euler degrees
    engine::Vec3 localScale = engine::Vec3::One();

    SetupItemBody() = default;
    SetupItemBody(std::string code, std::string bone, engine::Vec3 point, engine::Vec3 angle, engine::Vec3 scale)
        : codeBody(std::move(code)), nameBoneAdd(std::move(bone)), localPoint(point), localAngle(angle),
          localScale(scale) {}
    template <class V>
    void Fields(V& v) {
        v("codeBody", codeBody);
        v("nameBoneAdd", nameBoneAdd);
        v("localPoint", localPoint);
        v("localAngle", localAngle);
        v("localScale", localScale);
    }
};

class ItemAddHero : public engine::Component {
    ENGINE_COMPONENT(ItemAddHero)
public:
    std::vector<SetupItemBody> setupItem;
    // A generated model whose root node carries the table in its extras; read when setupItem is empty.
    std::string setupFromModel;

    template <class V>
    void Fields(V& v) {
        v("setupItem", setupItem);
        v("setupFromModel", setupFromModel);
    }

    // The placement for a body code, or none.
    const SetupItemBody* Find(const std::string& codeBody);

private:
    void LoadFromModel();
};

}  // namespace trombel
