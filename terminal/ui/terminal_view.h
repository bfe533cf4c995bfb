#pragma once

#include <QAbstractScrollArea>
#include <QRawFont>
#include <string_view>

class QPainter;

#include "display_document.h"

namespace skelmar {

// The display of sent and received data (RichEdit_Show): coloured text in a bold fixed-pitch
// font, wrapped at the width of the window, with a selection that stays visible and can be
// copied. It draws only the rows on screen, so it keeps up with a fast line however much
// text has piled up.
class TerminalView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TerminalView(QWidget* parent = nullptr);

    DisplayDocument& Document() { return document_; }
    const DisplayDocument& Document() const { return document_; }
    // Call after appending: the view follows the end of the text.
    void DocumentChanged();
    void Clear();
    // Caret after the last character, nothing selected, the end in view.
    void CaretToEnd();
    // Caret before the first character, nothing selected, the start in view.
    void CaretToStart();

    // Where a cell of a row is drawn, in viewport coordinates (while the row is on screen).
    QRect CellRect(std::int64_t row, int cell) const;

    QString SelectedText() const;
    void SelectAll();
    void CopySelection() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void UpdateMetrics();
    // Draws ASCII text with each character at its own cell, starting at x.
    void DrawCells(QPainter& painter, int x, int baseline, std::string_view ascii);
    void UpdateColumns();
    void UpdateScrollBar();
    int VisibleRows() const;
    DisplayPos HitTest(const QPoint& point) const;

    DisplayDocument document_;
    DisplayPos anchor_;
    DisplayPos caret_;
    bool selecting_ = false;
    int cellWidth_ = 8;
    int rowHeight_ = 16;
    int ascent_ = 12;
    QRawFont rawFont_;
};

}  // namespace skelmar
