// Malformed glTF files, each of which once crashed the model loader (an overrun, a null reference, a stack
// overflow), fail with a message naming the file, the object and the field.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/field_io.h"
#include "engine/gltf/gltf_file.h"
#include "support/glb_file.h"

namespace {

using Json = nlohmann::json;

// Packs each three bytes into 24 bits and emits them as four 6-bit digits, highest first. With n
// bytes left, n + 1 digits are real and the rest are padding: the single byte 0x4D becomes "TQ==".
// The 40-byte buffer is 13 full groups and one byte, so 56 characters ending in "==".
std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        uint32_t v = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        for (int k = 3; k >= 0; --k) out += 3 - k <= static_cast<int>(left) ? kAlphabet[(v >> (6 * k)) & 63] : '=';
    }
    return out;
}

// One red triangle on a child node: three float positions (36 bytes), then three byte indices.
Json Triangle() {
    float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // 36 bytes of positions and 3 of indices, plus one unused byte that rounds the buffer up to a
    // multiple of four.
    std::vector<uint8_t> bytes(40, 0);
    std::memcpy(bytes.data(), positions, sizeof positions);
    bytes[36] = 0, bytes[37] = 1, bytes[38] = 2;
    return Json::parse(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Body", "children": [1]}, {"name": "Head", "mesh": 0, "translation": [1, 2, 3]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
      "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
      "buffers": [{"byteLength": 40, "uri": "data:application/octet-stream;base64,)" +
                       Base64(bytes) + R"("}],
      "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 3}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                     "min": [0, 0, 0], "max": [1, 1, 0]},
                    {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"}]})");
}

// The name passed here is the prefix that the error checks look for. The loader gets a view of the
// text, not a copy, so the text has to last for the call.
tinygltf::Model Parse(const std::string& text, bool binary = false) {
    return engine::GltfFile::Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, binary,
                                   "models/bad.gltf");
}

TEST(GltfFile, AWellFormedFileReadsWithItsElementsInPlace) {
    tinygltf::Model model = Parse(Triangle().dump());
    engine::GltfElements positions = engine::GltfFile::Elements(model, 0);
    ASSERT_EQ(positions.count, 3u);
    EXPECT_EQ(positions.Float(2, 1), 1.0f);
    // Element 3 is one past the last of the three vertices.
    EXPECT_EQ(positions.Float(3, 0), 0.0f);  // past the end reads nothing
    EXPECT_EQ(engine::GltfFile::Elements(model, 1).Index(2), 2u);
}

