/*
 * Turns the text of a driver script into a list of steps, one for each line that is neither blank
 * nor a comment, and checks the arguments before anything is played. The first word of a line
 * picks the kind of step, the case for that kind reads its arguments from the same stream of
 * words, and a last check refuses words left over. The first bad line ends the parse, so the
 * caller gets either the whole script or none of it. Key names and frame lengths are worked out by
 * functions of their own that depend on nothing but their arguments.
 */
#include "DriverScript.hpp"
#include "StagePath.hpp"

#include "platform/InputEvent.hpp"

#include <cctype>
#include <map>
#include <sstream>

namespace {

std::string upper(std::string text)
{
    for (char& c : text) {
        // toupper is undefined for negative values, so bytes above 127 have to pass through
        // unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The whole word as a number, or none.
std::optional<double> parseNumber(const std::string& word)
{
    std::istringstream in(word);
    double value = 0;
    // Reaching the end of the word is what tells a number from a name that begins like one: "12"
    // is 12, while "12a" stops at the a and gives none. An empty word fails to read and gives none
    // as well.
    if (!(in >> value) || !in.eof()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Tries a named key, then a single letter or digit, then a decimal key code, in that order. One
// digit therefore stands for its character: "5" gives 53 and "a" gives 65, the code of the
// capital. A code below 10 needs a leading zero, so "05" gives 5.
std::optional<std::uint32_t> parseKeyName(const std::string& key)
{
    using namespace platform::KeyCode;
    static const std::map<std::string, std::uint32_t> NAMED = {
        {"LEFT", LEFT},   {"RIGHT", RIGHT}, {"UP", UP},         {"DOWN", DOWN},
        {"SPACE", SPACE}, {"ENTER", ENTER}, {"ESCAPE", ESCAPE}, {"BACKSPACE", BACKSPACE},
        {"BACK", BACK},   {"TAB", TAB},     {"SHIFT", SHIFT},
    };
    if (key.empty()) {
        return std::nullopt;
    }
    std::string name = upper(key);
    if (auto it = NAMED.find(name); it != NAMED.end()) {
        return it->second;
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return static_cast<std::uint32_t>(name[0]);
    }
    std::uint32_t code = 0;
    for (char c : key) {
        // The limit is tested before the next digit is added, so the sum cannot overflow 32 bits:
        // 100000000 may still grow to 1000000009, and a further digit is then refused.
        if (!std::isdigit(static_cast<unsigned char>(c)) || code > 100000000) {
            return std::nullopt;
        }
        code = code * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return code;
}

// Subtracts two rounded-down totals instead of rounding each frame, so the error never adds up.
// Frame 0 gives 16 - 0 = 16, frame 1 gives 33 - 16 = 17 and frame 2 gives 50 - 33 = 17.
std::int64_t frameStepMs(std::int64_t frameIndex) { return (frameIndex + 1) * 1000 / 60 - frameIndex * 1000 / 60; }

// A script without steps gives an empty list, which is not a failure. The error text is written
// only when the result is null.
std::optional<std::vector<DriverStep>> parseDriverScript(const std::string& source, const std::string& name,
                                                         std::string& error)
{
    using Kind = DriverStep::Kind;
    // Step words must match exactly, in lower case; only key names are read without regard to
    // case.
    static const std::map<std::string, Kind> KINDS = {
        {"frames", Kind::FRAMES},
        {"wait", Kind::WAIT},
        {"press", Kind::PRESS},
        {"move", Kind::MOVE},
        {"release", Kind::RELEASE},
        {"tap", Kind::TAP},
        {"await", Kind::AWAIT},
        {"keydown", Kind::KEY_DOWN},
        {"keyup", Kind::KEY_UP},
        {"key", Kind::KEY},
        {"type", Kind::TYPE},
        {"resize", Kind::RESIZE},
        {"deactivate", Kind::DEACTIVATE},
        {"activate", Kind::ACTIVATE},
        {"screenshot", Kind::SCREENSHOT},
        {"texts", Kind::TEXTS},
        {"quiet", Kind::QUIET},
        {"plays", Kind::PLAYS},
        {"open", Kind::OPEN},
    };
    std::vector<DriverStep> steps;
    std::istringstream lines(source);
    std::string line;
    int lineNumber = 0;
    // Holds lineNumber by reference, so the message names the line being read at the time of the
    // failure.
    auto fail = [&](const std::string& reason) {
        error = name + ":" + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string word;
        // Skipped lines have been counted already, which keeps the numbers in messages equal to
        // those in an editor. A # opens a comment only as the first character of a line's first
        // word.
        if (!(words >> word) || word[0] == '#') {
            continue;
        }
        auto kind = KINDS.find(word);
        if (kind == KINDS.end()) {
            return fail("unknown step '" + word + "'");
        }
        DriverStep step;
        step.kind = kind->second;
        step.line = lineNumber;
        // What the line still holds after the words read so far. Blanks in front are dropped,
        // while those inside and at the end stay part of the text.
        auto rest = [&]() {
            std::string text;
            std::getline(words, text);
            auto start = text.find_first_not_of(" \t");
            return start == std::string::npos ? std::string() : text.substr(start);
        };
        switch (step.kind) {
        case Kind::FRAMES:
        case Kind::WAIT:
            // A fraction is refused in two stages: "frames 1.5" reads 1 here, and the ".5" left
            // over fails the check for extra words below.
            if (!(words >> step.count) || step.count < 0) {
                return fail(word + " needs a count of 0 or more");
            }
            break;
        case Kind::PRESS:
        case Kind::MOVE:
        case Kind::RELEASE:
        case Kind::TAP: {
            std::string first;
            words >> first;
            // Only a tap may name its target. A missing first word is not taken for a path, so it
            // ends in the message about coordinates below.
            if (step.kind == Kind::TAP && !first.empty() && !parseNumber(first)) {
                if (!checkIsStagePath(first)) {
                    return fail("tap needs a path of child names joined by '/', such as McPopup/BtnPopupOk");
                }
                step.path = first;
            } else if (auto x = parseNumber(first); x && (words >> step.y)) {
                step.x = *x;
            } else {
                return fail(word + (step.kind == Kind::TAP ? " needs stage coordinates X Y or a path of child names"
                                                           : " needs stage coordinates X Y"));
            }
            int id = 0;
            if (words >> id) {
                // Stays unset when no ID is given, because the default depends on the simulated
                // device, which the parser does not know.
                step.touchPointId = id;
            }
            break;
        }
        case Kind::AWAIT: {
            words >> step.path;
            // The mark is cut off before the path is checked. A bare "await" or "await !" leaves
            // an empty path, which the check refuses.
            if (step.path.rfind('!', 0) == 0) {
                step.isAbsenceAwaited = true;
                step.path.erase(0, 1);
            }
            if (!checkIsStagePath(step.path)) {
                return fail("await needs a path of child names joined by '/'");
            }
            // Set first, so that a time on the line simply replaces it: "await McPopup 500" ends
            // with 500.
            step.count = DEFAULT_AWAIT_MS;
            std::int64_t ms = 0;
            if (words >> ms) {
                if (ms <= 0) {
                    return fail("await needs a time above 0");
                }
                step.count = ms;
            }
            break;
        }
        case Kind::TEXTS:
            words >> step.path;
            if (!checkIsStagePath(step.path)) {
                return fail("texts needs a path of child names joined by '/'");
            }
            break;
        case Kind::KEY_DOWN:
        case Kind::KEY_UP:
        case Kind::KEY: {
            std::string key;
            words >> key;
            // A missing key reaches this call as an empty string and is refused like an unknown
            // one.
            auto code = parseKeyName(key);
            if (!code) {
                return fail("unknown key '" + key + "'");
            }
            step.keyCode = *code;
            break;
        }
        case Kind::TYPE:
            // Nothing after the word is allowed and gives an empty text, unlike a screenshot
            // without a file name.
            step.text = rest();
            break;
        case Kind::RESIZE:
            if (!(words >> step.count >> step.count2) || step.count < 64 || step.count2 < 64) {
                return fail("resize needs a width and height of at least 64");
            }
            break;
        case Kind::SCREENSHOT:
            // Takes the rest of the line, so a file name may contain spaces.
            step.text = rest();
            if (step.text.empty()) {
                return fail("screenshot needs a file name");
            }
            break;
        case Kind::PLAYS:
            if (!(words >> step.text)) {
                return fail("plays needs a sound's name");
            }
            break;
        case Kind::OPEN:
            if (!(words >> step.text)) {
                return fail("open needs a panel");
            }
            break;
        case Kind::DEACTIVATE:
        case Kind::ACTIVATE:
        case Kind::QUIET:
            break;
        }
        std::string extra;
        // TYPE and SCREENSHOT have taken the rest of the line as their text. Steps without
        // arguments read nothing, so a word after "quiet" is caught here.
        if (step.kind != Kind::TYPE && step.kind != Kind::SCREENSHOT && (words >> extra)) {
            return fail("unexpected '" + extra + "' after " + word);
        }
        steps.push_back(step);
    }
    return steps;
}
