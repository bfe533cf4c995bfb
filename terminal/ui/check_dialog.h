#pragma once

#include <QDialog>
#include <functional>

#include "codec/checksum.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace skelmar {

// TForm3, the redundancy check settings. Created anew for each showing with the current
// settings; Tag() is 1 after OK, when Result() holds the edited settings, and 0 otherwise.
class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(const CheckSettings& current, QWidget* parent = nullptr);

    int Tag() const { return tag_; }

    // Why a terminator text cannot be sent, empty when it can: OK is refused with the reason
    // while it is not empty. Set by the window, which knows the input mode and escapes.
    std::function<QString(const std::string&)> finalCheck;
    // Shows a refusal; a message box when not set.
    std::function<void(const QString&)> messageHook;
    const CheckSettings& Result() const { return result_; }

    // Shows the option panels that apply to the chosen method.
    void UpdateCheckPanels();
    void Button_SetCheckClick();

    QLabel* Label1;
    QSpinBox* SpinEdit_Start;
    QLabel* Label2;
    QComboBox* ComboBox_CheckType;
    QWidget* Panel1;
    QRadioButton* RadioButton_HEX;
    QRadioButton* RadioButton_ASCII;
    QWidget* Panel2;
    QRadioButton* RadioButton_LoFirst;
    QRadioButton* RadioButton_HiFirst;
    QWidget* Panel3;
    QRadioButton* RadioButton_1Bytes;
    QRadioButton* RadioButton_2Bytes;
    QLabel* Label3;
    QLineEdit* Edit_Final;
    QPushButton* Button_SetCheck;

  private:
    void FormCreate(const CheckSettings& current);

    int tag_ = 0;
    CheckSettings result_;
};

}  // namespace skelmar
