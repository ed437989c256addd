/*
 * Builds sound effects and music from arithmetic alone and encodes them as mono MP3 or Ogg Vorbis.
 * A synth function takes a zeroed buffer from silence, mixes tones and filtered noise into it at
 * given times, may then shape or cross-fade the whole, and ends in finish, which sets the
 * loudness. soundTable pairs these functions with file names, and the samples they return can go
 * to writeMp3 or writeOgg. The noise starts from fixed seeds, so a sound repeats exactly. Both
 * encoders gather the finished file in memory and write it to disk as their last step.
 */
#include "audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <lame/lame.h>
#include <memory>
#include <numbers>
#include <vorbis/vorbisenc.h>

namespace artgen {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kRate = kSampleRate;

using Buf = std::vector<float>;

// The zeros matter: tone and noise add to what is already there. The length is fixed here, since
// both of them stop at the end of the buffer instead of growing it.
Buf silence(double seconds) {
    return Buf(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Seconds to a sample index, rounded down: 0.25 s gives 11025. Negative times become 0, because
// converting a negative double to an unsigned type is undefined.
std::size_t idx(double t) {
    return static_cast<std::size_t>(std::max(0.0, t) * kRate);
}

// Deterministic white noise.
struct Noise {
    unsigned s = 0x1234567u;
    double next() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        s = s * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, as the low bits of such a generator repeat after short periods.
        // 0..16777215 divided by 8388608 and less 1 lands in -1 up to just below 1.
        return static_cast<double>(s >> 8) / 8388608.0 - 1.0;
    }
};

// Add a tone with an attack/decay envelope starting at t0.
void tone(Buf& b, double t0, double dur, double f0, double f1, double amp, double attack = 0.01,
          double harmonics = 0.0) {
    const std::size_t a = idx(t0);
    const std::size_t n = idx(dur);
    double phase = 0;
    for (std::size_t i = 0; i < n && a + i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / dur;
        const double f = f0 + (f1 - f0) * u;
        // The phase is summed step by step so that a glide stays continuous. Taking sin(2 * pi * f
        // * t) with a changing f would sweep the pitch twice as far as f1 - f0.
        phase += 2 * kPi * f / kRate;
        // Linear rise over attack seconds, times a decay that nears 0 at the end. u stays below 1
        // because i < n, so pow never sees a negative base.
        const double env = std::min(1.0, t / attack) * std::pow(1 - u, 1.6);
        const double v = std::sin(phase) + harmonics * std::sin(2 * phase) * 0.5 +
                         harmonics * std::sin(3 * phase) * 0.25;
        b[a + i] += static_cast<float>(amp * env * v);
    }
}

// Band-limited noise (two one-pole filters) with an envelope function.
template <class Env>
void noise(Buf& b, double t0, double dur, double lowCut, double highCut, double amp, Env env,
           unsigned seed = 1) {
    Noise nz;
    // Each call starts its own generator, so equal seeds give identical noise. Callers that repeat
    // a burst pass different seeds to make the repeats differ.
    nz.s += seed * 7919u;
    // One-pole coefficients: the closer to 1, the slower the filter. A highCut of 5000 Hz gives
    // about 0.49, a lowCut of 800 Hz about 0.89.
    const double al = std::exp(-2 * kPi * highCut / kRate);
    const double ah = std::exp(-2 * kPi * lowCut / kRate);
    double lp = 0, lp2 = 0;
    const std::size_t a = idx(t0);
    const std::size_t n = idx(dur);
    for (std::size_t i = 0; i < n && a + i < b.size(); ++i) {
        const double x = nz.next();
        lp = (1 - al) * x + al * lp;    // remove highs
        lp2 = (1 - ah) * lp + ah * lp2; // track lows to subtract them
        const double t = static_cast<double>(i) / kRate;
        // lp holds what lies below highCut and lp2 what lies below lowCut, so their difference is
        // the band between.
        b[a + i] += static_cast<float>(amp * env(t / dur, t) * (lp - lp2) * 3.0);
    }
}

// Make a buffer loop seamlessly: cross-fade its tail into its head.
Buf loopify(Buf b, double fadeSeconds) {
    const std::size_t f = idx(fadeSeconds);
    if (b.size() <= 2 * f) {
        return b;
    }
    const std::size_t n = b.size() - f;
    Buf out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < f; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(f);
        // At i = 0 the output is b[n], the sample that followed the last one kept (b[n - 1]), so
        // the wrap has no jump. The weight then moves over to the original head by i = f.
        out[i] = static_cast<float>(b[i] * w + b[n + i] * (1 - w));
    }
    return out;
}

// The very first and last samples become 0. A fade of zero length runs no loop, so nothing is
// divided by 0.
void fadeEdges(Buf& b, double in, double outS) {
    const std::size_t fi = idx(in), fo = idx(outS);
    for (std::size_t i = 0; i < fi && i < b.size(); ++i) {
        b[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fi));
    }
    for (std::size_t i = 0; i < fo && i < b.size(); ++i) {
        b[b.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fo));
    }
}

