#pragma once
// Writes a model as binary glTF 2.0 (.glb: the JSON, then the buffer as it is, with no base64 to decode):
// a root node carrying the recipe's extras, a node per part (named as the recipe names it), a mesh per
// shaped part and the clips.
// Recipes are in the game's frame; the file is standard right-handed glTF, so any glTF model can stand in
// for a generated one. The root's extras (placements) stay in the game's frame: the game reads them as is.
#include <filesystem>
#include <string>
#include <vector>

#include "model_gen/clip_builder.h"
#include "model_gen/mesh_builder.h"
#include "model_gen/model_recipe.h"

namespace content {

class GltfWriter {
public:
    // Writes only when the bytes differ from the file already there, so unchanged models keep their dates.
    static void Write(const std::filesystem::path& path, const ModelSpec& model, const std::vector<NodeRest>& rest,
                      const std::vector<Clip>& clips);
};

}  // namespace content
