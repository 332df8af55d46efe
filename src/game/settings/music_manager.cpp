/*
 * Keeps the scene in step with the stored switch: setMusic only writes the store, and Update reads
 * it back each frame to set the volume and the button looks. Awake stores 1 when no value exists
 * yet.
 */
#include "game/settings/music_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/object.h"
#include "engine/store/key_value_store.h"

namespace trombel {
namespace {
constexpr const char* kMusicKey = "music";
}  // namespace

ENGINE_REGISTER_COMPONENT(MusicManager)

void MusicManager::Methods(engine::MethodTable<MusicManager>& m) { m("setMusic", &MusicManager::setMusic); }

void MusicManager::Awake() {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    if (store.HasKey(kMusicKey)) return;
    store.SetInt(kMusicKey, 1);
    store.Flush();
}

void MusicManager::setMusic(int num) {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    store.SetInt(kMusicKey, num);
    store.Flush();
}

void MusicManager::Update() {
    int music = engine::KeyValueStore::Default().GetInt(kMusicKey, -1);
    // Other numbers, and the -1 of a missing value, leave volume and buttons alone.
    if (music != 0 && music != 1) return;
    engine::AudioListener::SetVolume(static_cast<float>(music));
    if (music_on) music_on->SetActive(music == 1);
    if (music_off) music_off->SetActive(music == 0);
}

}  // namespace trombel