void normalize(Buf& b, double peak) {
    float m = 0;
    for (const float v : b) {
        m = std::max(m, std::abs(v));
    }
    // An all-zero buffer has no peak to scale by and is left alone. Otherwise the gain may go up
    // or down, so the amplitudes in the synth functions only set the balance within one sound.
    if (m > 0) {
        const float k = static_cast<float>(peak) / m;
        for (float& v : b) {
            v *= k;
        }
    }
}

// Has to be the last step of a sound: mixing, cross-fading or fading after it would move the peak
// away from the requested level.
Buf finish(Buf b, double peak = 0.6) {
    normalize(b, peak);
    return b;
}

// --- the sounds ---

Buf ambulance() { // gentle two-tone siren passing by
    Buf b = silence(2.6);
    for (int k = 0; k < 5; ++k) {
        const double f = k % 2 == 0 ? 660 : 880;
        // Tones start 0.5 s apart but last 0.55 s, so each overlaps the next a little. The fifth
        // ends at 2.55 s, inside the buffer.
        tone(b, k * 0.5, 0.55, f, f, 0.5, 0.05, 0.3);
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Half a sine over the whole length: silent at both ends and loudest at 1.3 s.
        b[i] *= static_cast<float>(std::sin(kPi * t / 2.6));
    }
    return finish(b, 0.5);
}

Buf knock() { // a soft wooden pop as the gem comes off
    Buf b = silence(0.35);
    tone(b, 0, 0.25, 520, 260, 0.8, 0.002, 0.4);
    noise(b, 0, 0.05, 800, 5000, 0.5, [](double u, double) { return 1 - u; });
    return finish(b);
}

Buf rubLoop() { // soft rubbing, steady
    Buf b = silence(2.2);
    // The 4 Hz wobble makes 8 whole cycles in the 2.0 s that loopify leaves, so its rhythm carries
    // on across the wrap.
    noise(b, 0, 2.2, 300, 2500, 0.6,
          [](double, double t) { return 0.6 + 0.4 * std::sin(2 * kPi * 4.0 * t); });
    return finish(loopify(b, 0.2), 0.45);
}

Buf gemRemoved() { // little sparkly arpeggio
    Buf b = silence(0.7);
    const double notes[] = {784, 988, 1175, 1568};
    for (int k = 0; k < 4; ++k) {
        tone(b, k * 0.08, 0.4, notes[k], notes[k], 0.5, 0.005, 0.2);
    }
    return finish(b, 0.5);
}

Buf showerLoop() { // running water
    Buf b = silence(3.2);
    noise(b, 0, 3.2, 500, 7000, 0.6, [](double, double t) {
        return 0.8 + 0.2 * std::sin(2 * kPi * 1.5 * t) * std::sin(2 * kPi * 0.7 * t);
    });
    return finish(loopify(b, 0.3), 0.45);
}

