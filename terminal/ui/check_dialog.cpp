#include "check_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "settings/terminal_settings.h"

#include "shown_text.h"

namespace skelmar {
namespace {

constexpr int kFinalTypingLimit = 30;

// A borderless panel holding one pair of radio buttons, which therefore exclude each other.
QWidget* RadioPanel(QWidget* parent, QRadioButton*& first, const QString& firstText,
                    QRadioButton*& second, const QString& secondText) {
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    first = new QRadioButton(firstText, panel);
    second = new QRadioButton(secondText, panel);
    first->setChecked(true);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    return panel;
}

}  // namespace

TForm3::TForm3(const CheckSettings& current, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("冗余校验设置"));
    auto* grid = new QGridLayout(this);

    Label1 = new QLabel(tr("起始字节:"), this);
    SpinEdit_Start = new QSpinBox(this);
    SpinEdit_Start->setRange(1, 9);
    SpinEdit_Start->setValue(1);
    Label2 = new QLabel(tr("校验方式:"), this);
    ComboBox_CheckType = new QComboBox(this);
    for (std::string_view item : kCheckTypeItems) {
        ComboBox_CheckType->addItem(ShownCoreText(item));
    }
    Panel1 = RadioPanel(this, RadioButton_HEX, "HEX", RadioButton_ASCII, "ASCII");
    Panel2 = RadioPanel(this, RadioButton_LoFirst, tr("低字节在前"), RadioButton_HiFirst,
                        tr("高字节在前"));
    Panel3 = RadioPanel(this, RadioButton_1Bytes, tr("1字节"), RadioButton_2Bytes, tr("2字节"));
    Label3 = new QLabel(tr("结束符:"), this);
    Edit_Final = new QLineEdit("\\CR \\LF", this);
    QFont finalFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    finalFont.setBold(true);
    Edit_Final->setFont(finalFont);
    QPalette palette = Edit_Final->palette();
    palette.setColor(QPalette::Text, QColor(0, 128, 0));
    Edit_Final->setPalette(palette);
    Button_SetCheck = new QPushButton(tr("确  定"), this);
    Button_SetCheck->setDefault(true);

    grid->addWidget(Label1, 0, 0);
    grid->addWidget(SpinEdit_Start, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox_CheckType, 1, 1);
    grid->addWidget(Panel1, 2, 1);
    grid->addWidget(Panel2, 3, 1);
    grid->addWidget(Panel3, 4, 1);
    grid->addWidget(Label3, 5, 0);
    grid->addWidget(Edit_Final, 5, 1);
    grid->addWidget(Button_SetCheck, 6, 1, Qt::AlignRight);
    grid->setRowStretch(7, 1);

    connect(ComboBox_CheckType, &QComboBox::currentIndexChanged, this, &TForm3::UpdateCheckPanels);
    for (QRadioButton* radio : {RadioButton_HEX, RadioButton_ASCII, RadioButton_LoFirst,
                                RadioButton_HiFirst, RadioButton_1Bytes, RadioButton_2Bytes}) {
        connect(radio, &QRadioButton::clicked, this, &TForm3::UpdateCheckPanels);
    }
    connect(Button_SetCheck, &QPushButton::clicked, this, &TForm3::Button_SetCheckClick);

    // The panels come and go; the dialog keeps the size it has with all of them shown.
    const QSize all = sizeHint();
    setFixedSize(std::max(385, all.width()), std::max(215, all.height()));
    FormCreate(current);
}

void TForm3::FormCreate(const CheckSettings& current) {
    result_ = current;
    ComboBox_CheckType->setCurrentIndex(0);
    SpinEdit_Start->setValue(current.Start);
    if (current.CheckType >= 0 && current.CheckType < ComboBox_CheckType->count()) {
        ComboBox_CheckType->setCurrentIndex(current.CheckType);
    }
    if (!current.Hex)
        RadioButton_ASCII->setChecked(true);
    if (!current.LoFirst)
        RadioButton_HiFirst->setChecked(true);
    if (!current.Byte1)
        RadioButton_2Bytes->setChecked(true);
    // Typing is limited, but a longer stored terminator is shown whole.
    const QString final = QString::fromStdString(current.Final);
    Edit_Final->setMaxLength(std::max<int>(kFinalTypingLimit, static_cast<int>(final.size())));
    Edit_Final->setText(final);
    UpdateCheckPanels();
}

void TForm3::UpdateCheckPanels() {
    const CheckPanels panels =
        VisibleCheckPanels(ComboBox_CheckType->currentIndex(), RadioButton_ASCII->isChecked());
    Panel1->setVisible(panels.hexOrAscii);
    Panel2->setVisible(panels.byteOrder);
    Panel3->setVisible(panels.byteCount);
}

void TForm3::Button_SetCheckClick() {
    const std::string final = CutToChars(Edit_Final->text().toStdString(), kMaxFinalChars);
    if (const QString problem = finalCheck ? finalCheck(final) : QString(); !problem.isEmpty()) {
        if (messageHook) {
            messageHook(problem);
        } else {
            QMessageBox box(QMessageBox::NoIcon, "Skelmar", problem, QMessageBox::Ok, this);
            box.exec();
        }
        Edit_Final->setFocus();
        return;
    }
    result_.Final = final;
    result_.Start = SpinEdit_Start->value();
    result_.CheckType = ComboBox_CheckType->currentIndex();
    result_.Hex = !RadioButton_ASCII->isChecked();
    result_.LoFirst = !RadioButton_HiFirst->isChecked();
    result_.Byte1 = !RadioButton_2Bytes->isChecked();
    tag_ = 1;
    accept();
}

}  // namespace skelmar