TEST(GltfFile, MalformedFilesFailWithTheFileTheObjectAndTheField) {
    struct Case {
        const char* expected;
        std::function<void(Json&)> damage;
    };
    // Hangs a single line of nodes below node 1. New node i lands at index i + 2 and names i + 3
    // as its child, and the last one loses its link because nothing follows it. With a length of
    // 200 the nodes run up to 201; counting node 0 as level 0, nodes[129] is the first below level
    // 128.
    auto chain = [](Json& m, int length) {
        for (int i = 0; i < length; ++i) m["nodes"].push_back({{"name", "N"}, {"children", {i + 3}}});
        m["nodes"][1]["children"] = {2};
        m["nodes"].back().erase("children");
    };
    // Each entry damages one thing in an otherwise valid triangle, so the error can only be about
    // that. The expected text need not be the whole message, only what follows the file's name.
    const Case cases[] = {
        {"accessors[0]: count: 4 elements of 12 bytes from offset 0 overrun the view's 36",
         [](Json& m) { m["accessors"][0]["count"] = 4; }},
        {"accessors[0]: count: 3 elements of 12 bytes from offset 4 overrun",
         [](Json& m) { m["accessors"][0]["byteOffset"] = 4; }},
        {"accessors[0]: count", [](Json& m) { m["accessors"][0]["count"] = 0x4000000000000000ull; }},
        {"bufferViews[1]: byteLength: 36 + 8 bytes overrun the buffer's 40",
         [](Json& m) { m["bufferViews"][1]["byteLength"] = 8; }},
        {"bufferViews[0]: buffer: 3 is not an index below 1", [](Json& m) { m["bufferViews"][0]["buffer"] = 3; }},
        {"accessor[1] invalid bufferView", [](Json& m) { m["accessors"][1]["bufferView"] = 9; }},
        {"accessors[0]: bufferView: its stride 4 is below the element's 12 bytes",
         [](Json& m) { m["bufferViews"][0]["byteStride"] = 4; }},
        {"meshes[0].primitives[0]: attributes.POSITION: 5 is not an index below 2",
         [](Json& m) { m["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 5; }},
        {"meshes[0].primitives[0]: attributes.COLOR_0: 2 elements, not the 3 of POSITION",
         [](Json& m) {
             // The new accessor gets index 2. Its two elements take 24 of the view's 36 bytes, so
             // it is valid by itself and only disagrees with the three positions.
             m["accessors"].push_back({{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}});
             m["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 2;
         }},
        {"meshes[0].primitives[0]: indices: must be unsigned whole numbers",
         [](Json& m) { m["meshes"][0]["primitives"][0]["indices"] = 0; }},
        {"meshes[0].primitives[0]: indices: index 200 is past the 3 vertices",
         [](Json& m) {
             // The replacement keeps the declared 40 bytes, so the sizes still agree and only the
             // first index, 200, is wrong.
             std::vector<uint8_t> bytes(40, 0);
             bytes[36] = 200;
             m["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(bytes);
         }},
        {"meshes[0].primitives[0]: material: 4 is not an index below 1",
         [](Json& m) { m["meshes"][0]["primitives"][0]["material"] = 4; }},
        {"nodes[1]: mesh: 2 is not an index below 1", [](Json& m) { m["nodes"][1]["mesh"] = 2; }},
        {"nodes[0]: children: 7 is not an index below 2", [](Json& m) { m["nodes"][0]["children"] = {7}; }},
        {"nodes[1]: translation: is not a finite number a float can hold",
         [](Json& m) {
             // Finite as a double, but far above the largest float, about 3.4e38.
             m["nodes"][1]["translation"] = {1e300, 0, 0};
         }},
        {"nodes[1]: rotation: needs 4 numbers",
         [](Json& m) {
             m["nodes"][1]["rotation"] = {0, 0, 1};
         }},
        {"nodes[0]: children: loop back to the node itself", [](Json& m) { m["nodes"][1]["children"] = {0}; }},
        {"nodes[1]: is a child of more than one node, or of itself",
         [](Json& m) {
             // Node 0 already has node 1 as its child, so the added node is a second parent.
             m["nodes"].push_back({{"name", "Twin"}, {"children", {1}}});
         }},
        {"nodes[1]: is a child of more than one node, or of itself", [](Json& m) { m["nodes"][1]["children"] = {1}; }},
        {"nodes[2]: children: loop back to the node itself",
         [](Json& m) {
             // Nodes 2 and 3 name each other. Each has exactly one parent, so the rule on shared
             // children does not catch them, and no scene reaches them, so a walk from the scene's
             // top nodes would miss the loop.
             m["nodes"].push_back({{"name", "A"}, {"children", {3}}});
             m["nodes"].push_back({{"name", "B"}, {"children", {2}}});
         }},
        {"nodes[129]: lies deeper than 128 levels", [&](Json& m) { chain(m, 200); }},
        {"scenes[0]: nodes: 6 is not an index below 2", [](Json& m) { m["scenes"][0]["nodes"] = {6}; }},
        {"scenes[0]: nodes: nodes[1] is a child, not a top node", [](Json& m) { m["scenes"][0]["nodes"] = {1}; }},
        {"scene: names no scene (3)", [](Json& m) { m["scene"] = 3; }},
        {"animations[0].channels[0]: sampler: 2 is not an index below 1",
         [](Json& m) {
             // Both accessors named by the sampler exist, which leaves the channel's sampler index
             // as the bad reference.
             m["animations"] = Json::parse(R"([{"samplers": [{"input": 1, "output": 0}],
                 "channels": [{"sampler": 2, "target": {"node": 1, "path": "translation"}}]}])");
         }},
        {"animations[0].samplers[0]: output: 8 is not an index below 2",
         [](Json& m) {
             // Here the channel's sampler is valid, and the fault is one step further on, in the
             // accessor that the sampler names.
             m["animations"] = Json::parse(R"([{"samplers": [{"input": 1, "output": 8}],
                 "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}])");
         }},
    };
    for (const Case& c : cases) {
        Json model = Triangle();
        c.damage(model);
        try {
            Parse(model.dump());
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("models/bad.gltf: ") + c.expected), std::string::npos)
                << e.what();
        }
    }
}

TEST(GltfFile, BytesThatAreNoGltfFailAsLoadErrors) {
    std::string glb = "glTF";
    // The length of 20 is given because the text holds zero bytes, at which a plain C string would
    // end. The header claims 65535 bytes and the JSON chunk 8, but the file has 24 bytes in all
    // and 4 in that chunk.
    glb += std::string("\x02\0\0\0\xff\xff\0\0\x08\0\0\0JSON{}  ", 20);
    for (auto [text, binary] : {std::pair<std::string, bool>{"", false},
                                {"[1, 2]", false},
                                {"{\"asset\": 5}", false},
                                {glb, true},
                                {"glTF", true}}) {
        EXPECT_THROW(Parse(text, binary), engine::LoadError) << text;
    }
}

// The triangle as the model generator writes it: the JSON, then the buffer as it is.
std::string TriangleGlb() {
    Json model = Triangle();
    // A first buffer without a URI takes its bytes from the BIN chunk, so the data must be laid
    // out just as the views expect: indices from byte 36, the first of them already zero.
    model["buffers"][0].erase("uri");
    std::string bin(40, '\0');
    float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::memcpy(bin.data(), positions, sizeof positions);
    bin[37] = 1, bin[38] = 2;
    return trombel::test::Glb(model.dump(), bin);
}

TEST(GltfFile, ABinaryFileReadsAsItsText) {
    tinygltf::Model model = Parse(TriangleGlb(), true);
    EXPECT_EQ(engine::GltfFile::Elements(model, 0).Float(2, 1), 1.0f);
    EXPECT_EQ(engine::GltfFile::Elements(model, 1).Index(2), 2u);
    EXPECT_EQ(model.nodes[1].name, "Head");
}

// The BIN chunk's length without its header once let the reader run eight bytes past the file.
TEST(GltfFile, BinaryChunksThatOverrunTheFileFail) {
    const std::string glb = TriangleGlb();
    // The file header takes 12 bytes and the JSON chunk's header 8. The word at offset 12 is the
    // JSON's length, so this is the offset of the BIN chunk's own length word.
    const size_t binAt = 20 + trombel::test::GlbWord(glb, 12);
    // Overwrites one 32-bit word, low byte first as the format stores it, in a copy of the intact
    // file: 36 becomes 24 00 00 00 in hex.
    auto patched = [&](size_t at, uint32_t v) {
        std::string bytes = glb;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
        return bytes;
    };
    struct Case {
        std::string bytes;
        const char* expected;
    };
    // The first length counts the chunk's 8-byte header too, giving 48 for 40 bytes of data. The
    // value 0xfffffff0 is meant for sums that wrap: 20 + 0xfffffff0 is 4 in 32 bits, which would
    // look as if it fitted.
    const Case cases[] = {
        {patched(binAt, static_cast<uint32_t>(glb.size() - binAt)), "the BIN chunk is past the end"},
        {patched(binAt, 0xfffffff0u), "the BIN chunk is past the end"},
        {patched(12, 0xfffffff0u), "the JSON chunk is missing or past the end"},
        {patched(8, static_cast<uint32_t>(glb.size() + 4)), "its length is past the end"},
        {patched(binAt, 36), "byteLength"},  // a buffer longer than its chunk
    };
    for (const Case& c : cases) {
        try {
            Parse(c.bytes, true);
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(GltfFile, AFileReadFromMemoryNamesNoOtherFile) {
    Json model = Triangle();
    // This file exists on an ordinary Linux system, so "File not found" shows that the URI was not
    // looked up on disk.
    model["buffers"][0]["uri"] = "/etc/passwd";
    try {
        Parse(model.dump());
        ADD_FAILURE() << "an outside file was read";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("File not found : /etc/passwd"), std::string::npos) << e.what();
    }
}

}  // namespace
