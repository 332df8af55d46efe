// The rival panel during a run: it counts down the points to the current mark and steps to the next
// rival (the list holds them best last) once the mark is passed.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/destroy_after_time.h"
#include "game/localization/all_languages.h"
#include "game/online/score_service.h"
#include "game/track/terrain_controller.h"

namespace trombel {
namespace {
constexpr float kEffectEvery = 0.2f;
constexpr float kEffectShown = 1;
constexpr float kLoadEvery = 0.2f;
}  // namespace

// Takes at most one step per call. The last entry of the three lists belongs to the current rival
// and the one before it to the next: with A, B, C, passing C makes B's score the mark and leaves
// A, B.
void TerrainController::AdvanceRivalLadder() {
    engine::Object* panel = Modules::panelHighScoreNow.get();
    if (!panel || !panel->ActiveSelf()) return;
    // A score equal to the mark already counts as passed.
    if (Modules::scorePlayer < Modules::totalScoreNow) {
        if (Modules::textHighScore)
            Modules::textHighScore->text =
                std::to_string(engine::RoundToInt(Modules::totalScoreNow - Modules::scorePlayer));
        return;
    }
    auto* avatar = panel->GetComponentInChild<engine::UiImage>("Avatar");
    auto* name = panel->GetComponentInChild<engine::UiText>("TextHighScore");
    const engine::Sprite picture = avatar ? avatar->sprite : engine::Sprite{};
    auto& scores = Modules::fbHighScore;
    auto& names = Modules::fbNameEnemy;
    auto& pictures = Modules::fbAvatarEnemy;
    if (scores.empty()) {
        CreateEffectAvatar(picture, AllLanguages::playHighScore[Modules::indexLanguage]);
        panel->SetActive(false);
        return;
    }
    // Made before the panel changes below, so the effect carries the name and picture of the rival
    // just passed.
    CreateEffectAvatar(picture, name ? name->text : std::string());
    if (scores.size() == 1) {
        panel->SetActive(false);
    } else {
        // The null icon stands in while the next rival's picture comes.
        if (avatar) avatar->sprite = Modules::iconAvatarNull;
        // Read before the lists are shortened. Names and pictures have their own size checks, as
        // either list may be shorter than the scores.
        if (name && names.size() >= 2) name->text = engine::ToUpperUtf8(names[names.size() - 2]);
        if (pictures.size() >= 2) LoadImage(pictures[pictures.size() - 2]);
        Modules::totalScoreNow = scores[scores.size() - 2];
    }
    // All three lists lose their last entry together, so that their ends keep describing the same
    // rival.
    scores.pop_back();
    if (!names.empty()) names.pop_back();
    if (!pictures.empty()) pictures.pop_back();
}

// A call within the interval is dropped, not delayed: after a load at 5.0, one at 5.1 does nothing
// and one at 5.3 starts. A stored time of zero lifts the limit.
void TerrainController::LoadImage(const std::string& url) {
    const float now = static_cast<float>(world().time().time);
    if (oldTimeLoad > 0 && now - oldTimeLoad < kLoadEvery) return;
    oldTimeLoad = now;
    StartTask(ScoreService::ShowRivalPicture(url));
}

void TerrainController::CreateEffectAvatar(const engine::Sprite& newSprite, const std::string& newName) {
    const float now = static_cast<float>(world().time().time);
    if (oldTimeEffect > 0 && now - oldTimeEffect < kEffectEvery) return;
    if (!effectAvatar || !containEffectAvatar) return;
    // Noted only after the checks above, so a call that shows nothing does not hold back the next
    // one.
    oldTimeEffect = now;
    engine::Object* copy = world().Instantiate(*effectAvatar, containEffectAvatar.get());
    // The copy sits at its container's origin, whatever pose the template had.
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalRotation(engine::Quat());
    if (auto* image = copy->GetComponentInChild<engine::UiImage>("Avatar")) image->sprite = newSprite;
    if (auto* text = copy->GetComponentInChild<engine::UiText>("TextHighScore")) text->text = newName;
    copy->SetActive(true);
    copy->AddComponent<DestroyAfterTime>()->DestroyAfter(kEffectShown);
}

}  // namespace trombel
