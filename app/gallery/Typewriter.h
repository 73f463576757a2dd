#pragma once
// Reveals the Text on its object one code point at a time, like a typewriter: the unrevealed tail is kept in
// the string behind a fully transparent colour tag, so it keeps its place in the layout and nothing already
// shown moves when the next character appears. Colour tags in the text are honoured (they are not
// counted as characters). Runs on game time; the text must keep rich text on.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace varunel {

class Text;

class Typewriter : public Behaviour {
public:
    float secondsPerCodePoint = 0.05f;
    // Starts revealing the text it finds on its first frame.
    bool playOnStart = true;

    // Reveals the Text's current string from its start (or the string last played, while one is playing).
    void Play();
    // Reveals `fullText` from its start.
    void Play(std::string fullText);
    // Shows everything at once and stops.
    void ShowAll();

    bool playing() const { return playing_; }
    // Characters revealed so far (tags not counted).
    int shownCount() const { return shown_; }
    const std::string& fullText() const { return full_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int count);
    Text* target() const;

    std::string full_;
    int total_ = 0;
    int shown_ = 0;
    double elapsed_ = 0;
    bool playing_ = false;
};

// `fullText` with its first `shown` characters visible and the rest behind a transparent colour tag;
// `fullText` itself once every character is shown.
std::string TypewriterText(std::string_view fullText, int shown);

}  // namespace varunel
