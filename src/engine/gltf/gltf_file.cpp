/*
 * Loads glTF models through tinygltf and refuses, with a LoadError, those whose indices, byte
 * ranges or node tree do not hold together. Read takes a file and Parse takes bytes; both test a
 * binary container's chunk lengths before tinygltf sees them, then pass the outcome to Finish,
 * which reports a failed parse or runs Checker over the model. GltfFile::Elements gives a view of
 * one accessor, whose Float and Index convert elements one at a time. Elements tests no index
 * itself, so it needs a model that has passed those checks.
 */
#include "engine/gltf/gltf_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>
#include <limits>

#include "engine/core/field_io.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Throws at the first broken rule. The order in Run matters, because later checks follow indices
// that earlier ones have shown to be in range: views before accessors, accessors before
// primitives, nodes before scenes. It keeps references to the model and the name, so both must
// outlive it.
class Checker {
public:
    Checker(const tinygltf::Model& model, const std::string& name) : m_(model), name_(name) {}

    void Run() {
        for (size_t i = 0; i < m_.bufferViews.size(); ++i) CheckView(i);
        for (size_t i = 0; i < m_.accessors.size(); ++i) CheckAccessor(i);
        // Unlike a node's transform fields, an empty colour list is refused here.
        for (size_t i = 0; i < m_.materials.size(); ++i)
            Finite(m_.materials[i].pbrMetallicRoughness.baseColorFactor, 4, Cat("materials[", i, "]"),
                   "pbrMetallicRoughness.baseColorFactor", false);
        for (size_t i = 0; i < m_.meshes.size(); ++i)
            for (size_t p = 0; p < m_.meshes[i].primitives.size(); ++p) CheckPrimitive(i, p);
        CheckNodes();
        for (size_t s = 0; s < m_.scenes.size(); ++s) CheckScene(s);
        if (m_.defaultScene < -1 || m_.defaultScene >= static_cast<int>(m_.scenes.size()))
            Fail("scene", "", Cat("names no scene (", m_.defaultScene, ")"));
        for (size_t a = 0; a < m_.animations.size(); ++a) CheckAnimation(a);
    }

private:
    // Never returns, so code after a test that calls it may rely on the tested rule.
    [[noreturn]] void Fail(const std::string& object, const std::string& field, const std::string& what) const {
        std::string message = Cat(name_, ": ", object);
        if (!field.empty()) message += ": " + field;
        throw LoadError(message + ": " + what);
    }

    // With optional, -1 passes as "not given"; other negative values fail. For a list of 3, 0 to 2
    // pass.
    template <class List>
    void Index(int index, const List& list, bool optional, const std::string& object, const std::string& field) const {
        if (optional && index == -1) return;
        if (index < 0 || index >= static_cast<int>(list.size()))
            Fail(object, field, Cat(index, " is not an index below ", list.size()));
    }

    void CheckView(size_t i) {
        const tinygltf::BufferView& v = m_.bufferViews[i];
        std::string object = Cat("bufferViews[", i, "]");
        Index(v.buffer, m_.buffers, false, object, "buffer");
        size_t size = m_.buffers[v.buffer].data.size();
        // The offset is tested first so that size - byteOffset cannot wrap. With 100 bytes and
        // offset 60, a length of 40 passes and 41 fails.
        if (v.byteOffset > size || v.byteLength > size - v.byteOffset)
            Fail(object, "byteLength", Cat(v.byteOffset, " + ", v.byteLength, " bytes overrun the buffer's ", size));
        if (v.byteStride > 252) Fail(object, "byteStride", Cat(v.byteStride, " is above 252"));
    }

    void CheckAccessor(size_t i) {
        const tinygltf::Accessor& a = m_.accessors[i];
        std::string object = Cat("accessors[", i, "]");
        // tinygltf gives -1 for a type it does not know, so both results are tested before they
        // are multiplied as unsigned numbers.
        int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        if (size <= 0) Fail(object, "componentType", Cat(a.componentType, " is no component type"));
        if (components <= 0) Fail(object, "type", "is no element type");
        Index(a.bufferView, m_.bufferViews, true, object, "bufferView");
        // Without a view or elements there are no bytes to test, and a count of 0 would make count
        // - 1 below wrap.
        if (a.bufferView < 0 || a.count == 0) return;
        const tinygltf::BufferView& view = m_.bufferViews[a.bufferView];
        size_t element = static_cast<size_t>(size) * components;
        size_t stride = view.byteStride ? view.byteStride : element;
        if (stride < element)
            Fail(object, "bufferView", Cat("its stride ", stride, " is below the element's ", element, " bytes"));
        // Written so that no product can wrap: the last element must end inside the view.
        bool fits = a.byteOffset <= view.byteLength && view.byteLength - a.byteOffset >= element &&
                    a.count - 1 <= (view.byteLength - a.byteOffset - element) / stride;
        // With a view of 100 bytes, offset 4, element 12 and stride 16, (100 - 4 - 12) / 16 gives
        // 5, so up to 6 elements fit; the sixth ends at 4 + 80 + 12 = 96.
        if (!fits)
            Fail(object, "count",
                 Cat(a.count, " elements of ", element, " bytes from offset ", a.byteOffset, " overrun the view's ",
                     view.byteLength));
    }

