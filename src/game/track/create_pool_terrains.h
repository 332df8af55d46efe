#pragma once
// The pool of track pieces: one inactive copy of a piece template for every entry of every scene's code
// list, made once per program run, one copy per fixed tick so that the loading screen can show progress.
// The pool's object survives scene changes; the track only activates, moves and hides its copies.
#include <map>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace trombel {

class TerrainInformation;

// A scene's ordered piece codes.
struct ListCodeTerrain {
    std::vector<std::string> listTerrain;
    ListCodeTerrain() = default;
    explicit ListCodeTerrain(std::vector<std::string> codes) : listTerrain(std::move(codes)) {}
    template <class V>
    void Fields(V& v) {
        v("listTerrain", listTerrain);
    }
};

// A scene's pooled pieces, in the order of its codes.
struct ListUseTerrain {
    std::vector<engine::Ref<TerrainInformation>> listTerrain;
    ListUseTerrain() = default;
    explicit ListUseTerrain(std::vector<engine::Ref<TerrainInformation>> pieces) : listTerrain(std::move(pieces)) {}
};

class CreatePoolTerrains : public engine::Component {
    ENGINE_COMPONENT(CreatePoolTerrains)
public:
    // Piece templates; on a duplicate code the first in the list wins.
    std::vector<engine::Ref<engine::Object>> listTypeTerrain;
    // One per scene, in scene-index order.
    std::vector<ListCodeTerrain> listSceneTerrain;
    // Built: one per scene; position j of scene s is the copy made for code j of scene s.
    std::vector<ListUseTerrain> listUseTerrain;

    // The newest pool; it survives scene changes.
    static inline engine::Ref<CreatePoolTerrains> Instance;

    template <class V>
    void Fields(V& v) {
        v("listTypeTerrain", listTypeTerrain);
        v("listSceneTerrain", listSceneTerrain);
    }
    static void Methods(engine::MethodTable<CreatePoolTerrains>& m) { m("CallStart", &CreatePoolTerrains::CallStart); }

    void CallStart();
    // The completed fraction of the copies, 1 when done.
    float GetPercent() const;
    bool Complete() const { return mesStart && runTime >= totalObject; }
    // Makes every remaining copy now (demo scenes and tools that have no loading screen).
    void BuildNow();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    // Fails loudly, naming the code and the scene, when a code has no template.
    void IndexTemplates();
    void MakeNextCopy();

    std::map<std::string, engine::Object*, std::less<>> templateByCode;
    int totalObject = 0;
    int runTime = 0;
    bool mesStart = false;
    size_t indexI = 0, indexJ = 0;
    std::vector<engine::Ref<TerrainInformation>> listTerrainNow;
};

}  // namespace trombel
