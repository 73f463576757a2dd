#include "tools/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace varunel::sounds {
namespace {

constexpr double kRate = kSampleRate;
constexpr double kEffectPeakDb = -6.0;
constexpr double kMusicPeakDb = -14.0;

std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f); }

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One struck or plucked partial set: a short linear attack, then an exponential fall with time constant
// `decay`, cut off with a 20 ms release at `length` so nothing clicks.
struct Tone {
    double frequency = 440;
    double amplitude = 1;
    double attack = 0.002;
    double decay = 0.1;
    double length = 1;
    std::vector<double> ratios{1.0};  // partial frequencies as multiples of `frequency`
    std::vector<double> gains{1.0};   // their amplitudes
    std::vector<double> decayScale{};  // per partial: higher partials fade faster (1 when absent)
};

void AddTone(std::vector<float>& out, double start, const Tone& tone) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(tone.length * kRate);
    constexpr double kRelease = 0.02;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double envelope = t < tone.attack ? t / tone.attack : 1.0;
        if (tone.length - t < kRelease) envelope *= (tone.length - t) / kRelease;
        double value = 0;
        for (std::size_t p = 0; p < tone.ratios.size(); ++p) {
            const double scale = p < tone.decayScale.size() ? tone.decayScale[p] : 1.0;
            const double fall = t < tone.attack ? 1.0 : std::exp(-(t - tone.attack) / (tone.decay * scale));
            value += tone.gains[p] * fall * std::sin(2.0 * std::numbers::pi * tone.frequency * tone.ratios[p] * t);
        }
        out[first + i] += static_cast<float>(tone.amplitude * envelope * value);
    }
}

// xorshift32 from a fixed start: white noise in ±1.
class Noise {
public:
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_ = 0x9E3779B9u;
};

// One-pole low-pass coefficient for a cut-off frequency.
double LowPassCoefficient(double cutoff) { return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kRate); }

// Band-limited noise (between `low` and `high` Hz, moving from `highStart` to `high` over the burst) with
// an attack and an exponential fall.
void AddNoiseBurst(std::vector<float>& out, Noise& noise, double start, double length, double amplitude, double attack,
                   double decay, double low, double highStart, double high) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double lowState = 0, highState = 0;
    const double lowCoefficient = LowPassCoefficient(low);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = highStart + (high - highStart) * (t / length);
        const double white = noise.Next();
        highState += LowPassCoefficient(cutoff) * (white - highState);  // removes what is above the band
        lowState += lowCoefficient * (highState - lowState);             // what is below it, subtracted next
        const double band = highState - lowState;
        double envelope = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        if (length - t < 0.01) envelope *= (length - t) / 0.01;
        out[first + i] += static_cast<float>(amplitude * envelope * band);
    }
}

void NormalizePeak(std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak == 0) return;
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (float& s : samples) s = static_cast<float>(s * gain);
}

// A soft mallet: the fundamental with a little of the second and third partials.
Tone Mallet(double frequency, double amplitude, double decay, double length) {
    Tone tone;
    tone.frequency = frequency;
    tone.amplitude = amplitude;
    tone.attack = 0.004;
    tone.decay = decay;
    tone.length = length;
    tone.ratios = {1.0, 2.0, 3.0};
    tone.gains = {1.0, 0.22, 0.08};
    tone.decayScale = {1.0, 0.6, 0.4};
    return tone;
}

// A small bell: inharmonic partials, the high ones dying first.
Tone Chime(double frequency, double amplitude, double decay, double length) {
    Tone tone;
    tone.frequency = frequency;
    tone.amplitude = amplitude;
    tone.attack = 0.002;
    tone.decay = decay;
    tone.length = length;
    tone.ratios = {1.0, 2.0, 2.76, 4.07, 5.43};
    tone.gains = {1.0, 0.45, 0.3, 0.16, 0.08};
    tone.decayScale = {1.0, 0.7, 0.5, 0.35, 0.25};
    return tone;
}

