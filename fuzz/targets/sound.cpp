// WAV and Ogg sounds through libsndfile.
#include "engine/audio/audio_clip.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    engine::AudioClip::Decode("sounds/fuzz.wav", trombel::fuzz::Bytes(data, size));
    return 0;
}
