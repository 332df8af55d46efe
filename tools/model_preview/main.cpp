// model_preview: draws glTF models side by side into a PNG, for looking at them while authoring.
// Usage: model_preview OUT.png [--size W H] [--yaw DEG] [--pitch DEG] [--zoom F] [--spacing U]
//        MODEL [--clip NAME] [--time T] [--attach ITEM]... [MODEL ...]
// An attached item is placed by its placement table for the model's body code, as the game places it.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/png_file.h"
#include "model_preview/gltf_scene.h"
#include "model_preview/rasterizer.h"

using namespace content;

namespace {

struct Entry {
    std::unique_ptr<GltfScene> scene;
    std::string clip;
    double time = 0;
    std::vector<std::unique_ptr<GltfScene>> items;
};

Vec3 Triple(const nlohmann::json& a) { return {a.at(0).get<double>(), a.at(1).get<double>(), a.at(2).get<double>()}; }

void AttachItem(Entry& e, std::unique_ptr<GltfScene> item) {
    std::string body = e.scene->RootExtras().value("codeBody", std::string{});
    const auto& extras = item->RootExtras();
    if (!extras.contains("ItemAddHero")) throw std::runtime_error("item has no placement table");
    for (const auto& p : extras["ItemAddHero"]["setupItem"]) {
        if (p.at("codeBody") != body) continue;
        Mat4 local = Mat4::Trs(Triple(p.at("localPoint")), Quat::Euler(Triple(p.at("localAngle"))), Triple(p.at("localScale")));
        e.scene->Attach(item.get(), p.at("nameBoneAdd"), local);
        e.items.push_back(std::move(item));
        return;
    }
    throw std::runtime_error("item has no placement for body \"" + body + "\"");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: model_preview OUT.png [options] MODEL [--clip NAME] [--time T] [--attach ITEM]...\n";
        return 2;
    }
    try {
        std::string out = argv[1];
        int width = 800, height = 600;
        double yaw = 30, pitch = 15, zoom = 1, spacing = 1.3;
        std::vector<Entry> entries;
        for (int i = 2; i < argc; ++i) {
            std::string a = argv[i];
            auto next = [&]() -> std::string {
                if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
                return argv[++i];
            };
            if (a == "--size") width = std::stoi(next()), height = std::stoi(next());
            else if (a == "--yaw") yaw = std::stod(next());
            else if (a == "--pitch") pitch = std::stod(next());
            else if (a == "--zoom") zoom = std::stod(next());
            else if (a == "--spacing") spacing = std::stod(next());
            else if (a == "--clip" && !entries.empty()) entries.back().clip = next();
            else if (a == "--time" && !entries.empty()) entries.back().time = std::stod(next());
            else if (a == "--attach" && !entries.empty()) AttachItem(entries.back(), std::make_unique<GltfScene>(next()));
            else entries.push_back({std::make_unique<GltfScene>(a), "", 0, {}});
        }
        std::vector<Triangle> tris;
        for (size_t k = 0; k < entries.size(); ++k) {
            Entry& e = entries[k];
            if (!e.clip.empty()) e.scene->Pose(e.clip, e.time);
            double x = (double(k) - (entries.size() - 1) / 2.0) * spacing;
            // Seen from the front, the first model stands on the viewer's left.
            e.scene->Collect(Mat4::Trs({-x, 0, 0}, {}, {1, 1, 1}), tris);
        }
        WritePng(out, width, height, Rasterizer(width, height).Render(tris, yaw, pitch, zoom));
    } catch (const std::exception& ex) {
        std::cerr << "model_preview: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}
