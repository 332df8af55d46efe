/*
 * Holds the parts of field reading that need no template: error reporting, reference resolution,
 * the check for unknown keys, and the number, colour and rotation readers. Failures go through
 * LoadContext::Fail, which throws, so code after a failed check does not run. ResolvePending must
 * wait until the file's roots are listed, because ResolvePath searches them.
 */
#include "engine/core/field_io.h"

#include <algorithm>
#include <charconv>

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace engine {

void LoadContext::Fail(const std::string& what) const {
    std::string message = file;
    if (!objectPath.empty()) message += ": " + objectPath;
    if (!where.empty()) message += ": " + where;
    throw LoadError(message + ": " + what);
}

Object* LoadContext::ResolvePath(const std::string& path) const {
    static constexpr std::string_view kTemplate = "template:";
    if (path.starts_with(kTemplate)) {
        Object* t = world ? world->Template(path.substr(kTemplate.size())) : nullptr;
        if (!t) Fail("no template \"" + path.substr(kTemplate.size()) + "\"");
        return t;
    }
    // For "Root/Child/Leaf" the first part is "Root" and Find receives "Child/Leaf". When several
    // roots share a name, a failed search in one moves on to the next.
    std::string_view rest(path);
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    for (Object* root : roots) {
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Object* o = root->Find(rest.substr(slash + 1))) return o;
    }
    Fail("no object \"" + path + "\" in this file");
}

void LoadContext::ResolvePending() {
    // Resolving may load templates that queue references of their own contexts, never of this one.
    for (size_t i = 0; i < pendingRefs.size(); ++i) pendingRefs[i]();
    pendingRefs.clear();
    where.clear();
    objectPath.clear();
}

// Must run after the field list was visited, since that visit fills seen. A field absent from the
// data is no error; only surplus keys are.
void FieldLoader::CheckUnknown(std::initializer_list<const char*> extra) const {
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        if (std::any_of(extra.begin(), extra.end(), [&](const char* e) { return key == e; })) continue;
        ctx.where = owner;
        ctx.Fail("unknown field \"" + key + "\"");
    }
}

namespace detail {

// out needs room for maxCount floats. Entries past the end of a shorter list are left untouched,
// so callers preset their defaults there.
void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        ctx.Fail("expected a list of " + std::to_string(minCount) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail("expected numbers");
        if (!NumberFits<float>(j[i])) ctx.Fail("the number " + j[i].dump() + " is out of range");
        out[i] = j[i].get<float>();
    }
}

// from_chars leaves the value alone when it fails, so empty or non-numeric text gives 0, and so
// does a number too large for an int.
int ParseIntArgument(std::string_view text) {
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

float ParseFloatArgument(std::string_view text) {
    float v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

}  // namespace detail

void FieldIO<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned value = 0;
        bool ok = s.size() == 7 || s.size() == 9;
        ok = ok && s[0] == '#';
        if (ok) ok = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16).ec == std::errc();
        if (!ok) ctx.Fail("expected #RRGGBB or #RRGGBBAA");
        // Six digits get an opaque alpha appended: "#FF8000" becomes 0xFF8000FF, which unpacks to
        // red 1, green 128/255, blue 0, alpha 1.
        if (s.size() == 7) value = (value << 8) | 0xFF;
        v = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
             (value & 0xFF) / 255.0f};
        return;
    }
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float c[4] = {1, 1, 1, 1};
    detail::ReadFloats(j, c, 3, 4, ctx);
    v = {c[0], c[1], c[2], c[3]};
}

void FieldIO<Quat>::Read(const Json& j, Quat& v, LoadContext& ctx) {
    float c[4] = {0, 0, 0, 1};
    detail::ReadFloats(j, c, 3, 4, ctx);
    // The list's length picks the meaning: three numbers are Euler degrees, four a quaternion,
    // normalised because typed values are rarely of exact unit length.
    v = j.size() == 3 ? Quat::Euler(c[0], c[1], c[2]) : Quat(c[0], c[1], c[2], c[3]).Normalized();
}

}  // namespace engine
