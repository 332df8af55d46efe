// Every sound of the game: effects on a small pool of players, and looping music on an object's player.
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"

namespace trombel {
namespace {
constexpr double kCoinSoundGap = 0.1;    // at most one coin sound this often
constexpr double kCoinPitchReset = 0.5;  // a pause this long starts the climb again

double GameTime() {
    engine::World* world = engine::World::Current();
    return world ? world->time().time : 0;
}

// The first pool player that is idle; the first one when every player is busy.
engine::AudioSource* FreePlayer() {
    engine::AudioSource* first = nullptr;
    for (auto& ref : Modules::audioSource) {
        engine::AudioSource* source = ref.get();
        if (!source) continue;
        if (!first) first = source;
        if (!source->IsPlaying()) return source;
    }
    return first;
}
}  // namespace

void Modules::PlayAudioClipFree(const engine::AudioClipRef& audio, bool typeCoin) {
    if (!audio || volumeAction < 1) return;
    double t = GameTime();
    if (typeCoin) {
        // A clock behind the last coin is a new world's: its first coin sounds and starts a new climb.
        if (t < oldTimePlayCoin || t < oldTime) oldTimePlayCoin = -1, oldTime = 0;
        if (oldTimePlayCoin >= 0 && t - oldTimePlayCoin < kCoinSoundGap) return;
        if (oldTime == 0 || t - oldTime >= kCoinPitchReset) {
            pitchCoin = minPitchCoin;
        } else {
            pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
        }
        oldTime = static_cast<float>(t);
    }
    engine::AudioSource* player = FreePlayer();
    if (!player) return;
    player->clip = audio;
    player->loop = false;
    player->pitch = typeCoin ? pitchCoin : 1.0f;
    if (typeCoin) oldTimePlayCoin = t;
    player->Play();
}

void Modules::PlayAudioClipLoop(const engine::AudioClipRef& audio, engine::Object* tran) {
    if (!tran) return;
    auto* player = tran->GetComponent<engine::AudioSource>();
    if (!player) {
        player = tran->AddComponent<engine::AudioSource>();
        player->playOnAwake = false;
    }
    player->clip = audio;
    player->volume = static_cast<float>(volumeBackground);
    player->loop = true;
    player->Play();
}

}  // namespace trombel
