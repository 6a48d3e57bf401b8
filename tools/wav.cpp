/*
 * Synthesizes simple tones and wraps PCM samples in a WAV file held in memory. A single tone is a
 * list of one note; each note's samples are appended to one shared buffer, which is encoded once
 * at the end, so the header's sizes cover the whole sequence.
 */
#include "tools/wav.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

void check_format(const WavFormat& format) {
    if (format.channels < 1 || format.channels > 2 || (format.bits != 8 && format.bits != 16) ||
        format.rate == 0)
        throw std::invalid_argument("wav: unsupported format");
}

// Writes little-endian fields and tags into a buffer sized in advance.
struct HeaderWriter {
    // The next byte to write. Nothing checks the end of the buffer, so the fields written must add
    // up to the space set aside.
    u8* p;
    void u16_le(u32 v) {
        *p++ = u8(v);
        *p++ = u8(v >> 8);
    }
    void u32_le(u32 v) {
        u16_le(v & 0xFFFF);
        u16_le(v >> 16);
    }
    void tag(const char* t) {
        std::memcpy(p, t, 4);
        p += 4;
    }
};

} // namespace

u32 wav_data_size(const WavFormat& format, u32 duration_ms) {
    check_format(format);
    // The product is taken in 64 bits, as 44100 Hz for 100000 ms already exceeds 32. Rounding down
    // to whole frames comes before the byte count, so no frame is cut: 22050 Hz for 33 ms gives
    // 727 frames, 1454 bytes in 16-bit mono.
    u64 frames = u64(format.rate) * duration_ms / 1000;
    return u32(frames * format.channels * (format.bits / 8));
}

std::vector<u8> wav_encode(const WavFormat& format, const std::vector<u8>& samples) {
    check_format(format);
    u32 block_align = u32(format.channels) * (format.bits / 8);
    u32 data_size = u32(samples.size());
    u32 pad = data_size & 1; // chunks are padded to an even length
    std::vector<u8> out(44 + data_size + pad, 0);
    HeaderWriter w{out.data()};
    w.tag("RIFF");
    // Leaves out the 8 bytes of the tag and this field but includes the pad, while the data
    // chunk's size omits the pad: 3 sample bytes give 40 here, 3 there and a 48-byte file.
    w.u32_le(36 + data_size + pad);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32_le(16);
    w.u16_le(1); // PCM
    w.u16_le(format.channels);
    w.u32_le(format.rate);
    w.u32_le(format.rate * block_align);
    w.u16_le(block_align);
    w.u16_le(format.bits);
    w.tag("data");
    w.u32_le(data_size);
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (data_size) std::memcpy(w.p, samples.data(), data_size);
    return out;
}

namespace {

// Appends duration_ms of a sine tone (silence at 0 Hz) with a short fade in and out, the same on
// every channel.
void append_note(const WavFormat& format, const WavNote& note, u32 amplitude_percent,
                 std::vector<u8>& samples) {
    const u32 bytes = wav_data_size(format, note.duration_ms);
    const u32 frame_bytes = u32(format.channels) * (format.bits / 8);
    const u32 frames = bytes / frame_bytes;
    u32 fade = format.rate / 200; // 5 ms
    // Keeps the two fades of a short note from overlapping. If fade ends up 0, neither branch
    // below runs, so nothing is divided by it.
    if (fade > frames / 2) fade = frames / 2;
    const double amplitude = (amplitude_percent > 100 ? 100 : amplitude_percent) / 100.0;
    const double two_pi = 6.283185307179586;
    for (u32 i = 0; i < frames; ++i) {
        double envelope = 1.0;
        if (i < fade) envelope = double(i) / fade;
        if (frames - 1 - i < fade) envelope = double(frames - 1 - i) / fade;
        const double v =
            amplitude * envelope * std::sin(two_pi * note.frequency_hz * i / format.rate);
        for (u32 c = 0; c < format.channels; ++c) {
            if (format.bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so full swing covers 1 to
                // 255; 16-bit ones are signed around 0.
                samples.push_back(u8(128 + std::lround(v * 127)));
            } else {
                const u16 s = u16(s16(std::lround(v * 32767)));
                samples.push_back(u8(s));
                samples.push_back(u8(s >> 8));
            }
        }
    }
}

} // namespace

std::vector<u8> wav_notes(const WavFormat& format, std::span<const WavNote> notes,
                          u32 amplitude_percent) {
    check_format(format);
    std::vector<u8> samples;
    for (const WavNote& note : notes) append_note(format, note, amplitude_percent, samples);
    return wav_encode(format, samples);
}

std::vector<u8> wav_tone(const WavFormat& format, u32 duration_ms, u32 frequency_hz,
                         u32 amplitude_percent) {
    const WavNote note{duration_ms, frequency_hz};
    return wav_notes(format, {&note, 1}, amplitude_percent);
}
