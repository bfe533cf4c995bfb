#pragma once

#include "ui/main_window.h"
#include "ui/main_window_controls.h"

namespace skelmar::testing {

// The controls of a main window, found by their names, as the tests drive them.
inline TForm1Ui Ui(const TForm1& window) {
    return FindControls(window);
}

}  // namespace skelmar::testing
