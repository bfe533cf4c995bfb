/*
 * Turns recorded link traffic into coloured text lines for a read-only pane, its clipboard copy
 * and its saved file. A timer and showEvent pull the entries newer than shown_ from the log and
 * append them. LineOf formats each line and carries the day on to the next, so lines must be made
 * in log order. Copying takes the pane's text, while saving reads the log afresh.
 */
#include "traffic_log_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "link/traffic_log.h"
#include "qt/ui_language.h"

namespace {

constexpr int kUpdateMs = 200;

// The direction decides first, and the outcome counts only for an entry that is none of the four
// tested here. The last return answers for an outcome outside the listed ones.
QColor LineColour(const TrafficEntry& e) {
    if (e.direction == TrafficDirection::Sent)
        return QColor(0x1f, 0x4e, 0x99);  // blue: what the program sent
    if (e.direction == TrafficDirection::Stray)
        return QColor(0x8e, 0x24, 0xaa);
    if (e.direction == TrafficDirection::Late)
        return QColor(0x80, 0x80, 0x80);  // grey: discarded, as a reply that never came
    if (e.direction == TrafficDirection::Event)
        return Qt::black;  // the port itself
    switch (e.verdict.outcome) {
        case ExchangeOutcome::Ok:
            return QColor(0x1a, 0x7f, 0x37);
        case ExchangeOutcome::NoReply:
            return QColor(0x80, 0x80, 0x80);
        case ExchangeOutcome::CrcError:
        case ExchangeOutcome::EchoError:
            return QColor(0xc6, 0x28, 0x28);
        case ExchangeOutcome::Exception:
            return QColor(0xc8, 0x5a, 0x00);
        case ExchangeOutcome::Invalid:
            return QColor(0x8e, 0x24, 0xaa);
    }
    return Qt::black;
}

QDateTime LocalTime(const TrafficEntry& e) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(e.time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// A word of the log's lines in the installed language. Lines come by the hundred while the
// log runs and use a few dozen words: each is looked up once.
std::string TrafficWord(const std::string& word) {
    // The cache lives as long as the process and has no lock, so callers must stay on one thread,
    // and a word keeps the translation it got first.
    static QHash<QString, std::string> known;
    const QString key = QString::fromStdString(word);
    auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    std::string shown = TranslateCoreText({"TrafficLog", "Link"}, word).toStdString();
    // Events name ports and speeds: only their few kinds of words are kept.
    if (known.size() < 1000)
        known.insert(key, shown);
    return shown;
}

// The time of day, with the date in front when the day changed since the line before.
QString LineOf(const TrafficEntry& e, QDate& day) {
    const QDateTime t = LocalTime(e);
    // An invalid day differs from every real date, so the first line after a reset carries its
    // date. Of two lines at 23:59 and 00:01, the second carries it again.
    const bool newDay = t.date() != day;
    day = t.date();
    const QString clock = t.toString(newDay ? "yyyy-MM-dd HH:mm:ss.zzz" : "HH:mm:ss.zzz");
    return QString::fromStdString(FormatTrafficLine(e, clock.toStdString(), TrafficWord));
}

}  // namespace

QString TrafficLogLines(const std::vector<TrafficEntry>& entries, QDate& day) {
    QStringList lines;
    for (const TrafficEntry& e : entries)
        lines << LineOf(e, day);
    return lines.join('\n');
}

TrafficLogView::TrafficLogView(TrafficLog& log, QWidget* parent) : QWidget(parent), log_(log) {
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(new QLabel(tr("通信记录（最近 %1 帧）").arg(TrafficLog::kDefaultCapacity)));
    tools->addStretch(1);
    auto button = [&](const QString& text) {
        auto* b = new QToolButton(this);
        b->setText(text);
        tools->addWidget(b);
        return b;
    };
    pause_ = button(tr("暂停"));
    pause_->setCheckable(true);
    // Resuming catches up at once instead of waiting for the next timer tick.
    connect(pause_, &QToolButton::toggled, this, [this](bool paused) {
        if (!paused)
            Update();
    });
    connect(button(tr("清除")), &QToolButton::clicked, this, [this] { Clear(); });
    connect(button(tr("复制")), &QToolButton::clicked, this, [this] { Copy(); });
    connect(button(tr("保存…")), &QToolButton::clicked, this, [this] { Save(); });

    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The pane keeps as many lines as the log's default capacity; beyond that the oldest drop off
    // the top as new ones arrive.
    text_->setMaximumBlockCount(static_cast<int>(TrafficLog::kDefaultCapacity));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(font().pointSize());
    text_->setFont(mono);
    // Follow the end while the user keeps the view there; a range that grows (a line added,
    // or a long one that brings the horizontal scroll bar and so shortens the view) moves the
    // view along only then.
    QScrollBar* bar = text_->verticalScrollBar();
    // Reaching the bottom turns following on and scrolling up turns it off: at a maximum of 500, a
    // value of 499 is enough to stop it.
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar](int value) { followEnd_ = value >= bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (followEnd_)
            bar->setValue(maximum);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(text_);

    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        if (isVisible())
            Update();
    });
    timer->start(kUpdateMs);
}

