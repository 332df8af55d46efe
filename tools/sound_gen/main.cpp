// sound_gen: a sound recipe (assets/sounds/*.json) to a 16-bit mono PCM WAV file.
// Usage: sound_gen RECIPE.json OUT.wav
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

#include "common/json_file.h"
#include "sound_gen/synth.h"

namespace {

// WAV fields are little-endian; shifting writes the low byte first whatever the host's byte order.
void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}
void Put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff));
    out.put(char(v >> 8));
}

void WriteWav(const char* path, const std::vector<float>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error(std::string("cannot write ") + path);
    uint32_t bytes = uint32_t(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make the 36.
    out.write("RIFF", 4), Put32(out, 36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), Put32(out, 16), Put16(out, 1), Put16(out, 1), Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate * 2)), Put16(out, 2), Put16(out, 16);
    out.write("data", 4), Put32(out, bytes);
    // Samples must already lie in [-1, 1] to fit 16 bits; -1 becomes -32767, stored as bytes 01
    // 80.
    for (float s : samples) Put16(out, uint16_t(int16_t(std::lrint(s * 32767.0f))));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sound_gen RECIPE.json OUT.wav\n";
        return 2;
    }
    try {
        content::Synth synth(content::ReadJsonFile(argv[1]));
        // Render finishes before WriteWav opens the file, so a recipe that fails to render leaves
        // an existing output untouched.
        WriteWav(argv[2], synth.Render(), synth.rate());
    } catch (const std::exception& e) {
        std::cerr << "sound_gen: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
