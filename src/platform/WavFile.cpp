#include "WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

std::uint32_t readU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::optional<SoundBuffer> fail(std::string* error, std::string reason)
{
    if (error) *error = std::move(reason);
    return std::nullopt;
}

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

} // namespace

std::optional<SoundBuffer> WavFile::decode(const std::vector<std::uint8_t>& bytes, std::string* error)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF/WAVE file");

    bool hasFormat = false;
    std::uint16_t channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::size_t size = readU32(chunk + 4);
        std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return fail(error, "truncated fmt chunk");
            std::uint16_t tag = readU16(chunk + 8);
            channels = readU16(chunk + 10);
            rate = readU32(chunk + 12);
            bits = readU16(chunk + 22);
            if (tag == FORMAT_EXTENSIBLE && size >= 26) tag = readU16(chunk + 8 + 24);
            if (tag != FORMAT_PCM) return fail(error, "unsupported format: not PCM");
            hasFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Some writers leave the size unset when streaming; take what is there.
            data = chunk + 8;
            dataSize = std::min(size, available);
        }
        at += 8 + size + (size & 1); // chunks are padded to even sizes
    }
    if (!hasFormat) return fail(error, "no fmt chunk");
    if (!data) return fail(error, "no data chunk");
    if (bits != 16) return fail(error, "unsupported format: " + std::to_string(bits) + "-bit");
    if (channels != 1 && channels != 2)
        return fail(error, "unsupported format: " + std::to_string(channels) + " channels");
    if (rate < 1000 || rate > 384000) return fail(error, "unsupported sample rate " + std::to_string(rate));

    SoundBuffer sound;
    sound.sampleRate = static_cast<int>(rate);
    sound.channels = channels;
    std::size_t count = dataSize / 2 / channels * channels;
    sound.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto v = static_cast<std::int16_t>(readU16(data + 2 * i));
        // The writer's scale, so that a read and a write give back the same bytes.
        sound.samples[i] = std::max(-1.0f, static_cast<float>(v) / 32767.0f);
    }
    return sound;
}

std::optional<SoundBuffer> WavFile::read(const std::filesystem::path& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot open " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    auto sound = decode(bytes, &reason);
    if (!sound) return fail(error, path.string() + ": " + reason);
    sound->name = path.stem().string();
    return sound;
}

std::vector<std::uint8_t> WavFile::encode16(const SoundBuffer& sound)
{
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    const auto dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putU32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putU32(out, 16);
    putU16(out, FORMAT_PCM);
    putU16(out, channels);
    putU32(out, rate);
    putU32(out, rate * channels * 2);
    putU16(out, static_cast<std::uint16_t>(channels * 2));
    putU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putU32(out, dataSize);
    for (float s : sound.samples) {
        float clamped = std::clamp(s, -1.0f, 1.0f);
        auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        putU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

bool WavFile::write16(const std::filesystem::path& path, const SoundBuffer& sound, std::string* error)
{
    auto bytes = encode16(sound);
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        if (error) *error = "cannot rename to " + path.string() + ": " + code.message();
        return false;
    }
    return true;
}

SoundBuffer WavFile::resample(const SoundBuffer& sound, int targetRate)
{
    if (targetRate == sound.sampleRate || sound.channels <= 0 || targetRate <= 0) return sound;
    SoundBuffer out;
    out.name = sound.name;
    out.sampleRate = targetRate;
    out.channels = sound.channels;
    const std::int64_t inFrames = sound.frameCount();
    const auto outFrames =
        static_cast<std::int64_t>(std::llround(static_cast<double>(inFrames) * targetRate / sound.sampleRate));
    out.samples.resize(static_cast<std::size_t>(outFrames * sound.channels));
    const double step = static_cast<double>(sound.sampleRate) / targetRate;
    for (std::int64_t f = 0; f < outFrames; ++f) {
        double source = static_cast<double>(f) * step;
        auto i0 = static_cast<std::int64_t>(source);
        double t = source - static_cast<double>(i0);
        std::int64_t i1 = std::min(i0 + 1, inFrames - 1);
        i0 = std::min(i0, inFrames - 1);
        for (int c = 0; c < sound.channels; ++c) {
            float a = sound.samples[static_cast<std::size_t>(i0 * sound.channels + c)];
            float b = sound.samples[static_cast<std::size_t>(i1 * sound.channels + c)];
            out.samples[static_cast<std::size_t>(f * sound.channels + c)] = static_cast<float>(a + (b - a) * t);
        }
    }
    return out;
}

} // namespace platform
