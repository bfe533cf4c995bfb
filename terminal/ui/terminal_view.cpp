#include "terminal_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace skelmar {
namespace {

constexpr int kMargin = 3;

QColor ToQColor(DisplayColour colour) {
    const RgbColour c = ColourOf(colour);
    return QColor(c.red, c.green, c.blue);
}

// Rows are laid out in cells, so only a fixed-pitch font will do. Courier New is the display
// font where it is installed; elsewhere a named fixed-pitch family is chosen rather than
// whatever the font matcher substitutes, and the system's fixed font is the last resort.
QFont DisplayFont() {
    for (const char* family :
         {"Courier New", "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Consolas"}) {
        QFont font(family, 10, QFont::Bold);
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        const QFontInfo info(font);
        if (info.family().compare(family, Qt::CaseInsensitive) == 0 && info.fixedPitch())
            return font;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

}  // namespace

TerminalView::TerminalView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setFont(DisplayFont());
    UpdateMetrics();
    document_.SetLimit(std::size_t{16} << 20);
}

void TerminalView::UpdateMetrics() {
    // A cell is the font's real advance rounded up, and every character is placed at its own
    // cell: an advance of 7.19 pixels laid out as 7 would let a long run drift over its
    // neighbours and push the end of a full row out of view.
    const QFontMetricsF metrics(font());
    cellWidth_ = std::max(1, static_cast<int>(std::ceil(metrics.horizontalAdvance('0'))));
    rowHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
    rawFont_ = QRawFont::fromFont(font());
    UpdateColumns();
}

void TerminalView::DrawCells(QPainter& painter, int x, int baseline, std::string_view ascii) {
    QVector<quint32> glyphs = rawFont_.glyphIndexesForString(
        QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())));
    QVector<QPointF> positions(glyphs.size());
    for (qsizetype i = 0; i < positions.size(); ++i)
        positions[i] = QPointF(x + static_cast<qreal>(i) * cellWidth_, baseline);
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

void TerminalView::UpdateColumns() {
    const int columns = std::max(1, (viewport()->width() - 2 * kMargin) / cellWidth_);
    if (columns == document_.Columns())
        return;
    // Keep the text at the top of the window in view across the new wrapping.
    const DisplayPos top = document_.PosAt(verticalScrollBar()->value(), 0);
    const bool atEnd = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    document_.SetColumns(columns);
    UpdateScrollBar();
    verticalScrollBar()->setValue(atEnd ? verticalScrollBar()->maximum()
                                        : static_cast<int>(document_.RowOf(top)));
}

int TerminalView::VisibleRows() const {
    return std::max(1, (viewport()->height() - 2 * kMargin) / rowHeight_);
}

void TerminalView::UpdateScrollBar() {
    const std::int64_t last = std::max<std::int64_t>(0, document_.RowCount() - VisibleRows());
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::int64_t>(last, INT32_MAX)));
    verticalScrollBar()->setPageStep(VisibleRows());
    verticalScrollBar()->setSingleStep(1);
}

void TerminalView::DocumentChanged() {
    // The view follows new data while it shows the end; scrolled up to read, it stays where
    // the user put it, and so it does while a selection is being dragged out.
    QScrollBar* bar = verticalScrollBar();
    const bool following = bar->value() >= bar->maximum() && !selecting_;
    const DisplayDocument::Trimmed trimmed = document_.Trim();
    if (trimmed.rows > 0 || trimmed.lines > 0) {
        anchor_ = DisplayDocument::Moved(anchor_, trimmed);
        caret_ = DisplayDocument::Moved(caret_, trimmed);
        // What the user reads stays where it is while older rows go.
        bar->setValue(static_cast<int>(std::max<std::int64_t>(0, bar->value() - trimmed.rows)));
    }
    UpdateScrollBar();
    if (following)
        bar->setValue(bar->maximum());
    viewport()->update();
}

void TerminalView::Clear() {
    document_.Clear();
    anchor_ = caret_ = DisplayPos{};
    DocumentChanged();
}

