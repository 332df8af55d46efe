#pragma once
// glTF 2.0 files (.gltf, or binary .glb) read with tinygltf and checked before anyone indexes them: every
// index names an existing object, every accessor lies inside its view and every view inside its buffer,
// and the nodes form trees of bounded depth. A file that fails throws a LoadError naming the file, the
// object ("accessors[3]") and the field ("count"), so a modelling program's mistake never crashes the game.
#include <tiny_gltf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// The elements of a checked accessor, where they lie in their buffer.
struct GltfElements {
    const unsigned char* data = nullptr;  // the first element; null for an accessor with no view (all zero)
    size_t count = 0;
    size_t stride = 0;
    int componentType = 0;
    int components = 0;

    // Component c of element i; integer components read as normalised (0..1, or -1..1 when signed).
    float Float(size_t i, int c) const;
    // Element i of an index list.
    uint32_t Index(size_t i) const;
};

class GltfFile {
public:
    // Node trees deeper than this are refused: building them would recurse that deep.
    static constexpr int kMaxNodeDepth = 128;

    // name is how messages call the file ("models/hero.gltf").
    static tinygltf::Model Read(const std::filesystem::path& file, const std::string& name);
    // A file's bytes; buffers it names outside itself are refused, since there is no folder to look in.
    static tinygltf::Model Parse(std::span<const uint8_t> bytes, bool binary, const std::string& name);
    // Throws a LoadError at the first fault.
    static void Check(const tinygltf::Model& model, const std::string& name);
    // The elements of a checked model's accessor.
    static GltfElements Elements(const tinygltf::Model& model, int accessor);
};

}  // namespace engine
