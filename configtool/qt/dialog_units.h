#pragma once

#include <QFont>
#include <QRect>

// Dialog units as the Windows dialog manager converts them: horizontal units are a quarter of
// the dialog font's average character width, vertical units an eighth of its height.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);
    QRect Rect(int x, int y, int width, int height) const;
    int X(int units) const { return (units * baseX_ + 2) / 4; }
    int Y(int units) const { return (units * baseY_ + 4) / 8; }

  private:
    int baseX_;
    int baseY_;
};

// "宋体" 9 pt where it is installed, else a CJK font of the same size.
QFont DialogFont();
