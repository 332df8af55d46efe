/*
 * Reads a JSON file that may contain // comments by removing them before the text is parsed. A
 * file that cannot be opened and malformed JSON both end in a std::runtime_error that carries the
 * path.
 */
#include "common/json_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

static std::string StripComments(const std::string& text) {
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            out += c;
            // The escaped character is copied together with its backslash, so an escaped quote
            // does not end the string.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            // The newline is put back so that parse errors still point at the right line of the
            // file.
            out += '\n';
            continue;
        }
        out += c;
    }
    return out;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return nlohmann::json::parse(StripComments(ss.str()));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

}  // namespace content
