// icon_gen: the program's icon recipe (assets/icons/*.json, shapes as for sprites in a square of "size"
// units) to the hicolor theme's pictures: OUT/hicolor/NxN/apps/NAME.png for each size the launchers ask
// for, and OUT/hicolor/scalable/apps/NAME.svg.
// Usage: icon_gen RECIPE.json OUT NAME
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/json_file.h"
#include "common/png_file.h"
#include "icon_gen/svg_writer.h"
#include "sprite_gen/canvas.h"

namespace {
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: icon_gen RECIPE.json OUT NAME\n";
        return 2;
    }
    try {
        nlohmann::json recipe = content::ReadJsonFile(argv[1]);
        double units = recipe.value("size", 512.0);
        const auto shapes = recipe.value("shapes", nlohmann::json::array());
        std::filesystem::path out = std::filesystem::path(argv[2]) / "hicolor";
        std::string name = argv[3];
        for (int size : kSizes) {
            content::Canvas canvas{size, size, size / units};
            for (const auto& shape : shapes) canvas.Paint(shape);
            std::filesystem::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
            std::filesystem::create_directories(dir);
            content::WritePng((dir / (name + ".png")).string(), size, size, canvas.Rgba8(), {});
        }
        std::filesystem::path scalable = out / "scalable" / "apps";
        std::filesystem::create_directories(scalable);
        std::ofstream(scalable / (name + ".svg")) << content::ShapesToSvg(shapes, units, units);
    } catch (const std::exception& e) {
        std::cerr << "icon_gen: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
