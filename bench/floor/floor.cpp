// The floor the game's start and frames are compared with: the least an SDL program does to show one line
// of Chinese text in a window. It opens the window, opens the font with SDL_ttf, draws the line and exits.
//
//     varunel_floor FONT [--size W H] [--frames N]
//
// With --frames it draws N changing frames (the line one character longer, rendered again, on a clear
// screen) and N idle ones (the same line drawn again) and prints the median of each in microseconds.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: varunel_floor FONT [--size W H] [--frames N]\n");
        return 2;
    }
    int width = 540, height = 960, frames = 1;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 2 < argc) {
            width = std::atoi(argv[++i]);
            height = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[1], height / 30);
    if (renderer == nullptr || font == nullptr) return 1;
    const char* words = "考场里很安静，只听得见笔尖划过纸面的声音。";  // three bytes a character
    const std::size_t characters = std::strlen(words) / 3;
    SDL_Texture* text = nullptr;
    SDL_Rect place{width / 10, height / 2, 0, 0};
    auto draw = [&](std::size_t shown) {
        if (shown > 0) {
            if (text != nullptr) SDL_DestroyTexture(text);
            const std::string part(words, shown * 3);
            SDL_Surface* line = TTF_RenderUTF8_Blended(font, part.c_str(), SDL_Color{255, 255, 255, 255});
            text = SDL_CreateTextureFromSurface(renderer, line);
            place.w = line->w;
            place.h = line->h;
            SDL_FreeSurface(line);
        }
        SDL_SetRenderDrawColor(renderer, 30, 60, 50, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, text, nullptr, &place);
        SDL_RenderPresent(renderer);
    };
    draw(characters);
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    if (frames > 1) {
        std::vector<double> changing, idle;
        for (int f = 0; f < frames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            draw(1 + static_cast<std::size_t>(f) % characters);
            changing.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        for (int f = 0; f < frames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            draw(0);
            idle.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::printf("changing_us %.1f idle_us %.1f\n", median(changing), median(idle));
    }
    SDL_DestroyTexture(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
