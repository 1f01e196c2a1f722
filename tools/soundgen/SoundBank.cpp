/*
 * Synthesises sound effects and music as mono samples and writes them as WAV files with a small
 * JSON asset beside each. A recipe creates a Track, chains tools that add tones and filtered noise
 * into its buffer, and ends with Done, which limits the peak and moves the samples out. BuildAll
 * collects the recipes with their paths, and WriteAll turns each entry into its two files. Noise
 * draws on fixed seeds, so a recipe gives the same samples each time.
 */
#include "tools/soundgen/SoundBank.h"

#include "engine/core/Random.h"

#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>

namespace soundgen {
namespace {

constexpr double Tau = 6.283185307179586;

// A mono buffer of a given length with a few drawing tools; every tool adds into the buffer.
class Track {
public:
    // The length is cut to whole samples: 0.05 s at 22050 Hz is 1102.5, so 1102.
    explicit Track(double seconds) : samples_(static_cast<std::size_t>(seconds * SampleRate), 0.0f) {}

    // A tone gliding from f0 to f1 Hz between t0 and t0 + length, with a plucked envelope (attack, then
    // an exponential fall). shape: 0 sine, 1 square, 2 triangle.
    Track& Tone(double t0, double length, double f0, double f1, double gain, int shape = 0,
                double decay = 6.0, double attack = 0.005, double vibrato = 0.0) {
        // Phase is summed in cycles, sample by sample, so the wave stays continuous while the
        // pitch glides. Computing sin(Tau * f * t) from the current f instead would overshoot and
        // end the glide at 2 * f1 - f0.
        double phase = 0.0;
        Span(t0, length, [&](std::size_t i, double t) {
            const double u = t / length;
            // Vibrato is a share of the frequency, swinging 7 times a second: 0.03 moves the pitch
            // 3% either way.
            const double f = (f0 + (f1 - f0) * u) * (1.0 + vibrato * std::sin(Tau * 7.0 * t));
            phase += f / SampleRate;
            const double p = phase - std::floor(phase);
            double wave = 0.0;
            switch (shape) {
            case 1:
                // At 0.6 the square's RMS level is 0.6, near the sine's 0.71 and the triangle's
                // 0.58; at full height it would be well above both.
                wave = p < 0.5 ? 0.6 : -0.6;
                break;
            case 2:
                // Runs from 1 at p = 0 down to -1 at p = 0.5 and back. It starts at its peak, so
                // the attack is what keeps the onset from clicking.
                wave = 4.0 * std::fabs(p - 0.5) - 1.0;
                break;
            default:
                wave = std::sin(Tau * p);
                break;
            }
            samples_[i] += static_cast<float>(gain * Envelope(t, length, attack, decay) * wave);
        });
        return *this;
    }

    // Noise through a one-pole low-pass (cutoff in Hz), with the same envelope as Tone.
    Track& Noise(double t0, double length, double cutoff, double gain, std::uint64_t seed, double decay = 6.0,
                 double attack = 0.005) {
        eng::Random random(seed);
        // The share of the way the filter moves toward each new random value. A cutoff of 700 Hz
        // gives about 0.18; a higher cutoff brings it nearer 1 and lets more hiss through.
        const double k = 1.0 - std::exp(-Tau * cutoff / SampleRate);
        double low = 0.0;
        Span(t0, length, [&](std::size_t i, double t) {
            // low carries over from sample to sample; that memory is the filter. It stays within
            // -1 to 1, so the doubling below can reach twice the gain, which Done scales back if
            // the sum gets too high.
            low += k * (random.Range(-1.0f, 1.0f) - low);
            samples_[i] += static_cast<float>(gain * Envelope(t, length, attack, decay) * low * 2.0);
        });
        return *this;
    }

    // Makes the end meet the start for a seamless loop: the last `fade` seconds cross into the first.
    Track& LoopSeam(double fade) {
        const auto n = static_cast<std::size_t>(fade * SampleRate);
        const std::size_t size = samples_.size();
        for (std::size_t i = 0; i < n && i < size / 2; ++i) {
            const double w = static_cast<double>(i) / static_cast<double>(n);
            const float tail = samples_[size - n + i];
            samples_[size - n + i] = static_cast<float>(tail * (1.0 - w) + samples_[i] * w);
        }
        return *this;
    }

