// The asset generator's sound synthesis: float signals, seeded noise, filters, envelopes and
// the few instruments the game's sounds are made of. Everything is deterministic.
#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// A signal of `channels` interleaved channels, values nominally in -1..1.
struct Track {
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;

    Track(int rate, int channels, double seconds);
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / rate; }
    // Adds `v` at `frame`, spread over the channels by `pan` (-1 left, 0 centre, 1 right);
    // nothing outside the track.
    void Add(std::size_t frame, float v, double pan = 0);
};

// White noise in -1..1 from a seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    float Next();
    // A uniform value in 0..1.
    double Unit();

private:
    std::uint32_t m_state;
};

// Two-pole filters after the well-known cookbook formulas.
class Biquad {
public:
    static Biquad LowPass(double hz, double q, int rate);
    static Biquad HighPass(double hz, double q, int rate);
    static Biquad BandPass(double hz, double q, int rate);
    float Run(float x);

private:
    enum class Kind { kLowPass, kHighPass, kBandPass };
    static Biquad Make(Kind kind, double hz, double q, int rate);

    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// A linear attack of `attack` seconds, then an exponential decay of time constant `decay`.
double Percussive(double t, double attack, double decay);
// A held note: linear attack, flat, linear release at its end.
double Held(double t, double length, double attack, double release);

double MidiToHz(double note);

// A burst of filtered noise: `kind` 0 low-pass, 1 band-pass, 2 high-pass at `hz`.
struct NoiseBurst {
    double start = 0;
    double length = 0.5;
    double amplitude = 1;
    double attack = 0.002;
    double decay = 0.1;
    int kind = 0;
    double hz = 1000;
    double q = 0.7;
    double pan = 0;
    std::uint32_t seed = 1;
};
void AddNoise(Track& track, const NoiseBurst& burst);

// A sine whose pitch glides from `from` to `to` Hz, with a percussive envelope.
void AddSweep(Track& track, double start, double length, double from, double to, double amplitude,
              double attack, double decay, double pan = 0);

// A struck metal: inharmonic partials (ratios of `base`) decaying at their own rates.
void AddRing(Track& track, double start, double base, double amplitude, double decay, double pan,
             std::uint32_t seed);

// Instruments of the music: the fife (a breathy flute), brass (the bugle and the horns) and
// the drums.
void AddFife(Track& track, double start, double length, double note, double amplitude, double pan,
             std::uint32_t seed);
void AddBrass(Track& track, double start, double length, double note, double amplitude, double pan,
              double brightness = 1.0);
void AddSnare(Track& track, double start, double amplitude, double pan, std::uint32_t seed);
void AddBassDrum(Track& track, double start, double amplitude, double pan, std::uint32_t seed);
// Strokes of a roll from `start` for `length` seconds, rising from `from` to `to`.
void AddRoll(Track& track, double start, double length, double from, double to, double pan,
             std::uint32_t seed);

// A note of a tune: a MIDI pitch (0 a rest) held for a number of steps.
struct Note {
    int pitch;
    int steps;
};
// Plays a tune on the fife from `start`, `step` seconds a step, raised by `transpose`
// semitones; answers where it ended.
double PlayFife(Track& t, double start, double step, const std::vector<Note>& tune, double level,
                double pan, std::uint32_t seed, int transpose = 12);

// A small room: a few combs and all-passes mixed in at `wet`.
void AddReverb(Track& track, double wet, double size);
// Removes any offset, ramps the start over `rampSeconds` and the end over 40 ms, so the file
// starts and ends at silence, then scales the peak to `peak`.
void Finish(Track& track, double peak, double rampSeconds = 0.004);
// The largest magnitude of the track.
double Peak(const Track& track);
// The samples at 16 bits, clamped to full scale.
std::vector<std::int16_t> ToPcm16(const Track& track);

}  // namespace synth
