#pragma once
// Reads a recipe. Recipes may carry "//" line comments, which are dropped before parsing.
#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace content {

// Throws std::runtime_error naming the file on a missing file or a parse error.
nlohmann::json ReadJsonFile(const std::filesystem::path& path);

// Reads a fixed-size numeric array, or returns the fallback when the key is absent.
template <size_t N>
std::array<double, N> ReadNumbers(const nlohmann::json& j, const char* key, std::array<double, N> fallback) {
    if (!j.contains(key)) return fallback;
    const auto& a = j.at(key);
    if (a.is_number()) {
        fallback.fill(a.get<double>());
        return fallback;
    }
    for (size_t i = 0; i < N && i < a.size(); ++i) fallback[i] = a[i].get<double>();
    return fallback;
}

}  // namespace content
