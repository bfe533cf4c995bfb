#include "page_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Degrees clockwise from north, -1 for numbers without an arrow.
int ArrowBearing(int number) {
    switch (number) {
        case 160:
            return 0;
        case 166:
            return 45;
        case 164:
            return 90;
        case 165:
            return 135;
        case 159:
            return 180;
        case 162:
            return 225;
        case 161:
            return 270;
        case 163:
            return 315;
        default:
            return -1;
    }
}

}  // namespace

QPixmap PageIcon(int number) {
    const int bearing = ArrowBearing(number);
    if (bearing < 0)
        return {};
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kSize / 2.0, kSize / 2.0);
    painter.rotate(bearing);
    // A filled arrow pointing up before rotation: head, then a shaft.
    QPainterPath arrow;
    arrow.moveTo(0, -14);
    arrow.lineTo(9, -3);
    arrow.lineTo(3, -3);
    arrow.lineTo(3, 14);
    arrow.lineTo(-3, 14);
    arrow.lineTo(-3, -3);
    arrow.lineTo(-9, -3);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0x20, 0x50, 0xA0));
    return pixmap;
}