    // Tests the accessor indices first, since the count comparison and the walk over the index
    // values follow them.
    void CheckPrimitive(size_t mesh, size_t p) {
        const tinygltf::Primitive& prim = m_.meshes[mesh].primitives[p];
        std::string object = Cat("meshes[", mesh, "].primitives[", p, "]");
        Index(prim.material, m_.materials, true, object, "material");
        Index(prim.indices, m_.accessors, true, object, "indices");
        for (const auto& [semantic, accessor] : prim.attributes)
            Index(accessor, m_.accessors, false, object, "attributes." + semantic);
        auto position = prim.attributes.find("POSITION");
        // Without positions there is no vertex count to hold the other attributes or the indices
        // against.
        if (position == prim.attributes.end()) return;
        size_t vertices = m_.accessors[position->second].count;
        // Every attribute is read at each vertex, so each must hold as many elements as the positions.
        for (const auto& [semantic, accessor] : prim.attributes)
            if (m_.accessors[accessor].count != vertices)
                Fail(object, "attributes." + semantic,
                     Cat(m_.accessors[accessor].count, " elements, not the ", vertices, " of POSITION"));
        if (prim.indices < 0) return;
        const tinygltf::Accessor& indices = m_.accessors[prim.indices];
        bool unsignedType = indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                            indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                            indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        if (indices.type != TINYGLTF_TYPE_SCALAR || !unsignedType)
            Fail(object, "indices", "must be unsigned whole numbers, one per element");
        // The type test must come before this: Index gives 0 for other component types, which
        // would hide a wrong one. With 24 vertices the highest index that passes is 23.
        GltfElements list = GltfFile::Elements(m_, prim.indices);
        for (size_t i = 0; i < list.count; ++i)
            if (list.Index(i) >= vertices)
                Fail(object, "indices", Cat("index ", list.Index(i), " is past the ", vertices, " vertices"));
    }

    // allowed is the exact length wanted; an empty list, a field the file left out, passes only
    // with mayBeEmpty.
    void Finite(const std::vector<double>& values, size_t allowed, const std::string& object, const char* field,
                bool mayBeEmpty = true) const {
        if ((!mayBeEmpty || !values.empty()) && values.size() != allowed)
            Fail(object, field, Cat("needs ", allowed, " numbers"));
        // The engine keeps floats: a double beyond their range would not convert.
        for (double v : values)
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                Fail(object, field, "is not a finite number a float can hold");
    }

    // Proves that the nodes form trees of bounded depth. It first records each child's parent,
    // then walks down breadth first from the nodes without one. The walk uses a queue, not
    // recursion, so a deep file cannot exhaust the call stack before the depth test refuses it.
    void CheckNodes() {
        const size_t n = m_.nodes.size();
        std::vector<int> parent(n, -1);
        for (size_t i = 0; i < n; ++i) {
            const tinygltf::Node& node = m_.nodes[i];
            std::string object = Cat("nodes[", i, "]");
            Index(node.mesh, m_.meshes, true, object, "mesh");
            Finite(node.translation, 3, object, "translation");
            Finite(node.rotation, 4, object, "rotation");
            Finite(node.scale, 3, object, "scale");
            Finite(node.matrix, 16, object, "matrix");
            for (int child : node.children) {
                Index(child, m_.nodes, false, object, "children");
                // A node reached twice would be built twice, and a shared child can double a tree per level.
                if (parent[child] >= 0 || child == static_cast<int>(i))
                    Fail(Cat("nodes[", child, "]"), "", "is a child of more than one node, or of itself");
                parent[child] = static_cast<int>(i);
            }
        }
        // With one parent each, a node that no walk down from the top nodes reaches hangs in a loop.
        std::vector<int> depth(n, -1);
        std::deque<int> open;
        // Top nodes start at depth 0; the others keep -1 until the walk reaches them.
        for (size_t i = 0; i < n; ++i)
            if (parent[i] < 0) depth[i] = 0, open.push_back(static_cast<int>(i));
        while (!open.empty()) {
            int i = open.front();
            open.pop_front();
            for (int child : m_.nodes[i].children) {
                depth[child] = depth[i] + 1;
                if (depth[child] > GltfFile::kMaxNodeDepth)
                    Fail(Cat("nodes[", child, "]"), "", Cat("lies deeper than ", GltfFile::kMaxNodeDepth, " levels"));
                open.push_back(child);
            }
        }
        // If 0 and 1 are each other's child, both have a parent, so neither starts the walk and
        // both are still at -1.
        for (size_t i = 0; i < n; ++i)
            if (depth[i] < 0) Fail(Cat("nodes[", i, "]"), "children", "loop back to the node itself");
        parent_ = std::move(parent);
    }

