#include "check_run.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace checkrun {

Run::Run(QString reportPath, DialogHandler dialogs)
    : reportPath_(std::move(reportPath)), dialogs_(std::move(dialogs)) {
    // A report left from an earlier run would be taken for this one's.
    QFile::remove(reportPath_);
    // Modal windows run their own event loop: the watch works inside it.
    QObject::connect(&modalWatch_, &QTimer::timeout, [this] { AnswerModal(); });
    modalWatch_.start(100);
}

void Run::AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Note("message: " + box->text());
        box->accept();
        return;
    }
    if (dialogs_ && dialogs_(modal))
        return;
    Fail("unexpected window: " + modal->windowTitle());
    modal->close();
}

void Run::Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Run::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        Wait(20);
    }
    return true;
}

void Run::Note(const QString& line) {
    lines_ << line;
}

void Run::Fail(const QString& why) {
    failed_ = true;
    Note("failed: " + why);
}

int Run::Finish() {
    // A message box answered just now may still be on the screen: the windows are drawn
    // again before the report says that they can be looked at.
    Wait(300);
    modalWatch_.stop();
    // Written under another name and renamed, so that a reader never sees half of it.
    const QString partial = reportPath_ + ".part";
    QFile file(partial);
    const QByteArray text = (lines_.join('\n') + '\n').toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return 1;
    file.close();
    QFile::remove(reportPath_);
    if (!QFile::rename(partial, reportPath_))
        return 1;
    WaitUntil([this] { return !QFile::exists(reportPath_); }, 60000);
    return failed_ ? 1 : 0;
}

QString ShownText(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QString(button->text()).remove('&');
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return {};
}

}  // namespace checkrun
