/*
 * Synthesises three short cues as complete wave files in memory. Each public function fills a
 * buffer of doubles at any convenient loudness, from decaying sine partials, a sliding harmonic
 * sum or bursts of filtered noise, and hands it to waveFile. That last step scales the buffer to a
 * chosen peak, so levels inside a cue matter only relative to one another.
 */
#include "Sounds.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// splitmix64: a small generator whose sequence is the same everywhere.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        // The state just steps by an odd constant and wraps modulo 2^64; the shifts and
        // multiplications below scramble a copy of it, so the state itself stays a plain counter.
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double signedUnit() { return 2.0 * uniform() - 1.0; }

private:
    std::uint64_t m_state;
};

std::size_t samplesFor(double seconds)
{
    return std::size_t(std::lround(seconds * SoundRate));
}

void appendLe16(QByteArray& out, std::uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void appendLe32(QByteArray& out, std::uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Scales the loudest sample to `peak` of full scale and writes the file.
QByteArray waveFile(std::vector<double> samples, double peak)
{
    double loudest = 0;
    for (double s : samples)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer gets gain 0 instead of a division by zero. Otherwise the loudest sample
    // lands on the peak: 0.8 gives about 26214.
    const double gain = loudest > 0 ? peak * 32767.0 / loudest : 0.0;

    const auto dataBytes = std::uint32_t(samples.size() * 2);
    QByteArray out;
    out.append("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header make 36. The 0.34-second chime has 7497 samples, so 14994 data
    // bytes and 15030 here.
    appendLe32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    appendLe32(out, 16);
    appendLe16(out, 1);                              // PCM
    appendLe16(out, 1);                              // mono
    appendLe32(out, SoundRate);
    appendLe32(out, SoundRate * 2);                  // bytes a second
    appendLe16(out, 2);                              // bytes a frame
    appendLe16(out, 16);                             // bits a sample
    out.append("data", 4);
    appendLe32(out, dataBytes);
    for (double s : samples) {
        const long v = std::clamp(std::lround(s * gain), -32767l, 32767l);
        // The cast through int16_t and uint16_t keeps the two's complement bits, so -1 is written
        // as FF FF.
        appendLe16(out, std::uint16_t(std::int16_t(v)));
    }
    return out;
}

// A struck note: a few harmonics, a quick attack and an exponential decay.
void addNote(std::vector<double>& out, double start, double length, double frequency, double decay,
             double level)
{
    // Adds to the buffer instead of overwriting it, so notes may overlap; whatever runs past the
    // buffer's end is dropped.
    const std::size_t first = samplesFor(start);
    const std::size_t count = samplesFor(length);
    const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.05}};
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / SoundRate;
        // Ramps of 3 ms at the start and 10 ms at the end bring the note from and to zero, which
        // avoids clicks.
        const double attack = std::min(1.0, t / 0.003);
        const double release = std::min(1.0, (length - t) / 0.01);
        double v = 0;
        // The partial's ratio also divides its decay time, so the higher ones die away sooner and
        // the note mellows as it rings.
        for (const auto& p : partials)
            v += p[1] * std::sin(TwoPi * frequency * p[0] * t) * std::exp(-t * p[0] / decay);
        out[first + i] += level * attack * release * v;
    }
}

// A two-pole band-pass filter (the audio cookbook's constant skirt gain form).
class BandPass {
public:
    BandPass(double centre, double q)
    {
        const double w = TwoPi * centre / SoundRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        // All coefficients are divided by a0 beforehand. This form has no b1 term, which is why
        // m_x1 is only passed on to m_x2.
        m_b0 = alpha / a0;
        m_b2 = -alpha / a0;
        m_a1 = -2.0 * std::cos(w) / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    // Each call advances the filter by one sample, so samples must come in order and separate
    // sounds need separate filters.
    double operator()(double x)
    {
        const double y = m_b0 * x + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

}  // namespace

QByteArray findSound()
{
    // Two quick rising notes, G6 then C7.
    std::vector<double> s(samplesFor(0.34), 0.0);
    addNote(s, 0.0, 0.12, 1567.98, 0.06, 0.8);
    addNote(s, 0.07, 0.27, 2093.00, 0.09, 1.0);
    return waveFile(std::move(s), 0.8);
}

QByteArray missSound()
{
    // A soft sawtooth sliding down from 150 to 95 Hz.
    const double length = 0.38;
    std::vector<double> s(samplesFor(length), 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SoundRate;
        // Slides by equal ratios, which the ear hears as a steady fall: halfway through it is at
        // about 119 Hz, not 122.5.
        const double frequency = 150.0 * std::pow(95.0 / 150.0, t / length);
        // The phase is summed step by step because frequency * t would jump ahead or back as the
        // frequency changes.
        phase += TwoPi * frequency / SoundRate;
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(phase * h) / (h * std::sqrt(double(h)));
        const double attack = std::min(1.0, t / 0.008);
        const double release = std::min(1.0, (length - t) / 0.12);
        s[i] = v * attack * release;
    }
    return waveFile(std::move(s), 0.75);
}

QByteArray applauseSound()
{
    // Sixteen people clapping, each at their own pace with a little jitter,
    // each stopping at their own moment; every clap a short burst of
    // filtered noise with a fast decay.
    const double length = 2.4;
    std::vector<double> s(samplesFor(length), 0.0);
    // All claps draw from this one sequence, so adding, removing or reordering a draw changes
    // everything after it.
    Noise noise(20240611);
    for (int person = 0; person < 16; ++person) {
        const double period = noise.between(0.17, 0.26);
        const double stop = noise.between(1.5, 2.25);
        const double loudness = noise.between(0.5, 1.0);
        const double centre = noise.between(700.0, 2300.0);
        double t = noise.between(0.0, period);
        while (t < stop) {
            BandPass filter(centre * noise.between(0.9, 1.1), noise.between(0.9, 1.6));
            const double decay = noise.between(0.004, 0.010);
            const double level = loudness * noise.between(0.6, 1.0);
            const std::size_t first = samplesFor(t);
            // After seven decay times the burst is down to about a thousandth, so it can stop
            // there unheard.
            const std::size_t count = samplesFor(decay * 7.0);
            for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
                const double u = double(i) / SoundRate;
                s[first + i] += level * filter(noise.signedUnit()) * std::exp(-u / decay);
            }
            // The shortest step is 0.17 - 0.02 = 0.15 seconds, so t always moves on and the loop
            // ends.
            t += period + noise.between(-0.02, 0.02);
        }
    }
    // Fade the last clappers out rather than cut them off.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SoundRate;
        // Full level until 2.0 seconds, half at 2.2, and close to zero at the last sample.
        s[i] *= std::min(1.0, (length - t) / 0.4);
    }
    return waveFile(std::move(s), 0.85);
}
