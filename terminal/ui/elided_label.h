#pragma once

#include <QLabel>

namespace skelmar {

// A one-line label for a text that comes from outside (a device path, a file name), which may
// be longer than any window: it asks for little room and, when it gets less than its text
// needs, shows the text's beginning and end with "…" between them. text() stays whole.
class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace skelmar