Buf brushLoop() { // scrub-scrub
    Buf b = silence(1.8);
    for (int k = 0; k < 6; ++k) {
        // The last stroke runs from 1.5 to 1.76 s, but the loop is cut at 1.7 s. loopify blends
        // the remainder into the head, where the first stroke is rising.
        noise(
            b, k * 0.3, 0.26, 1500, 8000, 0.7, [](double u, double) { return std::sin(kPi * u); },
            static_cast<unsigned>(k + 3));
    }
    return finish(loopify(b, 0.1), 0.45);
}

Buf heartbeatLoop() { // lub-dub at 72 beats a minute, two beats
    // A soft thump where small phone speakers play (150 to 1000 Hz): a falling tone with its
    // overtones and a short band of noise for the knock, the dub a little higher and softer.
    const double beat = 60.0 / 72.0;
    // The second dub ends near 1.17 s of 1.67 s, so the tail is already silent and there is
    // nothing to cross-fade. The length must stay a whole number of beats to keep the pulse even.
    Buf b = silence(2 * beat);
    for (int k = 0; k < 2; ++k) {
        const double t = k * beat;
        tone(b, t, 0.15, 250, 165, 0.9, 0.004, 0.7);
        // Seeds 21 to 24 across both loops give the four thumps different noise.
        noise(
            b, t, 0.06, 180, 900, 0.5, [](double u, double) { return 1 - u; },
            static_cast<unsigned>(k + 21));
        tone(b, t + 0.22, 0.12, 300, 190, 0.6, 0.004, 0.6);
        noise(
            b, t + 0.22, 0.05, 200, 1000, 0.35, [](double u, double) { return 1 - u; },
            static_cast<unsigned>(k + 23));
    }
    return finish(b, 0.7);
}

Buf machineComing() { // motor gliding down
    Buf b = silence(1.3);
    tone(b, 0, 1.2, 220, 140, 0.5, 0.1, 0.6);
    noise(b, 0, 1.2, 100, 900, 0.2, [](double u, double) { return std::sin(kPi * u); });
    // Starts 0.1 s before the glide ends, so the closing sound overlaps its fading tail.
    tone(b, 1.1, 0.15, 300, 200, 0.4, 0.002);
    return finish(b, 0.5);
}

Buf machineRunning() { // soft hum with two friendly beeps
    Buf b = silence(2.2);
    tone(b, 0, 2.1, 220, 220, 0.3, 0.2, 0.5);
    tone(b, 0.3, 0.15, 1320, 1320, 0.3);
    tone(b, 1.7, 0.2, 1760, 1760, 0.3);
    return finish(b, 0.5);
}

Buf switchClick() {
    Buf b = silence(0.2);
    noise(b, 0, 0.03, 1000, 8000, 0.8, [](double u, double) { return 1 - u; });
    tone(b, 0, 0.08, 1800, 1200, 0.4, 0.001);
    return finish(b, 0.5);
}

Buf pumpPuffs() { // squeeze-puff of the blood-pressure bulb
    Buf b = silence(2.6);
    for (int k = 0; k < 4; ++k) {
        noise(
            b, k * 0.6, 0.3, 200, 2500, 0.7,
            [](double u, double) { return std::sin(kPi * u) * (1 - 0.5 * u); },
            static_cast<unsigned>(k + 9));
        tone(b, k * 0.6, 0.12, 180, 120, 0.3, 0.005);
    }
    return finish(b, 0.5);
}

