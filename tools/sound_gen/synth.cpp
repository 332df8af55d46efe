#include "sound_gen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace content {
namespace {

constexpr double kTau = 6.283185307179586;

// RBJ biquad; one per filter stage of a voice.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad Make(const std::string& kind, double freq, double q, int rate) {
        double w = kTau * std::min(freq, rate * 0.45) / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        double a0 = 1 + alpha;
        Biquad f;
        if (kind == "lowpass") f.b0 = (1 - c) / 2, f.b1 = 1 - c, f.b2 = (1 - c) / 2;
        else if (kind == "highpass") f.b0 = (1 + c) / 2, f.b1 = -(1 + c), f.b2 = (1 + c) / 2;
        else if (kind == "bandpass") f.b0 = alpha, f.b1 = 0, f.b2 = -alpha;
        else throw std::runtime_error("unknown filter \"" + kind + "\"");
        f.b0 /= a0, f.b1 /= a0, f.b2 /= a0;
        f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
        return f;
    }
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The band-limited step correction: subtracting it at each jump of a square or saw removes most of the
// harmonics above half the sample rate, which would otherwise fold back as inharmonic whine.
double PolyBlep(double p, double dp) {
    if (p < dp) {
        double t = p / dp;
        return t + t - t * t - 1;
    }
    if (p > 1 - dp) {
        double t = (p - 1) / dp;
        return t * t + t + t + 1;
    }
    return 0;
}

double Oscillator(const std::string& wave, double phase, double dp, double duty, uint32_t& noise) {
    double p = phase - std::floor(phase);
    if (wave == "sine") return std::sin(kTau * p);
    if (wave == "square") {
        double q = p + 1 - duty;
        q -= std::floor(q);
        return (p < duty ? 1 : -1) + PolyBlep(p, dp) - PolyBlep(q, dp);
    }
    if (wave == "saw") return 2 * p - 1 - PolyBlep(p, dp);
    if (wave == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    if (wave == "noise") {
        noise = noise * 1664525u + 1013904223u;
        return double(noise >> 8) / double(1u << 23) - 1;
    }
    throw std::runtime_error("unknown wave \"" + wave + "\"");
}

}  // namespace

double NoteFrequency(const std::string& note) {
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw std::runtime_error("bad note \"" + note + "\"");
    int semis = offsets[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') semis++, i++;
    else if (note[i] == 'b') semis--, i++;
    int octave = std::stoi(note.substr(i));
    return 440.0 * std::pow(2.0, (semis + (octave - 4) * 12 - 9) / 12.0);
}

Synth::Synth(const nlohmann::json& recipe) : recipe_(recipe), rate_(recipe.value("rate", 22050)) {
    if (rate_ != 22050 && rate_ != 44100) throw std::runtime_error("rate must be 22050 or 44100");
}

void Synth::AddVoice(const nlohmann::json& v, double start, double freq, double length, std::vector<double>& mix) const {
    std::string wave = v.value("wave", std::string("sine"));
    double freqEnd = v.value("freqEnd", freq), gain = v.value("gain", 0.5), duty = v.value("duty", 0.5);
    double attack = v.value("attack", 0.005), decay = v.value("decay", 0.05), sustain = v.value("sustain", 0.7);
    double release = v.value("release", 0.05);
    double vibRate = 0, vibDepth = 0;
    if (v.contains("vibrato")) vibRate = v["vibrato"].at(0), vibDepth = v["vibrato"].at(1);
    std::vector<Biquad> filters;
    for (const auto& [kind, key] : {std::pair{"lowpass", "lowpass"}, {"highpass", "highpass"}})
        if (v.contains(key)) filters.push_back(Biquad::Make(kind, v[key].get<double>(), 0.707, rate_));
    std::vector<std::vector<Biquad>> bands;
    for (const auto& b : v.value("formants", nlohmann::json::array()))
        bands.push_back({Biquad::Make("bandpass", b.at(0).get<double>(), b.at(1).get<double>(), rate_)});
    uint32_t noise = v.value("seed", 1u);
    double phase = 0, total = length + release;
    size_t first = size_t(start * rate_), count = size_t(total * rate_);
    if (mix.size() < first + count) mix.resize(first + count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / rate_;
        double u = std::min(1.0, t / std::max(length, 1e-6));
        double f = freq * std::pow(freqEnd / freq, u) * std::pow(2.0, vibDepth / 12 * std::sin(kTau * vibRate * t));
        double dp = std::min(f / rate_, 0.5);
        phase += dp;
        double env = t < attack ? t / attack
                     : t < attack + decay ? 1 - (1 - sustain) * (t - attack) / decay
                     : t < length ? sustain
                                  : sustain * std::max(0.0, 1 - (t - length) / std::max(release, 1e-6));
        double s = Oscillator(wave, phase, dp, duty, noise);
        for (auto& flt : filters) s = flt.Run(s);
        if (!bands.empty()) {
            double sum = 0;
            for (auto& b : bands) sum += b[0].Run(s);
            s = sum;
        }
        mix[first + i] += s * env * gain;
    }
}

// Notes are tokens like "C5", "-" to hold the previous note one more step, "." for a rest; "x" plays the
// voice's own pitch (drums), which a section's transposition leaves alone.
void Synth::AddSequence(const nlohmann::json& seq, double offset, int transpose, std::vector<double>& mix) const {
    double step = 60.0 / seq.value("bpm", 120.0) * seq.value("step", 0.25);
    double start = offset + seq.value("start", 0.0);
    int repeat = seq.value("repeat", 1);
    std::vector<std::string> tokens;
    std::istringstream in(seq.at("notes").get<std::string>());
    for (std::string t; in >> t;) tokens.push_back(t);
    double gate = seq.value("gate", 0.8), shift = std::pow(2.0, transpose / 12.0);
    for (int r = 0; r < repeat; ++r)
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i] == "-" || tokens[i] == ".") continue;
            size_t held = 1;
            while (i + held < tokens.size() && tokens[i + held] == "-") ++held;
            double t = start + (double(r) * tokens.size() + i) * step;
            double freq = tokens[i] == "x" ? seq.at("voice").value("freq", 100.0) : NoteFrequency(tokens[i]) * shift;
            AddVoice(seq.at("voice"), t, freq, step * held * gate, mix);
        }
}

