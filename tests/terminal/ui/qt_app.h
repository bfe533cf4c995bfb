#pragma once

#include <QTemporaryDir>
#include <chrono>
#include <functional>

namespace skelmar::testing {

// The one application object of the test program (offscreen platform).
void EnsureApp();

// Runs the event loop until the condition holds or the time is up; true when it held.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

// Points the user's settings store at a fresh temporary folder for as long as it lives, so
// that tests never read or write the real settings.
class TemporarySettings {
  public:
    TemporarySettings();
    QString Folder() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

}  // namespace skelmar::testing
