/*
 * Checks how script text becomes a list of commands, one per line, and what is said about lines
 * that cannot be read. The good lines are parsed one at a time and compared field by field; a
 * mixed script then shows that skipped lines still count towards line numbers. The bad scripts pin
 * the exact messages and the rule that a script with an error gives no commands at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/ScriptParser.h"

namespace varunel {
namespace {

// A line and every field its command should have. The defaults are part of the test: a case that
// leaves a field out expects the parser to have left it at that value too.
struct GoodLine {
    const char* line;
    ScriptCommandKind kind;
    const char* path = "";
    const char* text = "";
    const char* rest = "";
    Vector2 delta{};
    double seconds = 0;
    long frames = 0;
    Key key = Key::Other;
    bool ctrl = false;
    bool shift = false;
};

TEST(ScriptParser, EachCommandReadsItsArguments) {
    // Names may hold spaces, so drag takes its two numbers from the end of the line: "Big Map\t12
    // 1e2" gives the path "Big Map" and the delta {12, 100}. An expect text line can't tell yet
    // whether its first word is an object path, so it keeps both readings: "点了 1 次" is stored
    // whole in text, and also split into the path "点了" and the rest "1 次".
    const GoodLine cases[] = {
        {"click Gallery/Panel/ClickButton", ScriptCommandKind::Click, "Gallery/Panel/ClickButton"},
        {"click   Menu/Start Game  ", ScriptCommandKind::Click, "Menu/Start Game"},  // a name with a space
        {"drag List/Content 0 -250.5", ScriptCommandKind::Drag, "List/Content", "", "", {0, -250.5f}},
        {"drag Big Map\t12 1e2", ScriptCommandKind::Drag, "Big Map", "", "", {12, 100}},
        {"type 你好 Li #1", ScriptCommandKind::Type, "", "你好 Li #1"},  // '#' after the start is text
        {"key Backspace", ScriptCommandKind::KeyPress, "", "", "", {}, 0, 0, Key::Backspace},
        {"key Ctrl+V", ScriptCommandKind::KeyPress, "", "", "", {}, 0, 0, Key::V, true},
        {"key Ctrl+Shift+Left", ScriptCommandKind::KeyPress, "", "", "", {}, 0, 0, Key::Left, true, true},
        {"wait 0.25", ScriptCommandKind::Wait, "", "", "", {}, 0.25},
        {"wait 0", ScriptCommandKind::Wait},
        {"frames 30", ScriptCommandKind::Frames, "", "", "", {}, 0, 30},
        {"screenshot shots/after click.png", ScriptCommandKind::Screenshot, "", "shots/after click.png"},
        {"expect shown Gallery/Panel", ScriptCommandKind::ExpectShown, "Gallery/Panel"},
        {"expect hidden Gallery/Panel/Dot", ScriptCommandKind::ExpectHidden, "Gallery/Panel/Dot"},
        {"expect text 点了 1 次", ScriptCommandKind::ExpectText, "点了", "点了 1 次", "1 次"},
        {"expect text Gallery/Label <color=#C8102E>", ScriptCommandKind::ExpectText, "Gallery/Label",
         "Gallery/Label <color=#C8102E>", "<color=#C8102E>"},
        {"expect text 完成", ScriptCommandKind::ExpectText, "完成", "完成", ""},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptParseResult parsed = ParseScript(c.line);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        // A fatal check, since the first command is read next.
        ASSERT_EQ(parsed.commands.size(), 1u);
        const ScriptCommand& command = parsed.commands[0];
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.line, 1);
        EXPECT_EQ(command.path, c.path);
        EXPECT_EQ(command.text, c.text);
        EXPECT_EQ(command.rest, c.rest);
        EXPECT_EQ(command.delta, c.delta);
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds);
        EXPECT_EQ(command.frames, c.frames);
        EXPECT_EQ(command.key, c.key);
        EXPECT_EQ(command.ctrl, c.ctrl);
        EXPECT_EQ(command.shift, c.shift);
    }
}

TEST(ScriptParser, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    const ScriptParseResult parsed = ParseScript(
        "# a comment\r\n"
        "\r\n"
        "   # an indented comment\n"
        "click A\r\n"
        "\t\n"
        "wait 1\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].line, 4);
    EXPECT_EQ(parsed.commands[0].path, "A");  // the carriage return is not part of the path
    EXPECT_EQ(parsed.commands[1].line, 6);
    // A script with nothing to do is valid, not an error.
    EXPECT_TRUE(ParseScript("").ok());
    EXPECT_TRUE(ParseScript("# only a comment").commands.empty());
}

TEST(ScriptParser, BadLinesGiveOneMessageWithTheirLineNumber) {
    // A script and the full message it must give, word for word.
    struct Bad {
        const char* script;
        const char* error;
    };
    const Bad cases[] = {
        {"clik A", "line 1: unknown command \"clik\" (known: click, drag, type, key, wait, frames, screenshot, "
                   "expect shown, expect hidden, expect text)"},
        {"frames 1\n\nclick", "line 3: click needs an object path"},
        {"drag A 10", "line 1: drag needs an object path and two numbers: drag <path> <dx> <dy>"},
        {"drag A ten 5", "line 1: drag needs <dx> <dy> as numbers of design units, got \"ten\" and \"5\""},
        {"type", "line 1: type needs text to type"},
        {"type \xE4\xBD", "line 1: type: the text is not valid UTF-8"},
        {"key Return", "line 1: unknown key \"Return\" (known: Backspace, Delete, Left, Right, Up, Down, Home, End, "
                       "Enter, Escape, Tab, A, C, V, X)"},
        {"key Ctrl+", "line 1: unknown key \"\" (known: Backspace, Delete, Left, Right, Up, Down, Home, End, "
                      "Enter, Escape, Tab, A, C, V, X)"},
        {"wait -1", "line 1: wait needs a number of seconds, 0 or more, got \"-1\""},
        {"wait soon", "line 1: wait needs a number of seconds, 0 or more, got \"soon\""},
        {"wait nan", "line 1: wait needs a number of seconds, 0 or more, got \"nan\""},
        {"frames 2.5", "line 1: frames needs a whole number of frames, 0 or more, got \"2.5\""},
        {"frames -3", "line 1: frames needs a whole number of frames, 0 or more, got \"-3\""},
        {"screenshot", "line 1: screenshot needs a file name"},
        {"expect", "line 1: expect needs shown, hidden or text, got \"\""},
        {"expect visible A", "line 1: expect needs shown, hidden or text, got \"visible\""},
        {"expect shown", "line 1: expect shown needs an object path"},
        {"expect text   ", "line 1: expect text needs the text to look for"},
        // Only the first bad line is reported, and nothing is returned to run.
        {"click A\nwait x\nclik B", "line 2: wait needs a number of seconds, 0 or more, got \"x\""},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptParseResult parsed = ParseScript(c.script);
        EXPECT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error, c.error);
        // The message is also available in parts, so a caller can put its own prefix before the
        // reason; the parts must add up to the whole.
        EXPECT_EQ(parsed.error, "line " + std::to_string(parsed.errorLine) + ": " + parsed.reason);
        EXPECT_TRUE(parsed.commands.empty());
    }
}

}  // namespace
}  // namespace varunel
