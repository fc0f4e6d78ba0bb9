/*
 * Turns script text into a list of commands, or into the first error with its line number.
 * ParseUiScript takes one line at a time: Tokenize cuts it into words and quoted texts,
 * ParseCommand checks the verb and its arguments, and the trimmed line is kept for the log. An
 * empty reason string means success, and a non-empty one ends the parse without returning the
 * commands already read, so a bad last line fails the whole script.
 */
#include "game/uiscript/UiScript.h"

#include <charconv>
#include <sstream>

#include "engine/FloatText.h"

namespace game {

namespace {

constexpr int kDefaultDragFrames = 20;
constexpr int kDefaultUntilFrames = 600;

struct Token {
    std::string text;
    // Keeps "5" apart from 5: the first can be a label, while Number and Count accept only the
    // second.
    bool quoted = false;
};

// Splits a line into words and quoted texts; false (with the reason) on an unclosed quote.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& why) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // A backslash is an escape only before a quote or another backslash, so "a\"b"
                // gives a"b while "a\n" keeps the backslash and the n.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    t.text += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += d;
                }
            }
            if (!closed) {
                why = "a quoted text is not closed";
                return false;
            }
            // Without this, "PLAY"5 would pass as two tokens.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                why = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool Number(const Token& t, float& out) {
    if (t.quoted) return false;
    auto value = engine::TextToFloat(t.text);
    if (value) out = *value;
    return value.has_value();
}

bool Count(const Token& t, int& out) {
    if (t.quoted) return false;
    // from_chars stops at the first non-digit, so the end check is what rejects 20x; a number too
    // large for int fails through ec, and -3 parses but falls to the range check.
    auto [p, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), out);
    return ec == std::errc() && p == t.text.data() + t.text.size() && out >= 0;
}

// One command from its tokens; an empty string on success, else what is wrong.
std::string ParseCommand(const std::vector<Token>& tok, UiCommand& cmd) {
    // There is a first token here because ParseUiScript skips blank lines, using the same three
    // blanks that Tokenize splits on.
    const std::string& verb = tok[0].text;
    size_t args = tok.size() - 1;
    auto quotedText = [&](UiCommand::Kind kind) -> std::string {
        if (args < 1 || !tok[1].quoted) return verb + " needs a quoted text, as in " + verb + " \"PLAY\"";
        cmd.kind = kind;
        cmd.text = tok[1].text;
        return {};
    };
    if (tok[0].quoted) return "a line starts with a command, not a quoted text";
    if (verb == "tap") {
        if (args == 1 && tok[1].quoted) return quotedText(UiCommand::Kind::TapLabel);
        if (args == 2 && Number(tok[1], cmd.x1) && Number(tok[2], cmd.y1)) {
            cmd.kind = UiCommand::Kind::TapPoint;
            return {};
        }
        return "tap needs a quoted label or two numbers X Y";
    }
    if (verb == "drag") {
        cmd.kind = UiCommand::Kind::Drag;
        cmd.frames = kDefaultDragFrames;
        // With four numbers the count is not read and the default stays: drag 10 20 30 40 takes 20
        // frames, while drag 10 20 30 40 0 fails the last test.
        if ((args == 4 || args == 5) && Number(tok[1], cmd.x1) && Number(tok[2], cmd.y1) &&
            Number(tok[3], cmd.x2) && Number(tok[4], cmd.y2) && (args == 4 || Count(tok[5], cmd.frames)) &&
            cmd.frames > 0)
            return {};
        return "drag needs X1 Y1 X2 Y2 and an optional frame count above 0";
    }
    if (verb == "type") {
        if (args != 1) return "type needs one quoted text";
        return quotedText(UiCommand::Kind::Type);
    }
    if (verb == "key") {
        if (args == 1 && !tok[1].quoted && (tok[1].text == "back" || tok[1].text == "enter")) {
            cmd.kind = UiCommand::Kind::Key;
            cmd.text = tok[1].text;
            return {};
        }
        return "key needs back or enter";
    }
    if (verb == "wait") {
        cmd.kind = UiCommand::Kind::Wait;
        // Zero passes, and such a wait ends at its first check.
        if (args == 1 && Count(tok[1], cmd.frames)) return {};
        return "wait needs a frame count";
    }
    if (verb == "until") {
        if (args < 1 || args > 2) return "until needs a quoted text and an optional frame count";
        if (auto bad = quotedText(UiCommand::Kind::Until); !bad.empty()) return bad;
        cmd.frames = kDefaultUntilFrames;
        if (args == 2 && !Count(tok[2], cmd.frames)) return "until's frame count must be a whole number";
        return {};
    }
    if (verb == "shot") {
        // The path may be quoted or bare; one with spaces needs quotes to stay a single token.
        if (args != 1 || tok[1].text.empty()) return "shot needs one path";
        cmd.kind = UiCommand::Kind::Shot;
        cmd.text = tok[1].text;
        return {};
    }
    return "unknown command '" + verb + "' (tap, drag, type, key, wait, until, shot)";
}

}  // namespace

std::optional<std::vector<UiCommand>> ParseUiScript(const std::string& text, UiScriptError& error) {
    std::vector<UiCommand> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so errors match what an editor shows.
        ++number;
        size_t start = line.find_first_not_of(" \t\r");
        // A # counts only at the start of a line: after wait 5 it would become an extra argument
        // and an error.
        if (start == std::string::npos || line[start] == '#') continue;
        std::vector<Token> tokens;
        std::string why;
        UiCommand cmd{};
        if (Tokenize(line, tokens, why)) why = ParseCommand(tokens, cmd);
        if (!why.empty()) {
            error = {number, why};
            return std::nullopt;
        }
        cmd.line = number;
        size_t end = line.find_last_not_of(" \t\r");
        cmd.source = line.substr(start, end - start + 1);
        commands.push_back(std::move(cmd));
    }
    return commands;
}

}  // namespace game
