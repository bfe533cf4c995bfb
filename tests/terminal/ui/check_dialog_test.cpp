/*
 * Drives the check settings dialog by setting its controls from code and then reading Tag() and
 * Result(). A click on Button_SetCheck takes over the edited values and makes the tag 1, while
 * reject() leaves the tag at 0 and the result equal to the settings passed in. The fixture calls
 * EnsureApp() first because Qt widgets need an application object.
 */
#include "ui/check_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "qt_app.h"

namespace skelmar {
namespace {

class CheckDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::EnsureApp(); }
};

TEST_F(CheckDialogTest, ShowsTheSettingsAndReturnsTheEditedOnesOnOk) {
    // The three false flags appear as ASCII, HiFirst and 2Bytes; choosing HEX below turns the
    // first of them true in the result.
    const CheckSettings current{3, kCheckSum, false, false, false, "\\CR"};
    TForm3 dialog(current);
    EXPECT_EQ(dialog.SpinEdit_Start->value(), 3);
    EXPECT_EQ(dialog.ComboBox_CheckType->currentIndex(), kCheckSum);
    EXPECT_TRUE(dialog.RadioButton_ASCII->isChecked());
    EXPECT_TRUE(dialog.RadioButton_HiFirst->isChecked());
    EXPECT_TRUE(dialog.RadioButton_2Bytes->isChecked());
    EXPECT_EQ(dialog.Edit_Final->text(), "\\CR");

    dialog.ComboBox_CheckType->setCurrentIndex(kCheckCrc16);
    dialog.RadioButton_HEX->setChecked(true);
    dialog.Edit_Final->setText("\\LF");
    dialog.Button_SetCheck->click();
    EXPECT_EQ(dialog.Tag(), 1);
    EXPECT_EQ(dialog.Result(), (CheckSettings{3, kCheckCrc16, true, false, false, "\\LF"}));
}

TEST_F(CheckDialogTest, ClosingWithoutOkLeavesTagZero) {
    TForm3 dialog(CheckSettings{});
    dialog.ComboBox_CheckType->setCurrentIndex(kCheckLrc);
    dialog.reject();
    EXPECT_EQ(dialog.Tag(), 0);
    EXPECT_EQ(dialog.Result(), CheckSettings{});
}

TEST_F(CheckDialogTest, PanelsFollowTheMethodAndTheHexChoice) {
    struct Case {
        int type;
        bool ascii;
        bool panel1, panel2, panel3;
    };
    const Case cases[] = {
        {kCheckNone, false, false, false, false}, {kCheckXor, false, true, false, false},
        {kCheckXor, true, true, true, false},     {kCheckSum, false, true, true, true},
        {kCheckSum, true, true, true, false},     {kCheckCrc16, true, false, false, false},
        {kCheckLrc, false, false, false, false},
    };
    // One dialog runs through all the cases, so each also checks that the panels change correctly
    // from the state the case before left.
    TForm3 dialog(CheckSettings{});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " ascii " << c.ascii);
        dialog.ComboBox_CheckType->setCurrentIndex(c.type);
        (c.ascii ? dialog.RadioButton_ASCII : dialog.RadioButton_HEX)->click();
        // The dialog is never shown, so isVisible() would be false throughout; isVisibleTo() tells
        // whether the panel would appear along with the dialog.
        EXPECT_EQ(dialog.Panel1->isVisibleTo(&dialog), c.panel1);
        EXPECT_EQ(dialog.Panel2->isVisibleTo(&dialog), c.panel2);
        EXPECT_EQ(dialog.Panel3->isVisibleTo(&dialog), c.panel3);
    }
}

TEST_F(CheckDialogTest, AStoredTerminatorLongerThanTheTypingLimitSurvivesOk) {
    CheckSettings current;
    // A QLineEdit with a maximum length also cuts text set from code, so reading the field back
    // unconditionally could shorten a value nobody edited.
    current.Final = std::string(40, 'x');
    TForm3 dialog(current);
    dialog.Button_SetCheck->click();
    EXPECT_EQ(dialog.Result().Final, current.Final);
}

}  // namespace
}  // namespace skelmar