    // Must come last in a chain, since it moves the buffer out and leaves the track without its
    // samples. Only loud sounds are scaled: a peak of 1.9 halves every sample, while one of 0.5
    // keeps its level, so gains still set how sounds compare.
    eng::SoundData Done() {
        float peak = 0.0f;
        for (float s : samples_)
            peak = std::max(peak, std::fabs(s));
        if (peak > 0.95f)
            for (float& s : samples_)
                s *= 0.95f / peak;
        eng::SoundData out;
        out.channels = 1;
        out.frequency = SampleRate;
        out.samples = std::move(samples_);
        return out;
    }

private:
    static double Envelope(double t, double length, double attack, double decay) {
        // Decay is measured against the whole length, not in seconds: a tone falls to exp(-decay)
        // by its end, about 5% for 3 and 0.25% for 6, and holds its level for 0. An attack of 0
        // skips the division and starts at full level.
        const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
        const double tail = std::min(1.0, (length - t) / 0.01); // no click at the end
        return rise * std::exp(-decay * t / length) * std::max(0.0, tail);
    }

    // Calls f with the buffer index and the time since t0, not since the start of the buffer.
    // Whatever runs past the buffer's end is dropped. t0 and length must not be negative, as both
    // are cast to an unsigned type.
    template <class F>
    void Span(double t0, double length, F&& f) {
        const auto first = static_cast<std::size_t>(t0 * SampleRate);
        const auto count = static_cast<std::size_t>(length * SampleRate);
        for (std::size_t n = 0; n < count && first + n < samples_.size(); ++n)
            f(first + n, static_cast<double>(n) / SampleRate);
    }

    std::vector<float> samples_;
};

// Equal temperament: 0 is 440 Hz, 12 is 880 Hz and -9 is about 261.6 Hz.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A chiptune loop: a bass line, an arpeggio and a melody over `bars` bars of four beats.
eng::SoundData Music(double bpm, int root, const std::vector<int>& chords, const std::vector<int>& melody,
                     std::uint64_t seed) {
    const double beat = 60.0 / bpm;
    // One chord lasts one bar, so the chord list sets the length: 8 chords at 120 beats a minute
    // make 16 s.
    const double seconds = beat * 4.0 * static_cast<double>(chords.size());
    Track t(seconds);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = static_cast<double>(bar) * 4.0 * beat;
        const int chord = root + chords[bar];
        for (int b = 0; b < 4; ++b) {
            // The bass sits two octaves under the chord and stops at 0.9 of the beat, so repeated
            // notes stay apart.
            t.Tone(start + b * beat, beat * 0.9, Note(chord - 24), Note(chord - 24), 0.22, 2, 3.0);
            for (int a = 0; a < 2; ++a) {
                // Semitones of a major chord with its octave. The index (b * 2 + a) % 4 plays 0, 4
                // on the first beat and 7, 12 on the second, then repeats for the other half of
                // the bar.
                const int step[] = {0, 4, 7, 12};
                t.Tone(start + (b + a * 0.5) * beat, beat * 0.45, Note(chord + step[(b * 2 + a) % 4]),
                       Note(chord + step[(b * 2 + a) % 4]), 0.07, 1, 5.0);
            }
        }
        // Short noise ticks on the first and third beats. The offset of 100 keeps the two seed
        // series apart for up to 100 bars.
        t.Noise(start, beat * 0.1, 5000.0, 0.05, seed + bar, 8.0);
        t.Noise(start + 2.0 * beat, beat * 0.1, 5000.0, 0.05, seed + 100 + bar, 8.0);
    }
    const double step = beat * 0.5;
    // Melody entries are half a beat each, so a bar takes 8 and 8 chords take 64; entries past the
    // last bar would fall outside the buffer. -100 is a rest, while other negative values, such as
    // -1, are notes below the root.
    for (std::size_t i = 0; i < melody.size(); ++i)
        if (melody[i] > -100)
            t.Tone(static_cast<double>(i) * step, step * 0.95, Note(root + 12 + melody[i]),
                   Note(root + 12 + melody[i]), 0.16, 0, 2.5, 0.01, 0.004);
    return t.LoopSeam(0.02).Done();
}

} // namespace

