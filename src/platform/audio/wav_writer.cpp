#include "platform/audio/wav_writer.h"

#include "platform/audio/pcm.h"

namespace tf {

namespace {

void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                       char((v >> 24) & 0xff)};
    out.write(b, 4);
}

void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

// The 44-byte header of a plain PCM WAV file with `dataBytes` of samples.
void header(std::ofstream& out, uint32_t dataBytes) {
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);  // the format chunk's size
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, Pcm::kSampleRate);
    put32(out, Pcm::kSampleRate * 2);  // bytes per second
    put16(out, 2);                     // bytes per frame
    put16(out, 16);                    // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
}

}  // namespace

bool WavWriter::open(const std::string& path, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "--audio-out: cannot write \"" + path + "\"";
        return false;
    }
    header(out_, 0);
    samples_ = 0;
    return true;
}

void WavWriter::write(std::span<const int16_t> samples) {
    if (!out_.is_open()) return;
    for (int16_t s : samples) put16(out_, uint16_t(s));
    samples_ += samples.size();
}

bool WavWriter::close() {
    if (!out_.is_open()) return true;
    // A WAV file holds at most 4 GiB: beyond that the sizes say as much as they can.
    const uint64_t bytes = std::min<uint64_t>(samples_ * 2, 0xffffffffu - 36);
    out_.seekp(0);
    header(out_, uint32_t(bytes));
    out_.flush();
    const bool ok = bool(out_);
    out_.close();
    return ok;
}

}  // namespace tf