// Cheerful title loop: I-V-vi-IV in C at 120 beats a minute, twelve bars (24 s).
Buf music() {
    const double bar = 2.0;
    const int bars = 12;
    Buf b = silence(bar * bars);
    const double roots[4] = {130.81, 196.00, 220.00, 174.61};        // C G A F
    // Semitones from root to third. For C, 261.62 Hz times 2^(4/12) gives about 329.6 Hz, an E.
    const int third[4] = {4, 4, 3, 4};                               // major, major, minor, major
    const double scale[] = {523.25, 587.33, 659.25, 783.99, 880.00}; // pentatonic
    const int melody[16] = {0, 2, 4, 2, 3, 2, 1, 0, 2, 4, 3, 4, 2, 1, 0, 1};
    for (int k = 0; k < bars; ++k) {
        const double t = k * bar;
        const double root = roots[k % 4];
        const double semi = std::pow(2.0, 1.0 / 12.0);
        // Bass on each beat, an octave above the chord's root: phone speakers play little
        // below 150 Hz.
        for (int beat = 0; beat < 4; ++beat) {
            tone(b, t + beat * 0.5, 0.45, root, root, 0.3, 0.01, 0.5);
        }
        // Chord stabs on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            const double s = t + beat * 0.5 + 0.25;
            tone(b, s, 0.22, root * 2, root * 2, 0.08, 0.005);
            tone(b, s, 0.22, root * 2 * std::pow(semi, third[k % 4]),
                 root * 2 * std::pow(semi, third[k % 4]), 0.08, 0.005);
            // Three times the root is the fifth above the doubled root, a ratio of 3:2, so no
            // semitone step is needed.
            tone(b, s, 0.22, root * 3, root * 3, 0.08, 0.005);
        }
        // Melody: eighth notes, resting on the last two of every fourth bar.
        for (int n = 0; n < 8; ++n) {
            if (k % 4 == 3 && n >= 6) {
                continue;
            }
            // The 16-note pattern spans two bars: even bars play its first half, odd bars its
            // second.
            const int m = melody[(k * 8 + n) % 16];
            // Each pass of four bars moves the tune one scale step up. The index wraps, so degree
            // 4 in the second pass becomes (4 + 1) % 5 = 0 and drops to the lowest note.
            const double f = scale[(m + (k / 4)) % 5];
            tone(b, t + n * 0.25, 0.24, f, f, 0.16, 0.004, 0.25);
        }
        // Soft shaker.
        for (int n = 0; n < 8; ++n) {
            // Even eighths, which fall on the beat, are louder. The seed k * 8 + n differs for all
            // 96 hits.
            noise(
                b, t + n * 0.25, 0.05, 4000, 10000, n % 2 ? 0.05 : 0.09,
                [](double u, double) { return 1 - u; }, static_cast<unsigned>(k * 8 + n));
        }
    }
    // The last notes end before 24 s, so a 3 ms fade is enough to bring both ends of the loop to
    // zero.
    fadeEdges(b, 0.003, 0.003);
    return finish(b, 0.55);
}

// Together with unique_ptr this closes the encoder on each early return of writeMp3.
struct LameDeleter {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Binary mode matters on Windows, where text mode would expand newline bytes inside the audio
// data.
bool writeBytes(const std::vector<unsigned char>& bytes, const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        return false;
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

std::vector<short> toPcm(const std::vector<float>& s) {
    std::vector<short> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Clamping comes first because a value beyond the range of short would not survive the
        // cast. Full scale is 32000, a little under the limit of 32767; a peak of 0.6 becomes
        // 19200.
        const double v = std::clamp(static_cast<double>(s[i]), -1.0, 1.0);
        pcm[i] = static_cast<short>(std::lround(v * 32000.0));
    }
    return pcm;
}
} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. Rows hold
// function pointers: no sound is computed until synth is called.
const std::vector<SoundRow>& soundTable() {
    static const std::vector<SoundRow> rows = {
        {"BloodPressure.mp3", "BloodPressure.mp3", pumpPuffs},
        {"Craker Remove.mp3", "Craker Remove.mp3", knock},
        {"Injury_Remover.mp3", "Injury_Remover.mp3", rubLoop},
        {"Stomuch_Remove.mp3", "Stomuch_Remove.mp3", gemRemoved},
        // The desktop mixer cannot play AAC; the runtime maps the request to the .ogg stem.
        {"Water_Shower.m4a", "Water_Shower.ogg", showerLoop},
        {"ambulance2.mp3", "ambulance2.mp3", ambulance},
        {"brush sound.mp3", "brush sound.mp3", brushLoop},
        {"heartbeat_sound.mp3", "heartbeat_sound.mp3", heartbeatLoop},
        {"main screen.mp3", "main screen.mp3", music},
        {"x-machine coming sound.mp3", "x-machine coming sound.mp3", machineComing},
        {"x-ray machine runing sound.mp3", "x-ray machine runing sound.mp3", machineRunning},
        {"x-ray switch sound.mp3", "x-ray switch sound.mp3", switchClick},
    };
    return rows;
}

