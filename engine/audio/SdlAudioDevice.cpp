#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <span>

namespace varunel {

// What the callback reaches through SDL's user pointer; it lives until the device is closed.
struct detail::SdlAudioState {
    std::shared_ptr<Mixer> mixer;
    SDL_AudioDeviceID id = 0;
    std::atomic<std::uint64_t> pulled{0};
};

namespace {

constexpr int kPreferredRate = 48000;
constexpr Uint16 kBufferFrames = 1024;

void SDLCALL Pull(void* user, Uint8* stream, int length) {
    auto* state = static_cast<detail::SdlAudioState*>(user);
    try {
        // SDL hands out buffers aligned for the float format it was opened with.
        state->mixer->Render(std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
    } catch (...) {
        std::memset(stream, 0, static_cast<std::size_t>(length));  // nothing may escape into SDL's thread
    }
    state->pulled.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<Mixer> mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio could not start: ") + SDL_GetError();
        return nullptr;
    }
    auto state = std::make_unique<detail::SdlAudioState>();
    state->mixer = std::move(mixer);

    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = Pull;
    want.userdata = state.get();
    SDL_AudioSpec have{};
    state->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (state->id == 0) {
        error = std::string("no SDL audio output could be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The format is set before the first callback can run: the device starts paused.
    state->mixer->SetFormat({have.freq, have.channels});
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(state)));
    SDL_PauseAudioDevice(device->state_->id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<detail::SdlAudioState> state) : state_(std::move(state)), format_(state_->mixer->format()) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(state_->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint64_t SdlAudioDevice::buffersPulled() const { return state_->pulled.load(std::memory_order_relaxed); }

}  // namespace varunel
