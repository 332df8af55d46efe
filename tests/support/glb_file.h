#pragma once
// Binary glTF for tests: the JSON of a generated model, and a container built around test data.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace trombel::test {

inline uint32_t GlbWord(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// The JSON chunk of a .glb file; null (and a failure) when the file is not one.
inline nlohmann::json GlbJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0 || 20 + GlbWord(bytes, 12) > bytes.size()) {
        ADD_FAILURE() << path << " is no binary glTF file";
        return nullptr;
    }
    return nlohmann::json::parse(bytes.substr(20, GlbWord(bytes, 12)));
}

inline void PutGlbWord(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A .glb of a JSON text and a buffer, each padded to four bytes as the format wants.
inline std::string Glb(std::string json, std::string bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string out = "glTF";
    PutGlbWord(out, 2);
    PutGlbWord(out, static_cast<uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    PutGlbWord(out, static_cast<uint32_t>(json.size()));
    out += "JSON" + json;
    if (bin.empty()) return out;
    PutGlbWord(out, static_cast<uint32_t>(bin.size()));
    out += std::string("BIN\0", 4) + bin;
    return out;
}

}  // namespace trombel::test
