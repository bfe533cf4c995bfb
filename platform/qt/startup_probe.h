#pragma once

// How long a program takes to show its window, for bench/startup: with the environment
// variable VANTOREL_STARTUP_PROBE set (to anything but empty), the program writes "shown" on a
// line of its own to standard output once its window has painted its first frame, and quits.
// Without the variable nothing is installed and the program runs as always.

class QWidget;

inline constexpr const char* kStartupProbeVariable = "VANTOREL_STARTUP_PROBE";

// Call once the window is shown (or about to be): the first paint of `window` ends the run.
void QuitOnceShownIfProbed(QWidget& window);