std::vector<float> Click() {
    std::vector<float> s = Silence(0.05);
    Tone tone;
    tone.frequency = 1400;
    tone.attack = 0.001;
    tone.decay = 0.008;
    tone.length = 0.05;
    tone.ratios = {1.0, 2.3};
    tone.gains = {1.0, 0.3};
    AddTone(s, 0, tone);
    Noise noise;
    AddNoiseBurst(s, noise, 0, 0.012, 0.6, 0.0005, 0.002, 2000, 9000, 6000);
    return s;
}

std::vector<float> Typing() {
    std::vector<float> s = Silence(0.035);
    Noise noise;
    AddNoiseBurst(s, noise, 0, 0.03, 1.0, 0.0005, 0.004, 1500, 7000, 5000);
    Tone tone;
    tone.frequency = 2600;
    tone.amplitude = 0.35;
    tone.attack = 0.0005;
    tone.decay = 0.003;
    tone.length = 0.03;
    AddTone(s, 0, tone);
    return s;
}

std::vector<float> Page() {
    std::vector<float> s = Silence(0.42);
    Noise noise;
    AddNoiseBurst(s, noise, 0, 0.3, 1.0, 0.07, 0.08, 400, 1500, 4500);
    AddNoiseBurst(s, noise, 0.2, 0.22, 0.45, 0.02, 0.05, 600, 3000, 6000);
    return s;
}

std::vector<float> Countdown() {
    std::vector<float> s = Silence(0.16);
    Tone tone;
    tone.frequency = 1000;
    tone.attack = 0.002;
    tone.decay = 0.045;
    tone.length = 0.16;
    tone.ratios = {1.0, 2.0};
    tone.gains = {1.0, 0.25};
    AddTone(s, 0, tone);
    return s;
}

std::vector<float> Bell() {
    std::vector<float> s = Silence(1.5);
    AddTone(s, 0, Chime(880, 1.0, 0.45, 1.5));
    AddTone(s, 0, Chime(880 * 1.5, 0.25, 0.3, 1.2));
    return s;
}

std::vector<float> Reveal() {
    std::vector<float> s = Silence(0.6);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        AddTone(s, 0.07 * i, Mallet(MidiToHz(notes[i]), last ? 1.0 : 0.7, last ? 0.16 : 0.07, last ? 0.39 : 0.2));
    }
    return s;
}

std::vector<float> TwoNotes(int first, int second) {
    std::vector<float> s = Silence(0.3);
    AddTone(s, 0, Mallet(MidiToHz(first), 0.8, 0.06, 0.15));
    AddTone(s, 0.09, Mallet(MidiToHz(second), 1.0, 0.08, 0.21));
    return s;
}

std::vector<float> Blessing() {
    std::vector<float> s = Silence(1.6);
    const int notes[] = {79, 84, 86, 91};  // G5 C6 D6 G6
    for (int i = 0; i < 4; ++i) AddTone(s, 0.11 * i, Chime(MidiToHz(notes[i]), 0.8, 0.4, 1.6 - 0.11 * i));
    Tone shimmer;
    shimmer.frequency = MidiToHz(100);  // E7, faint
    shimmer.amplitude = 0.12;
    shimmer.attack = 0.05;
    shimmer.decay = 0.3;
    shimmer.length = 1.0;
    AddTone(s, 0.35, shimmer);
    return s;
}

// Choosing a subject: a paper flick under a quick rising pluck.
std::vector<float> Select() {
    std::vector<float> s = Silence(0.26);
    Noise noise;
    AddNoiseBurst(s, noise, 0, 0.09, 0.5, 0.004, 0.03, 800, 2500, 7000);
    AddTone(s, 0.01, Mallet(MidiToHz(79), 0.7, 0.05, 0.12));
    AddTone(s, 0.06, Mallet(MidiToHz(86), 1.0, 0.07, 0.2));
    return s;
}