void TerminalView::CaretToEnd() {
    anchor_ = caret_ = document_.End();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void TerminalView::CaretToStart() {
    anchor_ = caret_ = DisplayPos{};
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QRect TerminalView::CellRect(std::int64_t row, int cell) const {
    const auto visible = static_cast<int>(row - verticalScrollBar()->value());
    return QRect(kMargin + cell * cellWidth_, kMargin + visible * rowHeight_, cellWidth_,
                 rowHeight_);
}

QString TerminalView::SelectedText() const {
    return QString::fromStdString(document_.Text(anchor_, caret_));
}

void TerminalView::SelectAll() {
    anchor_ = DisplayPos{};
    caret_ = document_.End();
    viewport()->update();
}

void TerminalView::CopySelection() const {
    if (anchor_ != caret_)
        QApplication::clipboard()->setText(SelectedText());
}

DisplayPos TerminalView::HitTest(const QPoint& point) const {
    const std::int64_t row = verticalScrollBar()->value() + (point.y() - kMargin) / rowHeight_;
    if (row < 0)
        return DisplayPos{};
    if (row >= document_.RowCount())
        return document_.End();
    const int cell = (point.x() - kMargin + cellWidth_ / 2) / cellWidth_;
    return document_.PosAt(row, cell);
}

void TerminalView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    painter.setFont(font());

    const DisplayPos selFrom = std::min(anchor_, caret_);
    const DisplayPos selTo = std::max(anchor_, caret_);
    const bool hasSelection = selFrom != selTo;
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightText = palette().color(QPalette::HighlightedText);

    const std::int64_t first = verticalScrollBar()->value();
    const int rows = viewport()->height() / rowHeight_ + 1;
    for (int i = 0; i < rows && first + i < document_.RowCount(); ++i) {
        const DisplayDocument::Row row = document_.RowAt(first + i);
        const DisplayDocument::Line& line = document_.LineAt(row.line);
        if (line.runs.empty() || row.begin >= row.end)
            continue;
        const int y = kMargin + i * rowHeight_;

        // Selected byte range of this line.
        std::size_t selBegin = SIZE_MAX, selEnd = SIZE_MAX;
        if (hasSelection && row.line >= selFrom.line && row.line <= selTo.line) {
            selBegin = row.line == selFrom.line ? selFrom.offset : 0;
            selEnd = row.line == selTo.line ? selTo.offset : line.text.size();
        }

        auto run = std::upper_bound(line.runs.begin(), line.runs.end(), row.begin,
                                    [](std::size_t pos, const DisplayDocument::Run& r) {
                                        return pos < r.start();
                                    }) -
                   1;
        std::size_t pos = row.begin;
        int cell = 0;
        while (pos < row.end) {
            const std::size_t runEnd =
                run + 1 != line.runs.end() ? (run + 1)->start() : line.text.size();
            std::size_t cut = std::min(runEnd, row.end);
            if (pos < selBegin && selBegin < cut)
                cut = selBegin;
            if (pos < selEnd && selEnd < cut)
                cut = selEnd;
            const bool selected = pos >= selBegin && pos < selEnd;
            painter.setPen(selected ? highlightText : ToQColor(run->colour()));

            if (line.ascii) {
                const int cells = static_cast<int>(cut - pos);
                const int x = kMargin + cell * cellWidth_;
                if (selected)
                    painter.fillRect(x, y, cells * cellWidth_, rowHeight_, highlight);
                DrawCells(painter, x, y + ascent_,
                          std::string_view(line.text).substr(pos, cut - pos));
                cell += cells;
            } else {
                // Wide characters sit in two cells each whatever the fallback font's width.
                std::size_t p = pos;
                while (p < cut) {
                    const char32_t cp = DisplayDocument::Decode(line.text, p);
                    const int width = DisplayDocument::CellWidth(cp);
                    const int x = kMargin + cell * cellWidth_;
                    if (selected)
                        painter.fillRect(x, y, width * cellWidth_, rowHeight_, highlight);
                    painter.drawText(x, y + ascent_, QString::fromUcs4(&cp, 1));
                    cell += width;
                }
            }
            pos = cut;
            if (pos == runEnd)
                ++run;
        }
    }
}

void TerminalView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateColumns();
    UpdateScrollBar();
}

void TerminalView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateMetrics();
        UpdateScrollBar();
        viewport()->update();
    }
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    caret_ = HitTest(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier))
        anchor_ = caret_;
    selecting_ = true;
    viewport()->update();
}

void TerminalView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_)
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past the top or bottom edge scrolls.
    if (point.y() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    if (point.y() > viewport()->height()) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    }
    caret_ = HitTest(point);
    viewport()->update();
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        CaretToEnd();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        CaretToStart();
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TerminalView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("复制"), this, &TerminalView::CopySelection);
    copy->setEnabled(anchor_ != caret_);
    menu.addAction(tr("全选"), this, &TerminalView::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace skelmar
