#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace skelmar {

// TForm2, the About window: the help text in a read-only box.
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
};

}  // namespace skelmar
