#include "dialog_units.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    baseX_ = (width / 26 + 1) / 2;
    // Windows takes the font's cell height, which for its CJK dialog fonts is the em size;
    // CJK fonts here carry a much taller line spacing, so the em size is the faithful measure.
    baseY_ = QFontInfo(font).pixelSize();
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
    return QRect(X(x), Y(y), X(width), Y(height));
}

QFont DialogFont() {
    QFont font;
    font.setFamilies(QStringList() << "SimSun"
                                   << "宋体"
                                   << "Noto Sans CJK SC"
                                   << "WenQuanYi Micro Hei");
    font.setPointSize(9);
    return font;
}
