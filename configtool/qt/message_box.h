#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>

#include "form/form_model.h"
#include "page_text.h"

// A message as the window shows it: every box carries the program's name as its title, and a
// message that reports a success ("写入成功", "校时成功", "已进入工作模式") carries the
// information icon, whatever icon its page gave it: a success under a warning sign reads as a
// fault. Questions keep their question mark.
FormMessage AsShown(const FormMessage& message);

// The contexts under which the messages `model` raises are translated when shown
// (FormBinder::SetTextContexts sets them for the form it binds). `owner` marks who set them:
// only the same owner's Forget clears them, so a later form at the same address keeps its own.
void SetMessageContexts(const FormModel& model, TextContexts contexts, const void* owner);
void ForgetMessageContexts(const FormModel& model, const void* owner);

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
    bool Show(const FormMessage& message, const FormModel* from);

    QPointer<QWidget> owner_;
    std::atomic<bool> closing_{false};
};
