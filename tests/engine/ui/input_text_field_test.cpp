#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextEditBuffer.h"

namespace varunel {
namespace {

using widget_testing::Box;
using widget_testing::Place;

// ---- the editing model

TEST(TextEditBuffer, EditsWholeCodePointsOfMultiByteText) {
    TextEditBuffer b;
    b.Insert("高考");   // 3 bytes each
    b.Insert("😀");     // 4 bytes
    b.Insert("a");
    EXPECT_EQ(b.text(), "高考😀a");
    EXPECT_EQ(b.length(), 4);
    EXPECT_EQ(b.caret(), 4);

    EXPECT_TRUE(b.MoveLeft());
    EXPECT_TRUE(b.MoveLeft());
    EXPECT_TRUE(b.Backspace());  // removes 考, all three bytes of it
    EXPECT_EQ(b.text(), "高😀a");
    EXPECT_EQ(b.caret(), 1);
    b.Insert("中");
    EXPECT_EQ(b.text(), "高中😀a");
    EXPECT_TRUE(b.Delete());     // removes the four-byte emoji
    EXPECT_EQ(b.text(), "高中a");

    b.MoveHome();
    EXPECT_FALSE(b.MoveLeft());
    EXPECT_FALSE(b.Backspace());
    b.MoveEnd();
    EXPECT_FALSE(b.MoveRight());
    EXPECT_FALSE(b.Delete());
    EXPECT_EQ(b.caret(), 3);
}

TEST(TextEditBuffer, CharacterLimitCountsCodePoints) {
    struct Case {
        int limit;
        const char* start;
        const char* insert;
        const char* expected;
    };
    const Case cases[] = {
        {4, "", "狗蛋来福大牛", "狗蛋来福"},  // 18 bytes typed, 4 code points kept
        {4, "ab", "铁柱铁锤", "ab铁柱"},
        {4, "abcd", "x", "abcd"},           // full: nothing more goes in
        {0, "", "一二三四五六", "一二三四五六"},  // no limit
        {3, "", "a\nb\tc\rd", "abc"},       // control characters are dropped before counting
    };
    for (const Case& c : cases) {
        TextEditBuffer b;
        b.characterLimit = c.limit;
        b.SetText(c.start);
        b.Insert(c.insert);
        EXPECT_EQ(b.text(), c.expected) << c.limit << " " << c.start << " + " << c.insert;
    }
    TextEditBuffer b;
    b.characterLimit = 2;
    b.SetText("小明小红");  // SetText cuts too, and puts the caret at the end
    EXPECT_EQ(b.text(), "小明");
    EXPECT_EQ(b.caret(), 2);
}

TEST(TextEditBuffer, CompositionIsShownAtTheCaretButNotCommitted) {
    TextEditBuffer b;
    b.SetText("ab");
    b.SetCaret(1);
    b.SetComposition("ni", 2);
    EXPECT_TRUE(b.composing());
    EXPECT_EQ(b.text(), "ab");
    EXPECT_EQ(b.DisplayText(), "anib");
    EXPECT_EQ(b.displayCaret(), 3);
    b.SetComposition("你", 1);
    EXPECT_EQ(b.DisplayText(), "a你b");
    b.SetComposition("", 0);  // the IME gave up
    EXPECT_FALSE(b.composing());
    EXPECT_EQ(b.DisplayText(), "ab");
}

// ---- the widget, driven through the event system

class TextField : public widget_testing::WidgetTest {
protected:
    TextField() {
        Box(object, {100, 1000, 600, 100});
        Place(labelObject, {10, 10, 580, 80});
        label.wrap = false;
        field.textComponent = &label;
        Image& hint = Box(hintObject, {10, 10, 580, 80});
        hint.raycastTarget = false;
        field.placeholder = &hint;
        subscriptions.push_back(field.onValueChanged += [this](const std::string& t) { values.push_back(t); });
        subscriptions.push_back(field.onEndEdit += [this](const std::string& t) { ended.push_back(t); });
    }
    void Focus() { Click({150, 1050}); }

