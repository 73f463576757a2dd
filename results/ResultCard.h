#pragma once
// A share-ready portrait picture of a result: the addressee (the name, or the anonymous salutation), the
// total, the university and major, the radar chart of the six subjects, the date and the game's name.
// It is drawn from its own small scene (scenes/result_card.json) on a separate offscreen engine, so the
// card looks the same whatever the player's screen shows, and written as a PNG.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "results/RadarMap.h"

namespace varunel {

struct ResultCardData {
    std::string addressee;                // the first line: the student's name or the anonymous salutation
    int total = 0;                        // out of 750
    std::string daxue;                    // as the rules name them (shown in the player's language)
    std::string zhuanye;
    std::array<float, 6> scores{};        // fractions right, result positions 0..5
    std::array<std::string, 6> subjects;  // display names of the six subjects
    std::string date;
};

// The card scene's root behaviour: where each part of the data goes.
class ResultCard : public Behaviour {
public:
    static constexpr const char* scenePath = "scenes/result_card.json";
    // The card's pixel size: a phone-shaped portrait, the shape story and chat apps show whole.
    static constexpr int width = 1080;
    static constexpr int height = 1920;

    // ---- set by the scene
    Handle<Text> addressee;
    Handle<Text> total;
    Handle<Text> daxue;
    Handle<Text> zhuanye;
    Handle<Text> date;
    Handle<RadarMap> radarMap;
    std::vector<Handle<Text>> subjectLabels;  // six, clockwise from the top

    // Writes `data` into the card's texts and chart.
    void Fill(const ResultCardData& data);

    // Builds the card scene on its own offscreen engine, draws it and writes `file`. False, with one log
    // line naming the reason, when the scene cannot be built or the file cannot be written.
    static bool Render(const ResultCardData& data, const std::filesystem::path& file);
};

}  // namespace varunel
