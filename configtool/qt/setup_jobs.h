#pragma once

// What the setup dialogs share: a call handed from the command thread to a dialog on the GUI
// thread, dropped when the dialog has gone meanwhile.

#include <QApplication>
#include <QPointer>
#include <utility>

template <typename Dialog, typename Call>
void OnGui(const QPointer<Dialog>& dialog, Call call) {
    QMetaObject::invokeMethod(
        qApp,
        [dialog, call = std::move(call)] {
            if (dialog)
                call(dialog.data());
        },
        Qt::QueuedConnection);
}
