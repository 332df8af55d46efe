#pragma once
// Renders a sound recipe: voices (oscillator or noise, pitch sweep, vibrato, ADSR envelope, filters)
// placed in time, and note sequences that expand into voices. Noise comes from a fixed seed, so a
// recipe always renders the same samples.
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
    void AddSequence(const nlohmann::json& seq, std::vector<double>& mix) const;

    nlohmann::json recipe_;
    int rate_ = 22050;
};

// "A4" is 440 Hz; sharps as "C#5", flats as "Bb3".
double NoteFrequency(const std::string& note);

}  // namespace content
