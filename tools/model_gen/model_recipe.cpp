/*
 * Turns recipe JSON into flat ModelSpecs. Expand has Resolve load a recipe and fold it over its
 * chain of bases, then calls Build for the recipe itself and for each variant merged over it. All
 * inheritance is settled on the JSON by MergeRecipe, so Build sees one complete recipe and only
 * has to fill defaults, mirror parts, add the glyph and check names. Bad recipes end in an
 * exception rather than a partial model.
 */
#include "model_gen/model_recipe.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "common/json_file.h"

namespace content {
namespace {

Vec3 ToVec(const std::array<double, 3>& a) { return {a[0], a[1], a[2]}; }

// ArmL becomes ArmR, while Horn becomes HornMirror. Only a capital L at the very end counts.
std::string MirrorName(const std::string& name) {
    if (!name.empty() && name.back() == 'L') return name.substr(0, name.size() - 1) + "R";
    return name + "Mirror";
}

// Palettes hold names for colours; a part names a palette entry or gives "#rrggbb".
Rgba ResolveColor(const nlohmann::json& palette, const std::string& text) {
    if (!text.empty() && text[0] == '#') return ParseHexColor(text);
    // The entry found goes straight to the hex parser, so a palette entry can't name another
    // entry.
    if (!palette.contains(text)) throw std::runtime_error("colour \"" + text + "\" is not in the palette");
    return ParseHexColor(palette.at(text).get<std::string>());
}

// A picture drawn in cells ('#' filled, anything else empty), rows from the top, seen from -z: every run
// of filled cells in a row becomes one box, so a letter costs a handful of parts.
void AddGlyph(const nlohmann::json& g, const nlohmann::json& palette, ModelSpec& spec, std::set<std::string>& names) {
    const auto rows = g.at("rows").get<std::vector<std::string>>();
    const double cell = g.value("cell", 0.2), depth = g.value("depth", 0.2);
    const Vec3 at = ToVec(ReadNumbers<3>(g, "at", {0, 0, 0}));
    const Rgba color = ResolveColor(palette, g.value("color", std::string("#ff00ff")));
    size_t columns = 0;
    // The widest row sets the centring, so shorter rows act as if padded with empty cells on the
    // right.
    for (const std::string& row : rows) columns = std::max(columns, row.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        for (size_t c = 0; c < row.size();) {
            if (row[c] != '#') {
                ++c;
                continue;
            }
            // The run covers cells c up to but not including end.
            size_t end = c;
            while (end < row.size() && row[end] == '#') ++end;
            PartSpec part;
            part.name = "Glyph" + std::to_string(r) + "_" + std::to_string(c);
            part.shape = "box";
            part.size = {cell * double(end - c), cell, depth};
            // Centres the picture on `at`. In a row of four 0.2 cells with the first two and the
            // last filled, the first box is 0.4 wide at x = 0.2 * (1 - 2) = -0.2, the second 0.2
            // wide at 0.2 * (3.5 - 2) = 0.3. Rows count downwards, so r is subtracted for y.
            part.pos = {at.x + cell * ((c + end) / 2.0 - columns / 2.0), at.y + cell * (rows.size() / 2.0 - r - 0.5),
                        at.z};
            part.color = color;
            if (!names.insert(part.name).second) throw std::runtime_error("part \"" + part.name + "\" twice");
            spec.parts.push_back(part);
            c = end;
        }
    }
}

// Patches parts with a known name in place and appends the others, so the base order holds. Within
// a part, an array such as pos is replaced whole and a null drops the field back to its default.
// Removing a name the base doesn't have does nothing.
nlohmann::json MergeParts(nlohmann::json base, const nlohmann::json& overlay) {
    for (const auto& part : overlay) {
        std::string name = part.at("name");
        auto it = std::find_if(base.begin(), base.end(), [&](const auto& p) { return p.at("name") == name; });
        if (part.value("remove", false)) {
            if (it != base.end()) base.erase(it);
            continue;
        }
        if (it == base.end()) base.push_back(part);
        else it->merge_patch(part);
    }
    return base;
}

}  // namespace

// Used both for a recipe over its base and for a variant over its recipe. Keys without a rule of
// their own, such as clips, are replaced whole, so an overlay that wants the base's clips too must
// list them again.
nlohmann::json MergeRecipe(nlohmann::json base, const nlohmann::json& overlay) {
    for (const auto& [key, value] : overlay.items()) {
        if (value.is_null()) base.erase(key);  // a null drops what the base recipe set
        else if (key == "parts") base["parts"] = MergeParts(base.value("parts", nlohmann::json::array()), value);
        else if ((key == "palette" || key == "extras" || key == "variants" || key == "glyph") && base.contains(key))
            base[key].merge_patch(value);
        else base[key] = value;
    }
    return base;
}

nlohmann::json ModelRecipe::Resolve(const std::string& name, int depth) {
    // The depth starts at 0, so a chain may go through eight bases; a cycle of extends would
    // otherwise recurse without end.
    if (depth > 8) throw std::runtime_error("recipe \"" + name + "\" extends itself");
    nlohmann::json recipe = ReadJsonFile(dir_ / (name + ".json"));
    if (!recipe.contains("extends")) return recipe;
    nlohmann::json base = Resolve(recipe.at("extends").get<std::string>(), depth + 1);
    // Being abstract isn't inherited: a recipe extending an abstract base is built unless it says
    // abstract itself.
    base.erase("abstract");
    recipe.erase("extends");
    return MergeRecipe(base, recipe);
}

std::vector<ModelSpec> ModelRecipe::Expand(const std::string& name) {
    nlohmann::json recipe = Resolve(name, 0);
    std::vector<ModelSpec> out;
    nlohmann::json variants = recipe.value("variants", nlohmann::json::object());
    // Taken out before the merges below, so that the recipe each variant is laid over holds no
    // variants.
    recipe.erase("variants");
    // An abstract recipe yields no variants either; they reach the recipes that extend it through
    // Resolve.
    if (recipe.value("abstract", false)) return out;
    out.push_back(Build(name, recipe));
    for (const auto& [key, overlay] : variants.items())
        out.push_back(Build(name + "_" + key, MergeRecipe(recipe, overlay)));
    return out;
}

ModelSpec ModelRecipe::Build(const std::string& name, const nlohmann::json& recipe) const {
    ModelSpec spec;
    spec.name = name;
    const nlohmann::json palette = recipe.value("palette", nlohmann::json::object());
    spec.clipSets = recipe.value("clips", std::vector<std::string>{});
    spec.restPoseClip = recipe.value("pose", std::string{});
    spec.extras = recipe.value("extras", nlohmann::json::object());
    if (recipe.contains("placements")) {
        const auto& p = recipe.at("placements");
        nlohmann::json list = nlohmann::json::array();
        for (const auto& code : p.at("codes")) {
            // One entry per body code, starting from the shared placement. An override replaces
            // just the fields it names: with only a point given, the bone, angle and scale stay
            // shared.
            nlohmann::json entry = {{"codeBody", code},
                                    {"nameBoneAdd", p.at("bone")},
                                    {"localPoint", p.value("point", nlohmann::json::array({0, 0, 0}))},
                                    {"localAngle", p.value("angle", nlohmann::json::array({0, 0, 0}))},
                                    {"localScale", p.value("scale", nlohmann::json::array({1, 1, 1}))}};
            const auto overrides = p.value("overrides", nlohmann::json::object());
            if (overrides.contains(code.get<std::string>())) {
                const auto& o = overrides.at(code.get<std::string>());
                for (auto [from, to] : {std::pair{"bone", "nameBoneAdd"}, {"point", "localPoint"},
                                        {"angle", "localAngle"}, {"scale", "localScale"}})
                    if (o.contains(from)) entry[to] = o.at(from);
            }
            list.push_back(entry);
        }
        // Replaces any ItemAddHero the recipe's own extras held.
        spec.extras["ItemAddHero"] = {{"setupItem", list}};
    }

    // Names to mirror are gathered first because a child may be listed before its parent, and the
    // parent's name must be known when the child is copied.
    std::set<std::string> names, mirrored;
    for (const auto& j : recipe.value("parts", nlohmann::json::array()))
        if (j.value("mirror", false)) mirrored.insert(j.at("name").get<std::string>());
    for (const auto& j : recipe.value("parts", nlohmann::json::array())) {
        PartSpec part;
        part.name = j.at("name");
        part.parent = j.value("parent", std::string{});
        part.shape = j.value("shape", std::string("bone"));
        part.pos = ToVec(ReadNumbers<3>(j, "pos", {0, 0, 0}));
        part.rot = ToVec(ReadNumbers<3>(j, "rot", {0, 0, 0}));
        part.size = ToVec(ReadNumbers<3>(j, "size", {1, 1, 1}));
        part.at = ToVec(ReadNumbers<3>(j, "at", {0, 0, 0}));
        part.scale = ToVec(ReadNumbers<3>(j, "scale", {1, 1, 1}));
        part.taper = ReadNumbers<2>(j, "taper", {1, 1});
        part.segments = j.value("segments", 8);
        // Bones have no mesh, so a colour missing from the palette doesn't stop them. A shape with
        // no colour gets magenta.
        if (part.shape != "bone") part.color = ResolveColor(palette, j.value("color", std::string("#ff00ff")));
        // Names must be unique, copies and glyph boxes included, because parents and rest poses
        // are looked up by name.
        if (!names.insert(part.name).second) throw std::runtime_error("part \"" + part.name + "\" twice");
        spec.parts.push_back(part);
        if (!mirrored.count(part.name)) continue;
        PartSpec copy = part;
        copy.name = MirrorName(part.name);
        // Under a mirrored parent the copy hangs from that parent's copy; otherwise both sides
        // share one parent.
        if (mirrored.count(part.parent)) copy.parent = MirrorName(part.parent);
        copy.pos.x = -copy.pos.x;
        copy.at.x = -copy.at.x;
        // Reflection in x keeps turns about x and reverses those about y and z: position (0.3, 1,
        // 0) with rotation (10, 20, 5) becomes (-0.3, 1, 0) with (10, -20, -5). Size and taper are
        // even about the centre and stay.
        copy.rot = {copy.rot.x, -copy.rot.y, -copy.rot.z};
        if (!names.insert(copy.name).second) throw std::runtime_error("part \"" + copy.name + "\" twice");
        spec.parts.push_back(copy);
    }
    if (recipe.contains("glyph")) AddGlyph(recipe.at("glyph"), palette, spec, names);
    // Checked last, so a parent may come later in the list or be a mirrored copy or a glyph box.
    for (const auto& part : spec.parts)
        if (!part.parent.empty() && !names.count(part.parent))
            throw std::runtime_error(name + ": part \"" + part.name + "\" has unknown parent \"" + part.parent + "\"");
    return spec;
}

}  // namespace content
