#include "game/core/modules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/button_item_buy.h"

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
}  // namespace

void Modules::ResetGame() {
    statusGame = StatusGame::menu;
    startBonusRoad = false;
    speedGame = 0.78f;
    speedAddMoreUse = 1;
    coinPlayer = 0;
    scorePlayer = 0;
    xPointPlayer = 1;
    numberXpoint = 1;
    useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus = false;
    allowUseHoverbike = true;
    distanceEnemy = 1;
    timeSaveMe = 0;
    pitchCoin = 0.95f;
    oldTime = 0;
    showScorePlay = false;
    runGameOverEffect = false;
    getPointFirst = false;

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
    startViewOnline = false;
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

void Modules::SetAllowHoverbike(bool valueSet) {
    if (valueSet == allowUseHoverbike) return;
    allowUseHoverbike = valueSet;
    if (!containButtonBuy) return;
    for (engine::Object* button : containButtonBuy->Children()) {
        auto* item = button->GetComponent<ButtonItemBuy>();
        if (!item || item->codeItem != "headStart") continue;
        engine::Object* lock = button->FindChild("IconLock");
        if (!lock) continue;
        if (auto* image = lock->GetComponent<engine::UiImage>()) image->SetEnabled(!valueSet);
        for (engine::Object* part : lock->Children()) part->SetActive(!valueSet);
    }
}

}  // namespace trombel
