/*
 * Loads pictures by path through one cache, so repeated loads share one image, and converts
 * sprites to and from data files. Borders come from the picture's own text unless the data gives
 * some; those change only the sprite being read, not the cached one.
 */
#include "engine/ui/sprite.h"

#include <map>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/image/png_codec.h"

namespace engine {

namespace {
// The content tools write a frame's borders into the picture as "left top right bottom".
Vec4 BorderOf(const std::vector<uint8_t>& png, const std::string& path) {
    std::optional<std::string> text = PngText(png, "border");
    if (!text) return {};
    std::istringstream in(*text);
    float left, top, right, bottom;
    // A missing number, a word or a negative value rejects the whole text, and the picture is used
    // without borders.
    if (!(in >> left >> top >> right >> bottom) || left < 0 || top < 0 || right < 0 || bottom < 0) {
        log::Warning(Cat("sprite ", path, ": unreadable border \"", *text, "\""));
        return {};
    }
    // Reordered for Vec4: the text "4 8 5 2" becomes left 4, bottom 2, right 5, top 8.
    return {left, bottom, right, top};
}
}  // namespace

Sprite Sprite::Load(const std::string& path) {
    static std::map<std::string, Sprite> cache;
    Sprite sprite;
    sprite.path = path;
    if (path.empty()) return sprite;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::vector<uint8_t> bytes;
    std::optional<Image> image = LoadPngAsset(path, &bytes);
    if (!image) {
        log::Warning(Cat("sprite ", path, " cannot be read"));
        // Not cached, so the next load of this path tries again and logs again.
        return sprite;
    }
    sprite.image = std::make_shared<const Image>(std::move(*image));
    sprite.border = BorderOf(bytes, path);
    return cache[path] = sprite;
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
    // Borders that are not zero are written out even when they came from the picture's text.
    if (v.border == Vec4{}) {
        j = v.path;
        return;
    }
    j = {{"path", v.path}, {"border", {v.border.x, v.border.y, v.border.z, v.border.w}}};
}

}  // namespace engine
