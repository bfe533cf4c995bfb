#include "app_icon.h"

#include <QPainter>
#include <QPixmap>

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 32.0;
        p.setBrush(QColor(0x1f, 0x5f, 0xa8));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(1 * s, 1 * s, 30 * s, 30 * s), 6 * s, 6 * s);
        // A D-sub connector face with its pins.
        p.setBrush(QColor(0xf0, 0xf0, 0xf0));
        QPolygonF shell;
        shell << QPointF(5 * s, 10 * s) << QPointF(27 * s, 10 * s) << QPointF(24 * s, 22 * s)
              << QPointF(8 * s, 22 * s);
        p.drawPolygon(shell);
        p.setBrush(QColor(0x1f, 0x5f, 0xa8));
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF((9 + 3.5 * i) * s, 14 * s), 1.2 * s, 1.2 * s);
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF((10.8 + 3.5 * i) * s, 18.5 * s), 1.2 * s, 1.2 * s);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
