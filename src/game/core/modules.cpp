#include "game/core/modules.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {
namespace {
constexpr float kDefaultFixedStep = 0.02f;
constexpr const char* kGuideFirstText = "Swipe left";

void Hide(engine::Object* o) {
    if (o) o->SetActive(false);
}

void DestroyChildren(engine::Object* parent) {
    if (!parent) return;
    for (engine::Object* child : parent->Children()) parent->world().Destroy(child);
}

void SetText(engine::Object* parent, std::string_view child, const std::string& text) {
    if (auto* t = parent ? parent->GetComponentInChild<engine::UiText>(child) : nullptr) t->text = text;
}

// The guide panel is shown when the run starts; here it only goes back to its first step.
void ResetGuide() {
    Modules::stepGuide = 0;
    engine::Object* panel = Modules::panelGameGuide.get();
    if (!panel) return;
    for (engine::Object* child : panel->Children()) child->SetActive(true);
    SetText(panel, "TextGuide", kGuideFirstText);
    if (engine::Object* arrow = panel->FindChild("ArrowGuide")) arrow->transform().SetLocalEulerAngles({0, 0, 0});
    engine::Object* icon = panel->FindChild("IconItemBuy");
    if (auto* image = icon ? icon->GetComponent<engine::UiImage>() : nullptr) image->SetEnabled(false);
}

// Every field's value as its declaration wrote it, taken once at start-up, so no initial value is written
// twice. Each field is put back by assignment, which keeps its storage (and every pointer to it) in place.
class InitialValues {
public:
    InitialValues() { Modules::Fields(*this); }
    void Group(Lifetime lifetime) { group_ = lifetime; }
    template <class F>
    void operator()(const char*, F& field) {
        restores_.push_back({group_, [&field, initial = field] { field = initial; }});
    }
    void Restore(Lifetime group) const {
        for (const auto& [lifetime, restore] : restores_)
            if (lifetime == group) restore();
    }

private:
    Lifetime group_ = Lifetime::profile;
    std::vector<std::pair<Lifetime, std::function<void()>>> restores_;
};

const InitialValues& Initial() {
    static const InitialValues values;
    return values;
}
// The declarations' initializers run before this one (they come first in this file), and the game's own
// code starts later, in main.
[[maybe_unused]] const InitialValues& kTakenAtStartUp = Initial();
}  // namespace

void Modules::Restore(Lifetime group) { Initial().Restore(group); }

void Modules::ResetProcessState() {
    for (Lifetime group : {Lifetime::profile, Lifetime::setting, Lifetime::tuning, Lifetime::run, Lifetime::session,
                           Lifetime::sceneReference})
        Restore(group);
}

void Modules::ResetGame() {
    Restore(Lifetime::run);
    ResetMissions();
    ResetChallenge();
    Hide(panelCrackGlass);
    RestartRivalLadder();
    // The guide too: the hide its last lesson schedules goes with the boost button that scheduled it.
    for (engine::Object* panel : {panelHighScoreNow.get(), panelViewEnemy.get(), panelBonus.get(),
                                  panelBGEffectBonus.get(), panelTextEffectBonus.get(),
                                  panelTextEffectWinLose.get(), parentResultOnline.get(), panelGameGuide.get()})
        Hide(panel);
    if (gameGuide == "YES") ResetGuide();
    DestroyChildren(containButtonBuy);
    DestroyChildren(containMesItems);
    if (textXPointPlay) textXPointPlay->text = engine::Cat("x", xPointPlayer);
    // The high pickups reset themselves by name, so the pool needs no knowledge of their type.
    if (poolOthers) poolOthers->SendMessage("ResetAllItems");
}

engine::Vec2 Modules::GetTimeItemUse(TypeItems codeItem) {
    engine::Vec2 range = timeUseSkis;
    int level = levelUpgradeSkis;
    switch (codeItem) {
        case TypeItems::sneaker: range = timeUsePower, level = levelUpgradePower; break;
        case TypeItems::magnet: range = timeUseMagnet, level = levelUpgradeMagnet; break;
        case TypeItems::jetpack: range = timeUseRocket, level = levelUpgradeRocket; break;
        case TypeItems::xpoint: range = timeUseXPoint, level = levelUpgradeXPoint; break;
        case TypeItems::hoverbike: range = timeUseCable, level = levelUpgradeCable; break;
        default: break;
    }
    float added = timeAddPerLevel * static_cast<float>(level);
    return {range.x + added, range.y + added};
}

int Modules::SecondsToTimePerFrame(float seconds) {
    engine::World* world = engine::World::Current();
    double step = world ? world->time().fixedDeltaTime : kDefaultFixedStep;
    // The step is a float (0.02 is a hair below 0.02): without the tolerance 3 s would cover 151 steps.
    return static_cast<int>(std::ceil(static_cast<double>(seconds) / step - 1e-4));
}

int Modules::IntParseFast(std::string_view value) {
    // Unsigned so that long or odd texts wrap around like 32-bit integers instead of overflowing.
    uint32_t result = 0;
    for (char c : value) result = result * 10u + static_cast<uint32_t>(c - '0');
    return static_cast<int32_t>(result);
}

engine::Object* Modules::GetChildObject(engine::Object* obj, std::string_view name) {
    if (!obj) return nullptr;
    return obj->FindDeep(name);
}

void Modules::SetLayer(engine::Object* parent, std::string_view layerName, bool includeChildren) {
    if (!parent) return;
    int layer = engine::Layers::NameToLayer(layerName);
    if (layer < 0) {
        engine::log::Warning(engine::Cat("no layer named ", layerName));
        return;
    }
    parent->layer = layer;
    if (!includeChildren) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) SetLayer(parent->Child(i), layerName, true);
}

void Modules::SetAllRenderer(engine::Object* tran, const std::vector<std::string>& nameStop, bool status) {
    if (!tran) return;
    if (auto* renderer = tran->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(status);
    for (engine::Object* child : tran->Children()) {
        if (std::find(nameStop.begin(), nameStop.end(), child->name) != nameStop.end()) continue;
        SetAllRenderer(child, nameStop, status);
    }
}

}  // namespace trombel
