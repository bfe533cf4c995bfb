#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>

#include "form/form_model.h"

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
