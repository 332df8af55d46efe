#pragma once
// Renders a sound recipe: voices (oscillator or noise, pitch sweep, vibrato, ADSR envelope, filters)
// placed in time, note sequences that expand into voices, and sections of patterns for long pieces. Noise comes from a
// fixed seed, so a recipe always renders the same samples.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

class Synth {
public:
    // Throws std::runtime_error or nlohmann::json::exception on a malformed recipe.
    explicit Synth(const nlohmann::json& recipe);
    int rate() const { return rate_; }
    // Mono samples in [-1, 1].
    std::vector<float> Render() const;

private:
    void AddVoice(const nlohmann::json& voice, double start, double freq, double length, std::vector<double>& mix) const;
    void AddSequence(const nlohmann::json& seq, double offset, int transpose, std::vector<double>& mix) const;
    double AddSections(std::vector<double>& mix) const;

    nlohmann::json recipe_;
    int rate_ = 22050;
};

// The mix's levels: every sound's loudest moment (root mean square over a short window) is brought to its
// recipe's "loudness" in dB below full scale, and no sample above the ceiling.
constexpr double kLoudnessWindow = 0.4;
constexpr double kDefaultLoudness = -16;
constexpr double kPeakCeiling = 0.89;  // -1 dB

// The root mean square of the loudest kLoudnessWindow seconds of `samples`, in full-scale units.
double LoudestWindow(const std::vector<double>& samples, int rate);

// "A4" is 440 Hz; sharps as "C#5", flats as "Bb3".
double NoteFrequency(const std::string& note);

}  // namespace content