    // Needs parent_ from CheckNodes. A child listed as a top node could be reached twice, from the
    // scene and from its parent.
    void CheckScene(size_t s) {
        std::string object = Cat("scenes[", s, "]");
        for (int node : m_.scenes[s].nodes) {
            Index(node, m_.nodes, false, object, "nodes");
            if (parent_[node] >= 0) Fail(object, "nodes", Cat("nodes[", node, "] is a child, not a top node"));
        }
    }

    void CheckAnimation(size_t a) {
        const tinygltf::Animation& anim = m_.animations[a];
        for (size_t s = 0; s < anim.samplers.size(); ++s) {
            std::string object = Cat("animations[", a, "].samplers[", s, "]");
            Index(anim.samplers[s].input, m_.accessors, false, object, "input");
            Index(anim.samplers[s].output, m_.accessors, false, object, "output");
        }
        for (size_t c = 0; c < anim.channels.size(); ++c) {
            std::string object = Cat("animations[", a, "].channels[", c, "]");
            // The sampler is an index into this animation's own list, not one of the model's; the
            // target node may be left out.
            Index(anim.channels[c].sampler, anim.samplers, false, object, "sampler");
            Index(anim.channels[c].target_node, m_.nodes, true, object, "target.node");
        }
    }

    const tinygltf::Model& m_;
    const std::string& name_;
    // Each node's parent, -1 for a top node.
    std::vector<int> parent_;
};

// Models are flat-coloured: pictures a file carries are not decoded, which also keeps a picture
// decoder's faults away from the model loader.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // True tells tinygltf the picture was dealt with; false would count as a failed load.
    return true;
}

// These four replace tinygltf's file access for Parse, so a model given as bytes cannot reach the
// disk.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
bool NoFileRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    // Appended, since the text may already hold earlier messages; Finish trims the last line end.
    if (error) *error += "no external file \"" + path + "\" in a file read from memory\n";
    return false;
}
bool NoFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Little-endian whatever the machine's own order: bytes 14 00 00 00 (hexadecimal) give 20. The
// caller makes sure that four bytes are there from at on.
uint32_t Word(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// The container's chunks must lie inside the bytes, headers included: tinygltf counts a BIN chunk's length
// without its eight-byte header and would read that far past the end.
void CheckContainer(std::span<const uint8_t> bytes, const std::string& name) {
    auto fail = [&](const char* what) { throw LoadError(Cat(name, ": ", what)); };
    // The size test comes first because the words read below, up to offset 16, need 20 bytes.
    if (bytes.size() < 20 || Word(bytes, 0) != 0x46546C67) fail("not a binary glTF file");
    if (Word(bytes, 8) > bytes.size()) fail("its length is past the end of the file");
    uint64_t length = Word(bytes, 8);
    // In 64 bits, as a 32-bit sum could wrap for a huge chunk length and pass. A JSON chunk of 100
    // bytes ends at 120.
    uint64_t end = 20ull + Word(bytes, 12);
    if (Word(bytes, 16) != 0x4E4F534A || end > length) fail("the JSON chunk is missing or past the end of the file");
    // The BIN chunk is optional.
    if (end == length) return;
    // end + 8 is tested first, so that the chunk's length word can be read. With end 120 and
    // length 200, a BIN chunk of up to 72 bytes fits.
    if (end + 8 > length || end + 8 + Word(bytes, end) > length) fail("the BIN chunk is past the end of the file");
}

// Both loaders end here, so a model leaves them only after Check.
tinygltf::Model Finish(tinygltf::Model model, bool ok, std::string error, const std::string& name) {
    if (!ok) {
        while (!error.empty() && error.back() == '\n') error.pop_back();
        throw LoadError(Cat(name, ": ", error.empty() ? "not a glTF file" : error));
    }
    GltfFile::Check(model, name);
    return model;
}

}  // namespace