// A long piece is its patterns played one after another, each section transposed and with some of the
// pattern's parts left out, so it changes as it goes instead of repeating one loop. Returns its length.
double Synth::AddSections(std::vector<double>& mix) const {
    const auto& patterns = recipe_.at("patterns");
    double at = 0;
    for (const auto& section : recipe_.at("sections")) {
        const auto& pattern = patterns.at(section.at("pattern").get<std::string>());
        auto drop = section.value("drop", std::vector<std::string>{});
        for (const auto& seq : pattern.at("sequences")) {
            std::string part = seq.value("part", std::string());
            if (std::find(drop.begin(), drop.end(), part) != drop.end()) continue;
            AddSequence(seq, at, section.value("transpose", 0), mix);
        }
        at += pattern.at("length").get<double>();
    }
    return at;
}

std::vector<float> Synth::Render() const {
    std::vector<double> mix;
    for (const auto& v : recipe_.value("voices", nlohmann::json::array()))
        AddVoice(v, v.value("start", 0.0), v.value("freq", 440.0), v.value("length", 0.2), mix);
    for (const auto& s : recipe_.value("sequences", nlohmann::json::array())) AddSequence(s, 0, 0, mix);
    double sections = recipe_.contains("sections") ? AddSections(mix) : 0;
    // A loop is cut to its exact length so it repeats in time; tails past the end fold back to the start.
    if (recipe_.contains("loop")) {
        double length = recipe_["loop"].is_boolean() ? sections : recipe_["loop"].get<double>();
        if (length <= 0) throw std::runtime_error("a loop needs a length");
        size_t n = size_t(length * rate_);
        for (size_t i = n; i < mix.size(); ++i) mix[i % n] += mix[i];
        mix.resize(n, 0.0);
    } else if (recipe_.contains("length")) {
        mix.resize(size_t(recipe_["length"].get<double>() * rate_), 0.0);
    }
    // Every sound is levelled to the same loudness, so the mix is set here and not by each player's volume;
    // the peak ceiling wins where a sharp click would otherwise clip.
    double loud = std::max(LoudestWindow(mix, rate_), 1e-9), peak = 1e-9;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    double target = std::pow(10.0, recipe_.value("loudness", kDefaultLoudness) / 20);
    double gain = std::min(target / loud, kPeakCeiling / peak);
    std::vector<float> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = float(std::clamp(mix[i] * gain, -1.0, 1.0));
    // Short fades keep clicks off the ends of one-shot sounds.
    if (!recipe_.contains("loop"))
        for (size_t i = 0; i < std::min<size_t>(64, out.size()); ++i) out[out.size() - 1 - i] *= float(i) / 64;
    return out;
}

double LoudestWindow(const std::vector<double>& samples, int rate) {
    size_t window = std::max<size_t>(1, size_t(kLoudnessWindow * rate));
    if (samples.size() <= window) window = std::max<size_t>(1, samples.size());
    double sum = 0, best = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
        if (i >= window) sum -= samples[i - window] * samples[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / double(window));
}

}  // namespace content
