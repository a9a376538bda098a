// synth RECIPE OUTPUT.wav: renders one effect (.sfx) or music loop (.music).
#include "Synthesizer.hpp"

#include "platform/WavFile.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: synth RECIPE.sfx|RECIPE.music OUTPUT.wav\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto sound = synth::Synthesizer::renderText(text.str(), argv[1], &error);
    if (!sound) {
        std::cerr << error << "\n";
        return 1;
    }
    if (!platform::WavFile::write16(argv[2], *sound, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}
