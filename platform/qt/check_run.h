#pragma once

// The common steps of a check run: a program started with --check-run visits its own window in
// a fixed sequence, as a user would, and writes what it saw into a report. It is meant for
// places where nobody can click, such as a Windows build running under Wine in CI; without the
// option nothing of this is created.

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

namespace checkrun {

class Run {
  public:
    // Modal windows other than message boxes (a program's own dialogs) go to this handler; it
    // returns true when it has dealt with the window.
    using DialogHandler = std::function<bool(QWidget* dialog)>;

    explicit Run(QString reportPath, DialogHandler dialogs = {});

    // Handles events for `ms` milliseconds. Message boxes that come up meanwhile are answered
    // with their default button and their text goes into the report as "message: ...".
    void Wait(int ms);
    // Handles events until `done` holds, for at most `timeoutMs`; false on timeout.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

    // A line of the report.
    void Note(const QString& line);
    // A step that could not be done: noted, and the run ends with exit code 1.
    void Fail(const QString& why);
    bool Failed() const { return failed_; }

    // Writes the report, then keeps the windows up until the report file is taken away (the
    // caller has taken its screenshot and read it) or a minute has passed.
    // Returns the program's exit code: 0, or 1 after a failed step or an unwritable report.
    int Finish();

  private:
    void AnswerModal();

    QString reportPath_;
    DialogHandler dialogs_;
    QStringList lines_;
    QTimer modalWatch_;
    bool failed_ = false;
};

// The text of a control as the user reads it: a button's without its mnemonic, a line edit's,
// a label's, a combo box's current text.
QString ShownText(const QWidget* widget);

}  // namespace checkrun
