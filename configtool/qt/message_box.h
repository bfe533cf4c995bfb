#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>

#include "form/form_model.h"

// A message as the window shows it: every box carries the program's name as its title, and a
// message that reports a success ("写入成功", "校时成功", "已进入工作模式") carries the
// information icon, whatever icon its page gave it: a success under a warning sign reads as a
// fault. Questions keep their question mark.
FormMessage AsShown(const FormMessage& message);

// Shows the messages of the logic as modal message boxes on the GUI thread. The command that
// raised one waits until the user has dismissed it.
class MessageBoxSink {
  public:
    explicit MessageBoxSink(QWidget* owner) : owner_(owner) {}

    void Attach(FormModel& model);
    // While the window closes, messages are no longer shown.
    void SetClosing() { closing_ = true; }

  private:
    // The answer to a question; true for a plain message once dismissed.
    bool Show(const FormMessage& message);

    QPointer<QWidget> owner_;
    std::atomic<bool> closing_{false};
};
