#include "elided_label.h"

#include <QPainter>
#include <algorithm>

namespace skelmar {
namespace {

// Enough of a name to tell which it is: its first and last few characters around "…".
constexpr int kShortestChars = 12;

}  // namespace

QSize ElidedLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    const int shortest = fontMetrics().averageCharWidth() * kShortestChars;
    return {std::min(full.width(), shortest), full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    const QRect room = contentsRect();
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, static_cast<int>(alignment()),
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
}

}  // namespace skelmar
