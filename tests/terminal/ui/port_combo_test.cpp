#include "ui/port_combo.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>

#include "qt_app.h"

namespace skelmar {
namespace {

// A box whose list shows an on-board port and an adapter with a long description.
class PortComboTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureApp();
        if (PortComboBox::FixedComList())
            GTEST_SKIP() << "COM ports come from a fixed list here";
        box_ = std::make_unique<PortComboBox>(nullptr, [] {
            return std::vector<serial::PortInfo>{
                {"/dev/ttyS0", "on-board serial port"},
                {"/dev/ttyUSB0", "FT232R USB UART, FTDI, serial A50285BI, on USB hub port 3"}};
        });
        box_->setMinimumContentsLength(6);
        box_->show();
    }

    // Types the text into the field and leaves it, as a user does.
    void TypeAndLeave(const QString& text) {
        box_->lineEdit()->setText(text);
        emit box_->lineEdit()->editingFinished();
    }

    std::unique_ptr<PortComboBox> box_;
};

TEST_F(PortComboTest, APathTypedInStaysAsTyped) {
    const QString cases[] = {
        "/dev/ttys0",  // another device than /dev/ttyS0, however alike
        "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
    };
    for (const QString& typed : cases) {
        SCOPED_TRACE(typed.toStdString());
        TypeAndLeave(typed);
        EXPECT_EQ(box_->PortName().toStdString(), typed.toStdString());
        box_->showPopup();  // the list is made afresh
        box_->hidePopup();
        EXPECT_EQ(box_->PortName().toStdString(), typed.toStdString());
    }
    TypeAndLeave("/dev/ttyUSB0");
    EXPECT_EQ(box_->currentIndex(), 1) << "a listed name is that entry";
}

TEST_F(PortComboTest, TheOpenListShowsEveryDescriptionWhole) {
    box_->showPopup();
    const QAbstractItemView* view = box_->view();
    const QString longest =
        "/dev/ttyUSB0  (FT232R USB UART, FTDI, serial A50285BI, on USB hub port 3)";
    EXPECT_GT(view->viewport()->width(), view->fontMetrics().horizontalAdvance(longest));
    EXPECT_LT(box_->width(), view->viewport()->width()) << "the field stays narrow";
    box_->hidePopup();
}

}  // namespace
}  // namespace skelmar
