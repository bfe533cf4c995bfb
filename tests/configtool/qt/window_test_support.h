#pragma once

// What the window's test programs share: the event loop turned until a condition holds, the
// check run with its report taken as the screenshot script takes it, and a main() that keeps
// the tests out of the user's settings.

#include <QStringList>
#include <functional>
#include <optional>

#include "qt/ui_language.h"

class MainWindow;

// Lets the GUI thread take what other threads hand it until `done` or 10 s; whether it held.
bool Until(const std::function<bool()>& done);

// Runs ravelto's check run on `window` and hands back its exit code and report, the report
// taken away as soon as it is written, as the script that takes the screenshot does.
struct CheckOutcome {
    int code = -1;
    QStringList report;
};
CheckOutcome RunCheck(MainWindow& window);

// The widest window the program must open in, for 1024-pixel screens.
inline constexpr int kNarrowestScreen = 1024;
// What does not fit in the connection row of a window as opened: each label, button and check
// box narrower than its text needs, or reaching past the window's right edge, as
// "text (needs > has, right edge at x of width)". Empty when the whole row reads.
QStringList CutConnectionRow(MainWindow& window);

// The test program's main: the offscreen platform unless one is set (also when CTest lists the
// tests, without the environment it gives the runs), the settings in a temporary folder, and
// `language` installed for the whole program when given.
int RunWindowTests(int argc, char** argv, std::optional<UiLanguage> language);
