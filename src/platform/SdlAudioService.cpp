#include "SdlAudioService.hpp"

#include "Log.hpp"

#include <SDL.h>

#include <cstring>

namespace platform {

SdlAudioService::SdlAudioService(std::filesystem::path soundsFolder, Post post)
    : MixingAudioService(std::move(soundsFolder), std::move(post), SAMPLE_RATE, Mixer::DEFAULT_RAMP_FRAMES)
{
    if (open(nullptr)) return;
    log::info("audio", std::string("no audio device (") + SDL_GetError() + "); using the dummy driver");
    if (!open("dummy")) log::error("audio", std::string("the dummy audio driver failed too: ") + SDL_GetError());
}

SdlAudioService::~SdlAudioService() { close(); }

bool SdlAudioService::open(const char* driver)
{
    // With a driver named, the subsystem comes up with that driver alone;
    // otherwise SDL_AUDIODRIVER or SDL's own order decides.
    if (driver) {
        if (SDL_AudioInit(driver) != 0) return false;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        isSubsystemUp_ = true;
    }
    SDL_AudioSpec wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudioService::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    // No changes allowed: SDL converts to what the hardware takes, so the
    // mixer always runs at our rate and format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        if (isSubsystemUp_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            isSubsystemUp_ = false;
        } else {
            SDL_AudioQuit();
        }
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driverName_ = name ? name : "";
    if (driver) isSubsystemUp_ = false; // SDL_AudioInit owns it; closed with SDL_AudioQuit
    log::info("audio", "audio device open on driver \"" + driverName_ + "\"");
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioService::close()
{
    if (device_ != 0) {
        // After this no callback runs, so the mixer and the handlers can go.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        if (isSubsystemUp_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        else
            SDL_AudioQuit();
    }
    isSubsystemUp_ = false;
}

void SdlAudioService::setPaused(bool isPaused)
{
    if (device_ != 0) SDL_PauseAudioDevice(device_, isPaused ? 1 : 0);
}

void SdlAudioService::callback(void* self, std::uint8_t* stream, int length)
{
    auto* service = static_cast<SdlAudioService*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    service->render(reinterpret_cast<float*>(stream), frames);
}

} // namespace platform