// The hall's speaker before an announcement: three falling bell notes.
std::vector<float> Announce() {
    std::vector<float> s = Silence(1.4);
    const int notes[] = {76, 72, 67};  // E5 C5 G4
    for (int i = 0; i < 3; ++i) AddTone(s, 0.28 * i, Chime(MidiToHz(notes[i]), i == 2 ? 1.0 : 0.85, 0.32, 1.4 - 0.28 * i));
    return s;
}

// A panel sliding away: a breath of noise whose band falls.
std::vector<float> Swoosh() {
    std::vector<float> s = Silence(0.3);
    Noise noise;
    AddNoiseBurst(s, noise, 0, 0.28, 1.0, 0.09, 0.07, 300, 5000, 1200);
    return s;
}

// Ten bars of 4/4 at 80 beats a minute (30 s) in C major pentatonic, written so that its end leads back
// into its start: notes ringing past the end are folded onto the beginning.
std::vector<float> MusicResults() {
    constexpr double kStep = 0.375;  // an eighth note
    constexpr double kBar = kStep * 8;
    constexpr int kBars = 10;
    const double total = kBar * kBars;
    constexpr double kTail = 3.0;
    std::vector<float> s = Silence(total + kTail);

    const int scale[] = {60, 62, 64, 67, 69, 72, 74, 76, 79, 81};  // C4 D4 E4 G4 A4 C5 D5 E5 G5 A5
    const int melody[kBars][8] = {
        {5, -1, 4, 3, 2, -1, 3, -1}, {4, -1, 5, 6, 7, -1, 6, 5}, {6, -1, 4, -1, 3, 2, 1, -1}, {2, -1, -1, -1, 0, -1, -1, -1},
        {7, -1, 6, 5, 4, -1, 5, -1}, {6, -1, 7, 8, 9, -1, 8, 7}, {8, -1, 7, 6, 5, -1, 4, -1}, {3, -1, 2, 3, 4, -1, -1, -1},
        {5, -1, 3, -1, 4, -1, 2, -1}, {1, -1, 2, -1, 0, -1, -1, -1},
    };
    // Per bar: the bass note and the two notes of the soft pad.
    const int bass[kBars] = {48, 45, 50, 48, 48, 45, 43, 50, 45, 43};  // C3 A2 D3 C3 C3 A2 G2 D3 A2 G2
    const int pad[kBars][2] = {{60, 67}, {57, 64}, {62, 69}, {60, 67}, {60, 67},
                               {57, 64}, {55, 62}, {62, 69}, {57, 64}, {55, 62}};

    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * kBar;
        for (int step = 0; step < 8; ++step) {
            const int degree = melody[bar][step];
            if (degree < 0) continue;
            // Accents on the beat, lighter off it.
            const double amplitude = step % 2 == 0 ? 0.5 : 0.38;
            AddTone(s, barStart + step * kStep, Mallet(MidiToHz(scale[degree]), amplitude, 0.45, 1.4));
        }
        AddTone(s, barStart, Mallet(MidiToHz(bass[bar]), 0.45, 1.0, kBar + 0.5));
        AddTone(s, barStart + 4 * kStep, Mallet(MidiToHz(bass[bar] + 12), 0.18, 0.6, kStep * 4));
        for (int note : pad[bar]) {
            Tone tone;
            tone.frequency = MidiToHz(note);
            tone.amplitude = 0.09;
            tone.attack = 0.6;
            tone.decay = 2.5;
            tone.length = kBar + 0.4;
            tone.ratios = {1.0, 2.0};
            tone.gains = {1.0, 0.15};
            AddTone(s, barStart, tone);
        }
    }
    const auto loopLength = static_cast<std::size_t>(total * kRate);
    for (std::size_t i = loopLength; i < s.size(); ++i) s[i - loopLength] += s[i];
    s.resize(loopLength);
    return s;
}

