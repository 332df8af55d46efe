#include "engine/ui/sprite.h"

#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/image/png_codec.h"

namespace engine {

Sprite Sprite::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    Sprite sprite;
    sprite.path = path;
    if (path.empty()) return sprite;
    if (auto it = cache.find(path); it != cache.end()) {
        sprite.image = it->second;
        return sprite;
    }
    std::optional<Image> image = LoadPngAsset(path);
    if (!image) {
        log::Warning(Cat("sprite ", path, " cannot be read"));
        return sprite;
    }
    sprite.image = cache[path] = std::make_shared<const Image>(std::move(*image));
    return sprite;
}

Sprite Sprite::FromImage(std::shared_ptr<const Image> image) {
    Sprite sprite;
    sprite.image = std::move(image);
    return sprite;
}

void FieldIO<Sprite>::Read(const Json& j, Sprite& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (j.is_string()) {
        v = Sprite::Load(j.get<std::string>());
        return;
    }
    if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) ctx.Fail("expected a sprite path");
    v = Sprite::Load(j["path"].get<std::string>());
    if (j.contains("border")) FieldIO<Vec4>::Read(j["border"], v.border, ctx);
}

void FieldIO<Sprite>::Write(const Sprite& v, Json& j) {
    if (v.border == Vec4{}) {
        j = v.path;
        return;
    }
    j = {{"path", v.path}, {"border", {v.border.x, v.border.y, v.border.z, v.border.w}}};
}

}  // namespace engine
