#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QToolButton;
class TrafficLog;
struct TrafficEntry;

// The lines of `entries` as shown and saved: each with its time of day, and with its date
// too where the day is not the one of the line before (`day`, updated; invalid at the start).
QString TrafficLogLines(const std::vector<TrafficEntry>& entries, QDate& day);

// The traffic log pane: every frame sent and received, newest at the bottom, coloured by what
// became of its request. It reads the link's log on its own timer while shown, so recording never
// waits for the window. Pause stops the scrolling (the log keeps recording and catches up on
// resume); clear empties the log; copy takes the selection, or everything; save writes text.
class TrafficLogView : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TrafficLogView)

  public:
    TrafficLogView(TrafficLog& log, QWidget* parent);

    // Takes what the log recorded since the last call (public for tests and pictures).
    void Update();
    QString Text() const;
    // What "保存…" writes: the header lines (port, speed, address, program version) and every
    // frame the log holds, also those that came while the view was paused.
    void SetSaveHeader(std::function<std::string()> header) { header_ = std::move(header); }
    QString SaveText() const;
    // The view follows the newest line while it is scrolled to the end.
    bool FollowsEnd() const { return followEnd_; }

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
    QDate shownDay_;           // the day of the last line shown
    bool followEnd_ = true;
    std::function<std::string()> header_;
};
