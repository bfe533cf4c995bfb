#pragma once

#include <functional>
#include <vector>

#include "main_window_controls.h"
#include "settings/terminal_settings.h"

namespace skelmar {

// Which control of the main window shows which value of the stored settings, in one table:
// Show puts settings into the controls, Read takes them back. A control set this way gives
// its changed and toggled signals, so that whatever follows a control follows it here too;
// it gives no clicked signals, which are the user's alone. Values that no control holds
// (the checksum settings, the send history, …) are added by the window with Add.
class SettingsBinding {
  public:
    explicit SettingsBinding(const TForm1Ui& ui);

    using Shower = std::function<void(const TerminalSettings&)>;
    using Reader = std::function<void(TerminalSettings&)>;
    void Add(Shower show, Reader read);

    void Show(const TerminalSettings& settings) const;
    // Starts from the defaults: a value nothing is bound to reads as its default.
    TerminalSettings Read() const;

  private:
    struct Entry {
        Shower show;
        Reader read;
    };
    std::vector<Entry> entries_;
};

}  // namespace skelmar
