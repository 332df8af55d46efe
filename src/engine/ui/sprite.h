#pragma once
// A picture for images, loaded from a PNG asset and shared by path. Data files name it by path,
// "sprites/coin.png", or with nine-slice borders in pixels,
// {"path": "sprites/panel.png", "border": [left, bottom, right, top]}; without them a picture's own
// "border" text chunk, as the sprite tool writes it, gives the borders.
#include <memory>
#include <string>

#include "engine/core/field_io.h"
#include "engine/core/field_pictures.h"
#include "engine/core/image.h"

namespace engine {

struct Sprite {
    std::string path;
    std::shared_ptr<const Image> image;
    Vec4 border;  // left, bottom, right, top, in pixels of the picture

    // The sprite at an asset path, cached; an empty sprite (and a log line) when it cannot be read.
    static Sprite Load(const std::string& path);
    // A sprite made in code (a downloaded avatar, a test picture).
    static Sprite FromImage(std::shared_ptr<const Image> image);
    explicit operator bool() const { return image && !image->Empty(); }
};

template <>
struct FieldIO<Sprite> : FieldIOAssign<Sprite> {
    static void Read(const Json& j, Sprite& v, LoadContext& ctx);
    static void Write(const Sprite& v, Json& j);
};

template <>
struct FieldPictures<Sprite> {
    static void Add(const Sprite& v, PictureSet& set) {
        if (v) set.images.push_back(v.image);
    }
};

}  // namespace engine
