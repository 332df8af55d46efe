/*
 * Fills the rival lists in Modules that make up the ladder: CallStart empties them and posts the
 * score, then PostScoreWorld polls statusPost and asks for the country list once it is set. The
 * answer is filtered against Modules::totalScore and the player's own row, and what remains goes
 * into three lists that share one index. Modules::RestartRivalLadder is the way in for code that
 * holds no loader.
 */
#include "game/pursuit/load_list_enemy.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/online/score_service.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(LoadListEnemy)

namespace {
constexpr float kCheckPostEvery = 1;

// Accepts one whole decimal int and nothing else: "120" gives 120, while "", "12a", "+5" and a
// number too big for int give nothing, as the parse must succeed and stop exactly at the text's
// end.
std::optional<int> DecimalInteger(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
// A total of 1199.6 is compared as 1200, since a row's score is a whole number; a player without a
// picture link is matched against kNull.
bool IsOwnRow(const ScoreLine& line, int score) {
    const std::string avatar = Modules::fbLinkAvatar.empty() ? ScoreService::kNull : Modules::fbLinkAvatar;
    return line.name == Modules::fbName && line.avatar == avatar && score == engine::RoundToInt(Modules::totalScore);
}
}  // namespace

void LoadListEnemy::Methods(engine::MethodTable<LoadListEnemy>& m) {
    m("CallStart", &LoadListEnemy::CallStart);
    m("PostScoreWorld", &LoadListEnemy::PostScoreWorld);
}

void LoadListEnemy::CallStart() {
    Modules::fbNameEnemy.clear();
    Modules::fbAvatarEnemy.clear();
    Modules::fbHighScore.clear();
    // A list still on its way for the last run would land in this run's ladder.
    StopAllTasks();
    // PostScoreWorld re-arms itself by name, so a leftover check would run beside the new one.
    CancelInvoke("PostScoreWorld");
    if (Modules::countryEnemy != 1) return;
    StartTask(ScoreService::PostScore(statusPost));
    Invoke("PostScoreWorld", 0);
}

void LoadListEnemy::PostScoreWorld() {
    if (!statusPost) {
        Invoke("PostScoreWorld", kCheckPostEvery);
        return;
    }
    StartTask(ScoreService::FetchList(
        ScoreService::Url(Modules::linkGetCountry), ScoreService::CountryListFields(),
        [](std::optional<std::vector<ScoreLine>> lines) {
            if (!lines) return;
            // The country's list holds the player's own row too, as it was just posted; no rival, that.
            bool ownRowSeen = false;
            for (const ScoreLine& line : *lines) {
                std::optional<int> score = DecimalInteger(line.score);
                // Rivals added before the bad row stay in the ladder; only the rest is dropped.
                if (!score) {
                    engine::log::Info("rival list: a score that is no number ends the list");
                    return;
                }
                if (*score < Modules::totalScore) continue;
                if (!ownRowSeen && IsOwnRow(line, *score)) {
                    ownRowSeen = true;
                    continue;
                }
                Modules::fbNameEnemy.push_back(line.name);
                Modules::fbHighScore.push_back(static_cast<float>(*score));
                Modules::fbAvatarEnemy.push_back(line.avatar);
            }
        }));
}

// The reset before every run restarts the ladder through the loader present in the scene.
void Modules::RestartRivalLadder() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    if (auto* loader = world->FindComponent<LoadListEnemy>()) loader->CallStart();
}

}  // namespace trombel
