#pragma once
// The pictures a component's fields hold (sprites, materials' textures, lists and records of them),
// gathered through its field list, so a renderer can upload them before they first show. A field type
// that holds a picture says so with a FieldPictures specialisation beside its FieldIO.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_io.h"
#include "engine/core/image.h"

namespace engine {

struct PictureSet {
    std::vector<std::shared_ptr<const Image>> images;
    std::vector<std::string> files;  // PNG asset paths
};

template <class F>
struct FieldPictures {
    static void Add(const F&, PictureSet&) {}
};

struct PictureCollector {
    PictureSet& set;
    template <class F>
    void operator()(const char*, F& field) {
        FieldPictures<F>::Add(field, set);
    }
};

template <class F>
struct FieldPictures<std::vector<F>> {
    static void Add(const std::vector<F>& list, PictureSet& set) {
        for (const F& item : list) FieldPictures<F>::Add(item, set);
    }
};

template <FieldRecord T>
struct FieldPictures<T> {
    static void Add(const T& record, PictureSet& set) {
        PictureCollector collector{set};
        VisitFields(const_cast<T&>(record), collector);
    }
};

}  // namespace engine
