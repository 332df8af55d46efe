/*
 * Rebuilds a reused piece from recorded positions. GetStart gathers the objects and their local
 * positions into parallel lists that the resets index together, so it must run before the first
 * Restart. Restart seeds the piece's random stream, then either resets everything at once or arms
 * Update to do it in portions. Both ways make that stream current through a Scope while the
 * displays start.
 */
#include "game/track/terrain_information.h"

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/track/layout_random.h"
#include "game/track/track_displays.h"

namespace trombel {
namespace {

constexpr int kEffectsReduced = 2;

void AddChildren(engine::Object* group, std::vector<engine::Ref<engine::Object>>& into) {
    if (!group) return;
    for (size_t i = 0; i < group->ChildCount(); ++i) into.emplace_back(group->Child(i));
}

}  // namespace

ENGINE_REGISTER_COMPONENT(TerrainInformation)

void TerrainInformation::CollectRows(engine::Object* rows, std::vector<engine::Ref<engine::Object>>& into) {
    if (!rows) return;
    for (size_t i = 0; i < rows->ChildCount(); ++i) AddChildren(rows->Child(i), into);
}

void TerrainInformation::GetStart() {
    listDisplays.clear();
    listInsteads.clear();
    AddChildren(containDisplays.get(), listDisplays);
    AddChildren(containInsteads.get(), listInsteads);
    CollectRows(coinDisplays.get(), listDisplays);
    CollectRows(coinInsteads.get(), listInsteads);
    for (auto& child : listObjectChilds) {
        if (!child) continue;
        if (HasDisplayController(*child))
            listDisplays.push_back(child);
        else
            AddChildren(child.get(), listDisplays);
    }
    listOriginPointDisplays.clear();
    listOriginPointInsteads.clear();
    for (auto& d : listDisplays) listOriginPointDisplays.push_back(d->transform().LocalPosition());
    for (auto& d : listInsteads) listOriginPointInsteads.push_back(d->transform().LocalPosition());
}

void TerrainInformation::ResetInstead(size_t i) {
    engine::Object* o = listInsteads[i].get();
    if (!o) return;
    o->transform().SetLocalPosition(listOriginPointInsteads[i]);
    o->SetActive(false);
}

void TerrainInformation::ResetDisplay(size_t i) {
    engine::Object* o = listDisplays[i].get();
    if (!o) return;
    // Shown, placed and started in one step: a display its start hides again never shows for a frame.
    o->SetActive(true);
    o->transform().SetLocalPosition(listOriginPointDisplays[i]);
    StartDisplay(*o);
}

void TerrainInformation::Restart(bool handleSafe) {
    if (objectTwoSide) objectTwoSide->SetActive(Modules::reducedEffect != kEffectsReduced);
    // Taken before the branch, so the seed depends on the order in which pieces are laid and not
    // on when a staged reset finishes.
    layoutRandom.Seed(LayoutRandom::NextPieceSeed());
    if (handleSafe) {
        runReset = 0;
        typeReset = 0;
        startReset = true;
        return;
    }
    startReset = false;
    LayoutRandom::Scope scope(layoutRandom);
    // Insteads go first: if a display picks its alternative while starting, a later ResetInstead
    // would hide it again.
    for (size_t i = 0; i < listInsteads.size(); ++i) ResetInstead(i);
    for (size_t i = 0; i < listDisplays.size(); ++i) ResetDisplay(i);
}

void TerrainInformation::Update() {
    if (!startReset || handelPerTime < 1) return;
    LayoutRandom::Scope scope(layoutRandom);
    // With 10 steps per frame, 4 insteads and 12 displays, the first update does the 4 insteads,
    // the switch and 5 displays; the second does the other 7 displays and the step that ends the
    // reset.
    for (int step = 0; step < handelPerTime; ++step) {
        if (typeReset == 0) {
            if (runReset < listInsteads.size()) {
                ResetInstead(runReset++);
            } else {
                typeReset = 1;  // the switch itself uses up a step
                runReset = 0;
            }
            continue;
        }
        if (runReset < listDisplays.size()) {
            ResetDisplay(runReset++);
            continue;
        }
        runReset = 0;
        typeReset = 0;
        startReset = false;
        return;
    }
}

}  // namespace trombel
