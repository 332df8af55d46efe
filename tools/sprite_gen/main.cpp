// sprite_gen: a sprite recipe (assets/sprites/*.json) to a PNG. Shapes paint in order. A nine-slice
// frame's "border" (left, top, right, bottom) is written into the PNG as the text chunk "border".
// Usage: sprite_gen RECIPE.json OUT.png
#include <iostream>

#include "common/json_file.h"
#include "common/png_file.h"
#include "sprite_gen/canvas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sprite_gen RECIPE.json OUT.png\n";
        return 2;
    }
    try {
        nlohmann::json recipe = content::ReadJsonFile(argv[1]);
        auto size = content::ReadNumbers<2>(recipe, "size", {128, 128});
        content::Canvas canvas{int(size[0]), int(size[1])};
        for (const auto& shape : recipe.value("shapes", nlohmann::json::array())) canvas.Paint(shape);
        std::vector<content::PngText> texts;
        if (recipe.contains("border")) {
            auto b = content::ReadNumbers<4>(recipe, "border", {0, 0, 0, 0});
            texts.push_back({"border", std::to_string(int(b[0])) + " " + std::to_string(int(b[1])) + " " +
                                           std::to_string(int(b[2])) + " " + std::to_string(int(b[3]))});
        }
        content::WritePng(argv[2], int(size[0]), int(size[1]), canvas.Rgba8(), texts);
    } catch (const std::exception& e) {
        std::cerr << "sprite_gen: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