bool writeMp3(const std::vector<float>& samples, const std::string& path) {
    std::unique_ptr<lame_global_flags, LameDeleter> gf(lame_init());
    if (!gf) {
        return false;
    }
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), kSampleRate);
    // Set explicitly because LAME may otherwise choose a lower output rate to suit the bit rate.
    lame_set_out_samplerate(gf.get(), kSampleRate);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), 96);
    lame_set_quality(gf.get(), 5);
    // Settings take effect here, so they must all come before this call, and encoding after it.
    if (lame_init_params(gf.get()) < 0) {
        return false;
    }
    std::vector<short> pcm = toPcm(samples);
    // LAME's worst case is 1.25 bytes a sample plus 7200, with some room added. The 24 s of music,
    // 1058400 samples, get 1346584 bytes.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
    // The input was declared as one channel, so the same buffer can stand in for left and right.
    const int n = lame_encode_buffer(gf.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                     out.data(), static_cast<int>(out.size()));
    if (n < 0) {
        return false;
    }
    std::vector<unsigned char> mp3(out.begin(), out.begin() + n);
    std::vector<unsigned char> tail(7200);
    // Drains the samples LAME still holds back; without it the end of the sound would be lost.
    const int m = lame_encode_flush(gf.get(), tail.data(), static_cast<int>(tail.size()));
    if (m < 0) {
        return false;
    }
    mp3.insert(mp3.end(), tail.begin(), tail.begin() + m);
    // The info frame at the start carries the exact length (encoder delay and padding).
    std::vector<unsigned char> tag(2880);
    // Only after the flush are the totals in this frame final. LAME reserved its place as the
    // first frame of the stream, so the copy below overwrites that frame and shifts nothing.
    const std::size_t t = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
    if (t > 0 && t <= mp3.size()) {
        std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(t), mp3.begin());
    }
    return writeBytes(mp3, path);
}

// Packets pass from the Vorbis encoder into an Ogg stream, which groups them into pages, and
// flushPage appends the pages to bytes. The samples go in as floats, without the clamping and
// rounding of toPcm.
bool writeOgg(const std::vector<float>& samples, const std::string& path) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, 0.4f) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Mendova");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4D454E44); // fixed serial number: same bytes on every run
    std::vector<unsigned char> bytes;
    // The page only points into memory owned by the stream, so its bytes are copied before the
    // next call on os.
    auto flushPage = [&](ogg_page& og) {
        bytes.insert(bytes.end(), og.header, og.header + og.header_len);
        bytes.insert(bytes.end(), og.body, og.body + og.body_len);
    };
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page og;
    // Flushing forces the three header packets out now, so that audio begins on a fresh page as
    // the Ogg mapping of Vorbis requires.
    while (ogg_stream_flush(&os, &og) != 0) {
        flushPage(og);
    }
    const std::size_t chunk = 4096;
    std::size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // pos never passes samples.size(), so the subtraction cannot wrap. 10000 samples go in as
        // 4096, 4096, 1808 and then 0.
        const std::size_t n = std::min(chunk, samples.size() - pos);
        if (n == 0) {
            // A count of 0 tells the encoder that the input has ended. It then marks its last
            // packet, which sets the end flag on the final page and stops the outer loop; an empty
            // input comes here at once.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(pos),
                      samples.begin() + static_cast<std::ptrdiff_t>(pos + n), buf[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // A chunk may complete no block or several, so blocks, packets and pages are each drained
        // before more samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    flushPage(og);
                    if (ogg_page_eos(&og) != 0) {
                        eos = true;
                    }
                }
            }
        }
    }
    // Released in reverse order of dependence: the block uses the dsp state, which uses vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return writeBytes(bytes, path);
}

} // namespace artgen