// Paths must be unique, because WriteAll names files by them and a repeat would overwrite the
// earlier sound. The tools only add, so tones and noises within a chain may come in either order.
std::vector<GeneratedSound> BuildAll() {
    std::vector<GeneratedSound> out;
    const auto add = [&](std::string path, eng::SoundData sound) {
        out.push_back(GeneratedSound{std::move(path), std::move(sound)});
    };
    add("Audio/SFX/UI_Click", Track(0.05).Tone(0, 0.05, 1900, 1500, 0.5, 0, 8).Done());
    add("Audio/SFX/UI_Confirm",
        Track(0.26).Tone(0, 0.1, 660, 660, 0.4, 2, 3).Tone(0.09, 0.17, 990, 990, 0.4, 2, 4).Done());
    add("Audio/SFX/Chicken_Idle", Track(0.45)
                                      .Tone(0, 0.08, 620, 480, 0.4, 1, 4, 0.005, 0.03)
                                      .Tone(0.14, 0.08, 640, 500, 0.4, 1, 4, 0.005, 0.03)
                                      .Tone(0.3, 0.14, 700, 420, 0.45, 1, 4, 0.005, 0.05)
                                      .Done());
    // The first name has no number: Chicken_Jump, then Chicken_Jump2 to Chicken_Jump4. The glide
    // rises with j, from 380-900 Hz to 500-1080 Hz.
    for (int j = 0; j < 4; ++j)
        add(fmt::format("Audio/SFX/Chicken_Jump{}", j == 0 ? std::string() : std::to_string(j + 1)),
            Track(0.22).Tone(0, 0.22, 380 + 40 * j, 900 + 60 * j, 0.45, 2, 3).Done());
    add("Audio/SFX/Chicken_Wing", Track(0.36)
                                      .Noise(0, 0.1, 1800, 0.5, 11, 5)
                                      .Noise(0.12, 0.1, 1600, 0.5, 12, 5)
                                      .Noise(0.24, 0.1, 1400, 0.45, 13, 5)
                                      .Done());
    add("Audio/SFX/Chicken_Death", Track(0.7).Tone(0, 0.7, 820, 140, 0.45, 1, 2, 0.005, 0.02).Done());
    add("Audio/SFX/Chicken_FootStep",
        Track(0.07).Noise(0, 0.07, 700, 0.7, 21, 6).Tone(0, 0.07, 110, 70, 0.3).Done());
    add("Audio/SFX/Chicken_Landing",
        Track(0.2).Noise(0, 0.2, 900, 0.7, 31, 7).Tone(0, 0.15, 140, 60, 0.5, 0, 5).Done());
    add("Audio/SFX/Chicks_Landing",
        Track(0.2).Noise(0, 0.12, 1500, 0.5, 32, 7).Tone(0.03, 0.15, 1200, 1600, 0.25, 2, 4).Done());
    // A rising major chord, about 523, 659, 784 and 1047 Hz. Each note starts 0.05 s before the
    // last one ends.
    add("Audio/SFX/Chicken_Resurrection", Track(0.72)
                                              .Tone(0, 0.2, Note(3), Note(3), 0.3, 2, 3)
                                              .Tone(0.15, 0.2, Note(7), Note(7), 0.3, 2, 3)
                                              .Tone(0.3, 0.2, Note(10), Note(10), 0.3, 2, 3)
                                              .Tone(0.45, 0.27, Note(15), Note(15), 0.3, 2, 3)
                                              .Done());
    add("Audio/SFX/LandingStone",
        Track(0.4).Noise(0, 0.4, 300, 0.9, 41, 5).Tone(0, 0.3, 70, 40, 0.6, 0, 4).Done());
    // Decay 0 keeps both layers at a steady level instead of dying away over the 2 seconds.
    add("Audio/SFX/RumbleStone", Track(2.0)
                                     .Noise(0, 2.0, 160, 0.8, 42, 0, 0.01)
                                     .Tone(0, 2.0, 45, 45, 0.25, 0, 0, 0.01, 0.05)
                                     .LoopSeam(0.05)
                                     .Done());
    add("Audio/SFX/Result_Normal", Track(1.1)
                                       .Tone(0, 0.25, Note(7), Note(7), 0.35, 2, 3)
                                       .Tone(0.25, 0.25, Note(4), Note(4), 0.35, 2, 3)
                                       .Tone(0.5, 0.6, Note(0), Note(0), 0.35, 2, 3)
                                       .Done());
    // The last two tones start together, the softer one a major third above the other, and end at
    // 1.54 s, inside the 1.6 s buffer.
    add("Audio/SFX/Result_NewRecord", Track(1.6)
                                          .Tone(0, 0.18, Note(0), Note(0), 0.3, 1, 3)
                                          .Tone(0.18, 0.18, Note(4), Note(4), 0.3, 1, 3)
                                          .Tone(0.36, 0.18, Note(7), Note(7), 0.3, 1, 3)
                                          .Tone(0.54, 1.0, Note(12), Note(12), 0.3, 1, 2, 0.005, 0.01)
                                          .Tone(0.54, 1.0, Note(16), Note(16), 0.15, 2, 2)
                                          .Done());
    // The 0.6 s attack makes the wind swell in rather than strike.
    add("Audio/SFX/Intro_Chicken_WindFly", Track(1.5).Noise(0, 1.5, 900, 0.6, 51, 1, 0.6).Done());
    add("Audio/SFX/Intro_Chicken_Hit1",
        Track(0.3).Noise(0, 0.3, 1200, 0.8, 61, 6).Tone(0, 0.2, 180, 90, 0.5).Done());
    add("Audio/SFX/Intro_Chicken_Hit2",
        Track(0.4).Noise(0, 0.4, 800, 0.9, 62, 5).Tone(0, 0.3, 130, 60, 0.6).Done());
    // Each character has its own voice: higher for the small ones.
    static constexpr double Pitch[CharacterCount] = {1.0, 0.8, 1.25, 1.6};
    // Pitch needs one value per character: a missing one would be 0, and tones at 0 Hz do not
    // oscillate. Characters with odd numbers jump with a square wave, the others with a triangle.
    for (int c = 0; c < CharacterCount; ++c) {
        const double p = Pitch[c];
        for (int j = 0; j < 4; ++j)
            add(fmt::format("Audio/Characters/Character{}_Jump{}", c, j + 1),
                Track(0.24)
                    .Tone(0, 0.24, (360 + 45 * j) * p, (880 + 70 * j) * p, 0.45, c % 2 ? 1 : 2, 3)
                    .Done());
        add(fmt::format("Audio/Characters/Character{}_Death", c),
            Track(0.8).Tone(0, 0.8, 760 * p, 120 * p, 0.45, 1, 2, 0.005, 0.03).Done());
        // The second glide picks up at 700 * p, where the first one stops, so the two read as one
        // rise.
        add(fmt::format("Audio/Characters/Character{}_Reborn", c),
            Track(0.6)
                .Tone(0, 0.2, 500 * p, 700 * p, 0.3, 2, 3)
                .Tone(0.2, 0.4, 700 * p, 1100 * p, 0.3, 2, 3)
                .Done());
    }
    add("Audio/Music/Track1",
        Music(120, -9, {0, 5, 7, 0, 0, 5, 7, 5},
              {0, 4, 7, 4,    9, 7, 4, 2,    0, 2,    4, 7, 5, 4, 2, -100, 0, 4,    7, 12,  9, 7,
               4, 2, 5, 4,    2, 4, 0, -100, 0, -100, 0, 4, 7, 4, 9, 7,    4, 2,    0, 2,   4, 7,
               5, 4, 2, -100, 0, 4, 7, 12,   9, 7,    4, 2, 5, 4, 2, -1,   0, -100, 0, -100},
              71));
    add("Audio/Music/Track2", Music(96, -4, {0, 3, 5, 3, 0, 3, 5, 7},
                                    {7,  -100, 5, 3, 0, -100, 3,  5,  7,  10, 7, 5, 3, -100, 0, -100,
                                     7,  -100, 5, 3, 5, 7,    10, 12, 10, 7,  5, 3, 2, -100, 0, -100,
                                     7,  -100, 5, 3, 0, -100, 3,  5,  7,  10, 7, 5, 3, -100, 0, -100,
                                     12, 10,   7, 5, 7, 10,   12, 14, 12, 10, 7, 5, 3, 2,    0, -100},
                                    72));
    return out;
}

// The path goes in as it is, without JSON escaping, so it must hold no quotes or backslashes.
// Doubled braces print as single ones.
std::string ClipAssetText(const GeneratedSound& sound) {
    return fmt::format("{{\"asset\": \"AudioClip\", \"File\": \"{}.wav\"}}\n", sound.path);
}

// Stops at the first failure and leaves the files already written in place.
bool WriteAll(const std::filesystem::path& contentRoot) {
    for (const GeneratedSound& s : BuildAll()) {
        const std::filesystem::path wav = contentRoot / (s.path + ".wav");
        // ec is not read: if the folder could not be made, opening the files in it fails and is
        // reported below.
        std::error_code ec;
        std::filesystem::create_directories(wav.parent_path(), ec);
        // Binary mode keeps the newline a single byte on every platform, so the output does not
        // differ between them.
        std::ofstream asset(contentRoot / (s.path + ".json"), std::ios::binary | std::ios::trunc);
        asset << ClipAssetText(s);
        if (!eng::WavFile::Write(wav, s.sound) || !asset) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", wav.string().c_str());
            return false;
        }
    }
    return true;
}

} // namespace soundgen
