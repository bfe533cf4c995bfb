#pragma once

#include <QWidget>
#include <cstdint>

class QPlainTextEdit;
class QToolButton;
class TrafficLog;

// The traffic log pane: every frame sent and received, newest at the bottom, coloured by what
// became of its request. It reads the link's log on its own timer while shown, so recording never
// waits for the window. Pause stops the scrolling (the log keeps recording and catches up on
// resume); clear empties the log; copy takes the selection, or everything; save writes text.
class TrafficLogView : public QWidget {
  public:
    TrafficLogView(TrafficLog& log, QWidget* parent);

    // Takes what the log recorded since the last call (public for tests and pictures).
    void Update();
    QString Text() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Clear();
    void Copy();
    void Save();

    TrafficLog& log_;
    QPlainTextEdit* text_;
    QToolButton* pause_;
    std::uint64_t shown_ = 0;  // sequence of the last entry shown
};
