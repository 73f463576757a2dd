// Prints a question bank as a sheet for review.
//   bank_sheet BANK.json [--assets DIR] [--subject NAME]            questions, options with the right one marked, explanation
//   bank_sheet BANK.json [--assets DIR] [--subject NAME] --blind N  stems and options shuffled by N, nothing marked
//   bank_sheet BANK.json [--assets DIR] [--subject NAME] --key N    the right letter of each question of that shuffle
// Questions are numbered "subject#index" (index from 1 in library order) in every form, so a blind reader's answers
// can be compared with the key line by line.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "exam/TimuBank.h"

namespace {

enum class Mode { Sheet, Blind, Key };

// splitmix64: a tiny, fixed generator so a shuffle number gives the same order on every machine.
std::uint64_t Next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<int> ShuffledValues(std::uint64_t& state) {
    std::vector<int> values = {0, 1, 2, 3};
    for (int i = 3; i > 0; --i) std::swap(values[static_cast<std::size_t>(i)], values[Next(state) % static_cast<std::uint64_t>(i + 1)]);
    return values;
}

int Usage() {
    std::cerr << "usage: bank_sheet BANK.json [--assets DIR] [--subject NAME] [--blind N | --key N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::filesystem::path bankFile = argv[1];
    std::filesystem::path assets = bankFile.parent_path().parent_path().parent_path();  // assets/data/banks/x.json
    std::string subject;
    Mode mode = Mode::Sheet;
    std::uint64_t shuffle = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--assets") assets = value;
        else if (arg == "--subject") subject = value;
        else if (arg == "--blind") mode = Mode::Blind, shuffle = std::strtoull(value.c_str(), nullptr, 10);
        else if (arg == "--key") mode = Mode::Key, shuffle = std::strtoull(value.c_str(), nullptr, 10);
        else return Usage();
    }

    varunel::TimuBankLoad bank = varunel::LoadTimuBank(bankFile, assets, bankFile.filename().string());
    if (!bank.ok()) {
        std::cerr << bank.error << "\n";
        return 1;
    }
    std::uint64_t state = shuffle;
    for (const varunel::TimuLib& lib : bank.libs) {
        if (!subject.empty() && lib.name != subject) continue;
        if (mode != Mode::Key) std::cout << "## " << lib.name << " (" << lib.timuList.size() << ")\n\n";
        for (std::size_t q = 0; q < lib.timuList.size(); ++q) {
            const varunel::Timu& t = *lib.timuList[q];
            const std::string id = lib.name + "#" + std::to_string(q + 1);
            const std::vector<int> order = mode == Mode::Sheet ? std::vector<int>{0, 1, 2, 3} : ShuffledValues(state);
            if (mode == Mode::Key) {
                for (int p = 0; p < 4; ++p)
                    if (order[static_cast<std::size_t>(p)] == 0) std::cout << id << " " << static_cast<char>('A' + p) << "\n";
                continue;
            }
            std::cout << id << ". " << t.StemText() << "\n";
            if (!t.FigureImage().empty()) std::cout << "   [figure: " << (assets / t.FigureImage()).string() << "]\n";
            for (int p = 0; p < 4; ++p) {
                const int value = order[static_cast<std::size_t>(p)];
                const char* mark = mode == Mode::Blind ? "" : (value == 0 ? "✔ " : "  ");
                std::cout << "   " << mark << static_cast<char>('A' + p) << ". " << t.OptionText(value) << "\n";
            }
            if (mode == Mode::Sheet && !t.explanation.empty()) std::cout << "   解析：" << t.explanation << "\n";
            std::cout << "\n";
        }
    }
    return 0;
}
