/*
 * Stores rendered samples in one file per key and gives them back only if the stored key, length
 * and checksum match. The layout is the magic, the key's size, the key, the frame count, a
 * checksum and the samples; keep writes it in that order and find must take it apart in the same
 * order. Both run the key through versioned, as does fileOf, which hashes the result for the file
 * name. With an empty folder nothing is read or written.
 */
#include "platform/audio/sound_cache.h"

#include <cstdlib>
#include <cstring>

#include "platform/store/atomic_file.h"

namespace tf {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'T', 'F', 'P', 'C', 'M', '\n', '1', '\n'};
// The longest render there is (two minutes of music) and its key, with room to spare.
constexpr size_t kMaxFileBytes = 64u << 20;

// FNV-1a, 64 bits: quick, and spread well enough to name files.
uint64_t fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The version goes in front of the key: "s:shot" becomes "synth 1", a newline, then "s:shot". A
// bump therefore changes both the text hashed for the file's name and the key stored in it.
std::string versioned(std::string_view key) {
    return "synth " + std::to_string(SoundCache::kSynthVersion) + "\n" + std::string(key);
}

template <class T>
void put(std::string& out, T value) {
    // Written in the machine's own byte order, which take copies back unchanged.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool take(std::string_view& in, T& value) {
    if (in.size() < sizeof value) return false;
    // Copied rather than cast, since the number may follow a key of any length and need not be
    // aligned.
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

}  // namespace

fs::path SoundCache::userFolder() {
    // The XDG rule: a relative XDG_CACHE_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "threefronts" / "sounds";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".cache" / "threefronts" / "sounds";
    return {};
}

fs::path SoundCache::fileOf(std::string_view key) const {
    const std::string full = versioned(key);
    char name[32];
    // Sixteen hex digits, ".pcm" and the closing zero take 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.pcm",
                  static_cast<unsigned long long>(fnv1a(full.data(), full.size())));
    return folder_ / name;
}

std::optional<std::vector<int16_t>> SoundCache::find(std::string_view key) const {
    if (folder_.empty()) return std::nullopt;
    const FileRead read = readWholeFile(fileOf(key), kMaxFileBytes);
    if (read.status != FileRead::Status::Read) return std::nullopt;
    std::string_view in = read.bytes;
    const std::string full = versioned(key);
    uint64_t keySize = 0, frames = 0, sum = 0;
    if (in.size() < sizeof kMagic || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    in.remove_prefix(sizeof kMagic);
    if (!take(in, keySize) || keySize != full.size() || in.size() < keySize ||
        in.substr(0, keySize) != full)
        return std::nullopt;
    in.remove_prefix(keySize);
    // What is left must be exactly the samples: 100 frames need 200 bytes, so a file cut short
    // ends here.
    if (!take(in, frames) || !take(in, sum) || in.size() != frames * sizeof(int16_t))
        return std::nullopt;
    if (fnv1a(in.data(), in.size()) != sum) return std::nullopt;
    std::vector<int16_t> samples(frames);
    if (frames) std::memcpy(samples.data(), in.data(), in.size());
    return samples;
}

void SoundCache::keep(std::string_view key, const std::vector<int16_t>& samples) const {
    if (folder_.empty()) return;
    const std::string full = versioned(key);
    const size_t bytes = samples.size() * sizeof(int16_t);
    std::string out;
    // The 24 is three 8-byte numbers: key size, frame count and checksum.
    out.reserve(sizeof kMagic + full.size() + 24 + bytes);
    out.append(kMagic, sizeof kMagic);
    put(out, uint64_t(full.size()));
    out += full;
    put(out, uint64_t(samples.size()));
    put(out, fnv1a(samples.data(), bytes));
    out.append(reinterpret_cast<const char*>(samples.data()), bytes);
    // A folder that cannot be written only means rendering again next time.
    (void)replaceFile(fileOf(key), out);
}

}  // namespace tf
