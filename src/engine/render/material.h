#pragma once
// How a surface looks. Materials are shared: template copies draw with the same one, so changing a
// shared material's colour changes every object that uses it (the backdrop city fades as one).
// In data files a material is written inline as an object, or as the name of a file
// assets/materials/NAME.json that every user of that name shares.
#include <memory>
#include <string>

#include "engine/core/field_io.h"
#include "engine/core/field_pictures.h"
#include "engine/core/image.h"

namespace engine {

struct Material {
    Color color;
    std::string texture;  // PNG asset path; empty: none
    bool lit = true;
    bool transparent = false;
    bool fog = true;
    // Dithered away as it comes close to the camera (the camera's nearFade), so things the camera passes
    // do not fill the screen or hide what it follows.
    bool fadeNear = false;
    float rotation = 0;  // sky materials: turn about the vertical axis, in degrees ("_Rotation")
    // A picture made in code (shadow blobs, render targets); used in place of the texture file when set.
    std::shared_ptr<const Image> image;
    // The same look with fadeNear set, made once by the first NearFade that needs it.
    std::shared_ptr<Material> nearFadeTwin;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("texture", texture);
        v("lit", lit);
        v("transparent", transparent);
        v("fog", fog);
        v("fadeNear", fadeNear);
        v("rotation", rotation);
    }

    // Unlit and blended: particles, shadow discs.
    static Material UnlitTransparent() {
        Material m;
        m.lit = false;
        m.transparent = true;
        return m;
    }
    // The shared material of assets/materials/NAME.json, loaded once; a plain white one when missing.
    static std::shared_ptr<Material> Named(const std::string& name);
};

using MaterialRef = std::shared_ptr<Material>;

template <>
struct FieldIO<MaterialRef> {
    static void Read(const Json& j, MaterialRef& v, LoadContext& ctx);
    static void Write(const MaterialRef& v, Json& j);
    static void Copy(const MaterialRef& from, MaterialRef& to, CopyContext&) { to = from; }
};

template <>
struct FieldPictures<MaterialRef> {
    static void Add(const MaterialRef& v, PictureSet& set) {
        if (!v) return;
        if (v->image) set.images.push_back(v->image);
        else if (!v->texture.empty()) set.files.push_back(v->texture);
    }
};

}  // namespace engine
