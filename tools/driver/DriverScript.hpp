#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A script of steps that plays the game headless with the manual clock.
//
//   frames N              run N frames (1/60 s each)
//   wait MS               let MS milliseconds pass, frame by frame
//   press X Y [ID]        pointer down at stage coordinates (touch point ID, default 1 on phones)
//   move X Y [ID]         pointer move
//   release X Y [ID]      pointer up
//   tap X Y [ID]          press, one frame, release, one frame
//   tap PATH [ID]         the same at the centre of the display object that PATH names
//                         (StagePath.hpp): child names from the stage joined by "/", such
//                         as McPopup/McPopupContents/BtnPopupOk; the first name is looked
//                         for anywhere on the stage, a clip also answers to its linkage
//                         name. The step fails (the run exits 1) when nothing fits the
//                         path or what fits is hidden or draws nothing. A first word that
//                         is a number starts coordinates.
//   await PATH [MS]       run frames until what PATH names can be tapped, at most MS
//                         milliseconds of real time (default 15000): for answers of real
//                         servers, which take the time they take whatever the manual clock
//                         says. The run fails when it does not come.
//   await !PATH [MS]      the same until nothing that PATH names can be tapped
//   keydown KEY / keyup KEY / key KEY   KEY: a number or LEFT RIGHT UP DOWN SPACE ENTER
//                         ESCAPE BACKSPACE BACK, or one letter or digit
//   type TEXT             text input (the rest of the line)
//   resize W H            the window's new size in pixels
//   deactivate / activate the app loses or regains focus
//   screenshot FILE       save the last frame as PNG (relative to the output folder)
//   texts PATH            log every text field below what PATH names, one "TEXT NAME: TEXT"
//                         line each, then "FONT NAME: FONT" and, for a one-line field of fixed
//                         width, "WIDTH NAME: TEXT WIDTH / FIELD WIDTH", on the error output, for
//                         tests that read what a panel says, in which font and whether it fits;
//                         fails as a tap by name does
//   open PANEL            opens a panel that no button of the game opens yet (SubAccountPopup)
//   quiet                 no looping sound (music, a skill's loop) plays now; the step fails,
//                         naming each, when one does
//   plays NAME            the looping sound NAME plays now; the step fails when it does not
//   # ...                 a comment
struct DriverStep {
    enum class Kind {
        FRAMES,
        WAIT,
        PRESS,
        MOVE,
        RELEASE,
        TAP,
        AWAIT,
        KEY_DOWN,
        KEY_UP,
        KEY,
        TYPE,
        RESIZE,
        DEACTIVATE,
        ACTIVATE,
        SCREENSHOT,
        TEXTS,
        QUIET,
        PLAYS,
        OPEN
    };
    Kind kind = Kind::FRAMES;
    int line = 0;
    double x = 0;
    double y = 0;
    std::optional<int> touchPointId;
    std::int64_t count = 0;  // FRAMES: frames; WAIT, AWAIT: milliseconds; RESIZE: width
    std::int64_t count2 = 0; // RESIZE: height
    std::uint32_t keyCode = 0;
    std::string text;              // TYPE: text; SCREENSHOT: file; PLAYS: the sound's name; OPEN: panel
    std::string path;              // TAP by name, AWAIT, TEXTS: the path of child names; empty for a tap at X Y
    bool isAbsenceAwaited = false; // AWAIT: until the path names nothing
};

// Parses a script; on a bad line returns null with "NAME:LINE: reason" in error.
std::optional<std::vector<DriverStep>> parseDriverScript(const std::string& source, const std::string& name,
                                                         std::string& error);
std::optional<std::uint32_t> parseKeyName(const std::string& key);

// Milliseconds of frame number n (0-based) at 60 frames per second, so that
// frames land on 16 or 17 ms and 60 frames make exactly one second.
std::int64_t frameStepMs(std::int64_t frameIndex);

// How long an await step waits when its script gives no time, in milliseconds.
inline constexpr std::int64_t DEFAULT_AWAIT_MS = 15000;