// A pencil mark on the answer sheet: a short, bright scratch with a soft tap under it.
std::vector<float> Pen() {
    std::vector<float> s = Silence(0.12);
    Noise noise;
    AddNoiseBurst(s, noise, 0, 0.05, 1.0, 0.002, 0.012, 2500, 9000, 5000);
    AddNoiseBurst(s, noise, 0.045, 0.06, 0.7, 0.003, 0.014, 2000, 7000, 4000);
    Tone tap;
    tap.frequency = 700;
    tap.amplitude = 0.3;
    tap.attack = 0.001;
    tap.decay = 0.01;
    tap.length = 0.04;
    AddTone(s, 0, tap);
    return s;
}

// The countdown's last beat as the panel leaves: the tick a fifth higher, held a little longer.
std::vector<float> Go() {
    std::vector<float> s = Silence(0.4);
    Tone tone;
    tone.frequency = 1500;
    tone.attack = 0.003;
    tone.decay = 0.12;
    tone.length = 0.4;
    tone.ratios = {1.0, 2.0};
    tone.gains = {1.0, 0.2};
    AddTone(s, 0, tone);
    return s;
}

// Paper lots stirred in a bowl, then one slip unfolded.
std::vector<float> Lots() {
    std::vector<float> s = Silence(1.0);
    Noise noise;
    for (int i = 0; i < 6; ++i) AddNoiseBurst(s, noise, 0.07 * i, 0.09, 0.5 + 0.08 * (i % 2), 0.01, 0.03, 800, 3000, 5000);
    AddNoiseBurst(s, noise, 0.55, 0.3, 1.0, 0.05, 0.07, 500, 1800, 5000);
    return s;
}

// A die rattled in the hand and thrown: hollow clacks getting closer together, then it settles.
std::vector<float> Dice() {
    std::vector<float> s = Silence(1.0);
    const double hits[] = {0.0, 0.16, 0.3, 0.42, 0.52, 0.6, 0.66, 0.7};
    for (int i = 0; i < 8; ++i) {
        Tone clack;
        clack.frequency = 1900 - 60 * i;
        clack.amplitude = 1.0 - 0.09 * i;
        clack.attack = 0.0008;
        clack.decay = 0.018;
        clack.length = 0.08;
        clack.ratios = {1.0, 1.47, 2.31};
        clack.gains = {1.0, 0.5, 0.25};
        AddTone(s, hits[i], clack);
    }
    return s;
}

// Bamboo sticks shaken in their tube, and one knocking out onto the desk.
std::vector<float> Sticks() {
    std::vector<float> s = Silence(1.2);
    for (int i = 0; i < 9; ++i) {
        Tone knock;
        knock.frequency = 620 + 90 * (i % 3);
        knock.amplitude = 0.55;
        knock.attack = 0.001;
        knock.decay = 0.025;
        knock.length = 0.09;
        knock.ratios = {1.0, 2.7};
        knock.gains = {1.0, 0.35};
        AddTone(s, 0.06 * i, knock);
    }
    Tone drop;
    drop.frequency = 880;
    drop.attack = 0.001;
    drop.decay = 0.06;
    drop.length = 0.3;
    drop.ratios = {1.0, 2.76};
    drop.gains = {1.0, 0.3};
    AddTone(s, 0.8, drop);
    return s;
}

}  // namespace

std::vector<Sound> AllSounds() {
    std::vector<Sound> sounds{
        {"click", Click()},       {"typing", Typing()},         {"page", Page()},
        {"countdown", Countdown()}, {"bell", Bell()},             {"reveal", Reveal()},
        {"easy_on", TwoNotes(76, 81)}, {"easy_off", TwoNotes(81, 76)}, {"blessing", Blessing()},
        {"music_results", MusicResults()},
        {"pen", Pen()},           {"go", Go()},                 {"lots", Lots()},
        {"dice", Dice()},         {"sticks", Sticks()},
        {"select", Select()},     {"announce", Announce()},     {"swoosh", Swoosh()},
    };
    for (Sound& sound : sounds) NormalizePeak(sound.samples, sound.name == "music_results" ? kMusicPeakDb : kEffectPeakDb);
    return sounds;
}

double PeakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak == 0 ? -std::numeric_limits<double>::infinity() : 20.0 * std::log10(static_cast<double>(peak));
}

}  // namespace varunel::sounds