// Shows what was recorded while the pane was hidden, since the timer skips a hidden pane.
void TrafficLogView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Update();
}

void TrafficLogView::Update() {
    if (pause_->isChecked())
        return;
    const std::vector<TrafficEntry> entries =
        log_.EntriesAfter(shown_, TrafficLog::kDefaultCapacity);
    if (entries.empty())
        return;
    // Saved before inserting, because the insertion can move the scroll bar and make its handlers
    // change followEnd_.
    const bool follow = followEnd_;
    QTextCursor cursor(text_->document());
    cursor.movePosition(QTextCursor::End);
    // One edit block makes the whole batch a single change of the document.
    cursor.beginEditBlock();
    for (const TrafficEntry& e : entries) {
        QTextCharFormat format;
        format.setForeground(LineColour(e));
        // An empty document already has one block; inserting another first would leave a blank
        // line at the top.
        if (!text_->document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(LineOf(e, shownDay_), format);
    }
    cursor.endEditBlock();
    shown_ = entries.back().sequence;
    if (follow) {
        followEnd_ = true;
        text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
    }
}

QString TrafficLogView::Text() const {
    return text_->toPlainText();
}

// shown_ is kept, so this relies on the log's sequence numbers going on after a clear rather than
// starting again. The invalid day makes the next line carry its date.
void TrafficLogView::Clear() {
    log_.Clear();
    text_->clear();
    shownDay_ = QDate();
    followEnd_ = true;
}

QString TrafficLogView::SaveText() const {
    QString text;
    if (header_)
        text = QString::fromStdString(header_()) + "\n";
    // A fresh invalid day gives the first saved line its date, whatever shownDay_ holds.
    QDate day;
    text += TrafficLogLines(log_.Entries(), day);
    return text + "\n";
}

// Without a selection this copies the pane's text, not the log, so frames recorded during a pause
// are left out.
void TrafficLogView::Copy() {
    const QString selected = text_->textCursor().selectedText();
    // A selection across lines carries paragraph separators: give the clipboard line breaks.
    QApplication::clipboard()->setText(
        selected.isEmpty() ? Text() : QString(selected).replace(QChar(0x2029), '\n'));
}

void TrafficLogView::Save() {
    const QString name = QFileDialog::getSaveFileName(
        this, tr("保存通信记录"),
        "ravelto-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss") + ".txt",
        tr("文本文件 (*.txt)"));
    if (name.isEmpty())
        return;
    QFile file(name);
    // The write is tried only after a successful open, and a failure of either ends in the same
    // warning.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(SaveText().toUtf8()) < 0) {
        QMessageBox::warning(this, tr("警告"), tr("通信记录保存失败：%1").arg(file.errorString()));
    }
}