// Gives 0 for a missing element or component. Whole numbers are scaled as normalized values,
// unsigned types to 0..1 and signed ones to -1..1; Index reads them unscaled.
float GltfElements::Float(size_t i, int c) const {
    if (!data || i >= count || c < 0 || c >= components) return 0;
    const unsigned char* p = data + i * stride;
    // Elements need not be aligned in their buffer, so each is copied out.
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p + c * 4, 4);
            return v;
        }
        // -128 / 127 is about -1.008, so the lowest value is raised to -1; shorts need the same
        // below.
        case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(static_cast<int8_t>(p[c]) / 127.0f, -1.0f);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c] / 255.0f;
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p + c * 2, 2);
            return std::max(v / 32767.0f, -1.0f);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p + c * 2, 2);
            return v / 65535.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p + c * 4, 4);
            // Divided as a double, because a float cannot hold 4294967295 exactly.
            return static_cast<float>(v / 4294967295.0);
        }
        default: return 0;
    }
}

// Reads the first component only. Types other than the three unsigned ones give 0, as does an
// element past the end.
uint32_t GltfElements::Index(size_t i) const {
    if (!data || i >= count) return 0;
    const unsigned char* p = data + i * stride;
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default: return 0;
    }
}

tinygltf::Model GltfFile::Read(const std::filesystem::path& file, const std::string& name) {
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(SkipImage, nullptr);
    // Extras (the generator's placement tables) are kept as the file wrote them, for the game to read.
    reader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    tinygltf::Model model;
    std::string error, warning;
    // Files without the exact extension ".glb" are parsed as JSON text by path. A .glb is read
    // into memory here instead, so that CheckContainer sees its bytes before tinygltf does.
    if (file.extension() != ".glb") {
        bool ok = reader.LoadASCIIFromFile(&model, &error, &warning, file.string());
        return Finish(std::move(model), ok, std::move(error), name);
    }
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw LoadError(Cat(name, ": cannot be read"));
    // tinygltf takes the length as an unsigned int, so the cast below would cut a larger one.
    if (size > UINT32_MAX) throw LoadError(Cat(name, ": larger than 4 GB"));
    std::vector<uint8_t> bytes(size);
    std::ifstream in(file, std::ios::binary);
    // Also fails when the file could not be opened or gives fewer bytes than file_size reported.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw LoadError(Cat(name, ": cannot be read"));
    CheckContainer(bytes, name);
    // The folder is the base for files the model names by relative path.
    bool ok = reader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()),
                                          file.parent_path().string());
    return Finish(std::move(model), ok, std::move(error), name);
}

tinygltf::Model GltfFile::Parse(std::span<const uint8_t> bytes, bool binary, const std::string& name) {
    if (bytes.size() > UINT32_MAX) throw LoadError(Cat(name, ": larger than 4 GB"));
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(SkipImage, nullptr);
    // Extras (the generator's placement tables) are kept as the file wrote them, for the game to read.
    reader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    // Must be set before loading, or tinygltf would use its own file access.
    reader.SetFsCallbacks({NoFileExists, SamePath, NoFileRead, NoFileWrite, nullptr});
    tinygltf::Model model;
    std::string error, warning;
    auto size = static_cast<unsigned>(bytes.size());
    if (binary) CheckContainer(bytes, name);
    bool ok = binary ? reader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), size, "")
                     : reader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                  size, "");
    return Finish(std::move(model), ok, std::move(error), name);
}

void GltfFile::Check(const tinygltf::Model& model, const std::string& name) { Checker(model, name).Run(); }

// Copies nothing: data points into the model's buffer, so the result holds only while the model
// lives and that buffer is unchanged.
GltfElements GltfFile::Elements(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& a = model.accessors[index];
    GltfElements e;
    e.count = a.count;
    e.componentType = a.componentType;
    e.components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    size_t element = static_cast<size_t>(size) * e.components;
    // There are no bytes to point at, so data is left as it was made; count is already filled in.
    if (a.bufferView < 0 || a.count == 0) return e;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    e.stride = view.byteStride ? view.byteStride : element;
    // Both offsets add up: a view at byte 100 and an accessor at 24 within it put the first
    // element at byte 124.
    e.data = model.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset;
    return e;
}

}  // namespace engine