    GameObject& object = world.CreateObject("Field");
    GameObject& labelObject = object.CreateChild("Text");
    GameObject& hintObject = object.CreateChild("Placeholder");
    Text& label = labelObject.AddComponent<Text>();
    InputField& field = object.AddComponent<InputField>();
    std::vector<std::string> values;
    std::vector<std::string> ended;
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

TEST_F(TextField, ClickFocusesTypingInsertsAtTheCaretAndAClickElsewhereEndsTheEdit) {
    std::vector<bool> textInput;
    const Subscription listening121 = events.textInputChanged() += [&](bool on) { textInput.push_back(on); };
    Type("ignored");  // nothing is focused yet
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(hintObject.GetComponent<Image>()->enabled());

    Focus();
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(events.focused(), &field);
    EXPECT_TRUE(engine.headless()->textInputActive());  // the backend's text entry follows the focus
    EXPECT_EQ(engine.headless()->textInputArea(), (Rect{100, 1000, 600, 100}));
    ASSERT_NE(field.caretObject(), nullptr);
    EXPECT_EQ(field.caretObject()->parent(), &labelObject);

    Type("高考");
    Type("😀");
    EXPECT_EQ(field.text(), "高考😀");
    EXPECT_EQ(label.text, "高考😀");
    EXPECT_FALSE(hintObject.GetComponent<Image>()->enabled());
    PressKey(Key::Left);
    PressKey(Key::Left);
    PressKey(Key::Backspace);  // one code point: 高
    EXPECT_EQ(field.text(), "考😀");
    EXPECT_EQ(field.caretPosition(), 0);
    Type("a");
    PressKey(Key::End);
    PressKey(Key::Backspace);
    EXPECT_EQ(field.text(), "a考");
    EXPECT_EQ(values, (std::vector<std::string>{"高考", "高考😀", "考😀", "a考😀", "a考"}));

    Click({900, 300});  // somewhere else
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(events.focused(), nullptr);
    EXPECT_FALSE(engine.headless()->textInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"a考"}));
    Type("late");
    EXPECT_EQ(field.text(), "a考");
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
}

TEST_F(TextField, ImeCompositionShowsUntilCommitted) {
    ASSERT_TRUE(Fonts::SharedCache()) << "run scripts/deps.sh for the system fonts";
    Focus();
    Type("我");
    Compose("s", 1);
    Compose("shi", 3);
    EXPECT_TRUE(field.composing());
    EXPECT_EQ(field.text(), "我");
    EXPECT_EQ(label.text, "我shi");
    EXPECT_EQ(label.mesh().triangleCount(), 2 * 4);  // drawn in the same frame: four glyph quads
    // The composition is underlined from the end of 我 to the end of "shi".
    ASSERT_NE(field.compositionObject(), nullptr);
    const Image* underline = field.compositionObject()->GetComponent<Image>();
    EXPECT_TRUE(underline->enabled());
    const auto& chars = label.layout().chars;
    const Rect line = field.compositionObject()->rectTransform().worldRect();
    EXPECT_FLOAT_EQ(line.x, 110 + chars.at(1).origin.x);
    EXPECT_FLOAT_EQ(line.max().x, 110 + chars.at(3).origin.x + chars.at(3).advance);
    PressKey(Key::Backspace);  // the IME's own key while composing: the text stays
    EXPECT_EQ(field.text(), "我");

    Compose("", 0);
    Type("是");  // the commit ends the composition
    EXPECT_FALSE(field.composing());
    EXPECT_FALSE(underline->enabled());
    EXPECT_EQ(field.text(), "我是");
    EXPECT_EQ(label.text, "我是");
    EXPECT_EQ(values, (std::vector<std::string>{"我", "我是"}));

    // A composition cut off by the end of the edit is dropped.
    Compose("xue", 3);
    Click({900, 300});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(label.text, "我是");
    EXPECT_EQ(ended, (std::vector<std::string>{"我是"}));
}

TEST_F(TextField, CharacterLimitHoldsForTypingPastingAndSetText) {
    field.characterLimit = 3;
    Focus();
    Type("狗蛋");
    Type("来福");
    EXPECT_EQ(field.text(), "狗蛋来");
    PressKey(Key::Backspace);
    engine.headless()->SetClipboardText("大牛");
    PressKey(Key::V, /*ctrl=*/true);
    EXPECT_EQ(field.text(), "狗蛋大");
    field.SetText("铁柱铁锤");
    EXPECT_EQ(field.text(), "铁柱铁");
    EXPECT_EQ(field.caretPosition(), 3);
}

TEST_F(TextField, EscapeEndsTheEditInsteadOfGoingBack) {
    int backs = 0;
    events.SetBackHandler([&] { ++backs; });
    Focus();
    PressKey(Key::Escape);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(backs, 0);
    Frame();  // the caret object goes at the end of the frame
    EXPECT_EQ(labelObject.Find("Caret"), nullptr);
    PressKey(Key::Escape);
    EXPECT_EQ(backs, 1);
}

TEST_F(TextField, AClickPutsTheCaretAtTheNearestBoundary) {
    ASSERT_TRUE(Fonts::SharedCache()) << "run scripts/deps.sh for the system fonts";
    field.SetText("一二三四");
    Click({111, 1050});  // at the text's left edge
    EXPECT_EQ(field.caretPosition(), 0);
    Click({650, 1050});  // right of the last character
    EXPECT_EQ(field.caretPosition(), 4);
    // The caret is drawn after the last character, across the line, and blinks in real time.
    const PlacedChar& last = label.layout().chars.at(3);
    const Rect caret = field.caretObject()->rectTransform().worldRect();
    EXPECT_FLOAT_EQ(caret.center().x, 110 + last.origin.x + last.advance);
    EXPECT_LT(caret.y, 1010 + last.origin.y);
    EXPECT_GT(caret.max().y, 1010 + last.origin.y + label.fontSize / 2);
    Image* caretImage = field.caretObject()->GetComponent<Image>();
    EXPECT_TRUE(caretImage->enabled());
    Seconds(0.6);
    EXPECT_FALSE(caretImage->enabled());
    PressKey(Key::Left);  // an edit or a move shows it again at once
    EXPECT_TRUE(caretImage->enabled());
    const float second = label.layout().chars.at(1).origin.x;  // the start of 二, rect-relative
    Click({110 + second + 2, 1050});
    EXPECT_EQ(field.caretPosition(), 1);
}

}  // namespace
}  // namespace varunel
