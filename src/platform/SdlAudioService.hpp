#pragma once

#include "MixingAudioService.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// The real audio: an SDL2 device at 44100 Hz, stereo float, fed by our mixer
// on SDL's audio thread. When no device opens (no sound card, no server) it
// falls back to SDL's "dummy" driver, which consumes audio in real time, so
// positions and completions behave the same with nothing audible.
class SdlAudioService : public MixingAudioService {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int BUFFER_FRAMES = 1024; // about 23 ms per callback

    explicit SdlAudioService(std::filesystem::path soundsFolder, Post post = runtimePost());
    ~SdlAudioService() override;
    SdlAudioService(const SdlAudioService&) = delete;
    SdlAudioService& operator=(const SdlAudioService&) = delete;

    bool isOpen() const { return device_ != 0; } // false only when even the dummy driver failed
    const std::string& driverName() const { return driverName_; }
    // Stops or restarts the device's consumption (voices keep their positions).
    void setPaused(bool isPaused);

private:
    static void callback(void* self, std::uint8_t* stream, int length);
    bool open(const char* driver);
    void close();

    std::uint32_t device_ = 0;
    bool isSubsystemUp_ = false;
    std::string driverName_;
};

} // namespace platform
