#pragma once
// Turns every animation of a glTF 2.0 file (.gltf or .glb) into a clip of the same name. A channel's
// track path is the chain of node names from the scene's top node down to its target ("Hero/Body/Head").
// STEP and LINEAR samplers keep their interpolation; CUBICSPLINE is sampled linearly on its values.
// Weight (morph) channels are skipped. Translation and rotation keys are mirrored into the left-handed world
// as ModelLoader mirrors node placements, so a clip and the model it animates agree.
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace tinygltf {
class Model;
}

namespace engine {

class GltfClipReader {
public:
    // The clips of a file already read and checked (GltfFile).
    static std::vector<ClipPtr> Clips(const tinygltf::Model& model);
};

}  // namespace engine
