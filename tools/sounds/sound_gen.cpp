// sound_gen <output-dir>: writes the game's synthesised sounds as 16-bit mono WAV files at 44.1 kHz.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "tools/sounds/SoundSynth.h"
#include "tools/sounds/WavWriter.h"

// Exits with 2 for a wrong argument count and 1 when the directory or a file cannot be made.
int main(int argc, char** argv) {
    using namespace varunel::sounds;
    if (argc != 2) {
        std::cerr << "usage: sound_gen <output-dir>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A directory that already exists is no error, so a repeated run replaces the files in it.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "sound_gen: cannot create " << dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    // The first failure ends the run; sounds written before it stay on disk.
    for (const Sound& sound : AllSounds()) {
        std::string error;
        if (!WriteFileAtomically(dir / (sound.name + ".wav"), EncodeWav16Mono(sound.samples, kSampleRate), error)) {
            std::cerr << "sound_gen: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
