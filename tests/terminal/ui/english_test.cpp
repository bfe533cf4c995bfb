// The terminal in English. English is installed once for the whole program, as skelmar does
// at its start, so these tests have a test program of their own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "codec/codec_messages.h"
#include "port/failure_text.h"
#include "project_version.h"
#include "qt/ui_language.h"
#include "qt_app.h"
#include "ui/about_window.h"
#include "ui/check_dialog.h"
#include "ui/elided_label.h"
#include "ui/help_text.h"
#include "ui/main_window.h"
#include "ui/port_combo.h"
#include "ui/quick_send_panel.h"
#include "ui/receive_display.h"
#include "ui/shown_text.h"
#include "ui/status_bar.h"
#include "ui/terminal_view.h"
#include "ui/traffic_counters.h"
#include "window_controls.h"

namespace skelmar {
namespace {

using testing::Ui;

class EnglishTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing::EnsureApp();
        ASSERT_TRUE(InstallUiLanguage(*QCoreApplication::instance(), UiLanguage::English));
    }
    void SetUp() override {
        window_ = std::make_unique<TForm1>();
        window_->messageHook = [this](const QString& text) { messages_.push_back(text); };
    }

    // The last message, or what went wrong.
    QString Message() const { return messages_.empty() ? "(no message)" : messages_.back(); }

    testing::TemporarySettings settings_;
    std::unique_ptr<TForm1> window_;
    std::vector<QString> messages_;
};

bool HasChinese(const QString& text) {
    static const QRegularExpression han(R"([\x{3000}-\x{303F}\x{4E00}-\x{9FFF}\x{FF00}-\x{FFEF}])");
    return text.contains(han);
}

// Every text a widget or an action under root shows, with where it was found. The
// "语言 / Language" menu says its choices in both languages on purpose and is left out.
std::vector<std::pair<QString, QString>> ShownTexts(const QObject& root) {
    std::vector<std::pair<QString, QString>> texts;
    const auto add = [&](const QObject* where, const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts.emplace_back(
                where->objectName() + QString(where->metaObject()->className()) + " " + what, text);
    };
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (const auto* m = qobject_cast<const QMenu*>(w); m && m->title().contains("Language"))
            continue;
        add(w, "tooltip", w->toolTip());
        add(w, "title", w->windowTitle());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            add(w, "text", b->text());
        if (const auto* l = qobject_cast<const QLabel*>(w))
            add(w, "text", l->text());
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            add(w, "placeholder", e->placeholderText());
        if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
            add(w, "text", e->toPlainText());
        if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i) {
                add(w, "item", c->itemText(i));
                add(w, "item tooltip", c->itemData(i, Qt::ToolTipRole).toString());
            }
        }
        if (const auto* m = qobject_cast<const QMenu*>(w))
            add(w, "menu", m->title());
    }
    for (const QAction* a : root.findChildren<QAction*>()) {
        const auto* menu = qobject_cast<const QMenu*>(a->parent());
        if (menu && menu->title().contains("Language"))
            continue;
        add(a, "action", a->text());
        add(a, "action tooltip", a->toolTip());
    }
    return texts;
}

// Every visible button and label under the roots has the room its text asks for. A widget given
// a fixed width (the quick sends' numbered buttons) holds its text; a label that shortens a
// long name (ElidedLabel) asks for less than its text, and gets all of it only when whole.
void ExpectNothingCut(std::initializer_list<const QWidget*> roots, bool whole) {
    for (const QWidget* root : roots) {
        for (const QWidget* w : root->findChildren<QWidget*>()) {
            const bool hasText =
                qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w);
            if (!hasText || !w->isVisible())
                continue;
            const auto* b = qobject_cast<const QAbstractButton*>(w);
            const QString text = b ? b->text() : qobject_cast<const QLabel*>(w)->text();
            if (w->minimumWidth() == w->maximumWidth())
                EXPECT_LT(w->fontMetrics().horizontalAdvance(text), w->width())
                    << text.toStdString();
            else if (whole && qobject_cast<const ElidedLabel*>(w))
                EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(text))
                    << text.toStdString();
            else
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << text.toStdString();
        }
    }
}

TEST_F(EnglishTest, TheWindowAndItsDialogsShowNoChineseAndNothingCut) {
    Ui(*window_).ComboBox_Port->SetRecent({"tcp://10.0.0.5:4001"});
    Ui(*window_).MenuItem_QuickPanel->setChecked(true);
    window_->show();
    EXPECT_EQ(Ui(*window_).Button_OpenClose->text(), "Open port");
    EXPECT_EQ(Ui(*window_).Button_Send->text(), "&Send");
    EXPECT_EQ(Ui(*window_).MenuItem_Log->text(), "Log to file...");
    EXPECT_EQ(Ui(*window_).CheckBox_Check->text(), "No checksum");
    EXPECT_EQ(Ui(*window_).ComboBox_Parity->itemText(2), "E Even");
    EXPECT_EQ(Ui(*window_).StatusBar_Traffic->Label_Counters->text(),
              "Tx: 0 bytes  Rx: 0 bytes  Frames: Tx 0 / Rx 0  Errors: 0");

    // The menu that chooses the language, in both languages, is the menu's last entry.
    const QAction* last = Ui(*window_).PopupMenu1->actions().back();
    ASSERT_TRUE(last->menu());
    EXPECT_EQ(last->menu()->title(), "语言 / Language");

    TForm3 dialog(CheckSettings{}, window_.get());
    dialog.show();
    EXPECT_EQ(dialog.ComboBox_CheckType->itemText(kCheckXor), "XOR");
    TForm2 about(window_.get());
    EXPECT_TRUE(HelpText().startsWith(
        "Skelmar serial port debugging tool for industrial control\n"
        "    Version " +
        QString::fromUtf8(project::Version()) + "  runs on Linux and Windows\n"));
    for (const QObject* root : {static_cast<QObject*>(window_.get()),
                                static_cast<QObject*>(&dialog), static_cast<QObject*>(&about)}) {
        for (const auto& [where, text] : ShownTexts(*root))
            EXPECT_FALSE(HasChinese(text)) << where.toStdString() << ": " << text.toStdString();
    }

    // At the smallest size the window and the dialog allow, every button and label has the
    // room its English text asks for, with the notes of the send area and the status bar
    // shown.
    Ui(*window_).SpeedButton_Pause->setChecked(true);
    Ui(*window_).StatusBar_Traffic->ShowLog(
        QCoreApplication::translate("skelmar::TForm1", "记录到 %1").arg("Skelmar.txt"));
    Ui(*window_).Memo_Send->setPlainText("hello {x}");
    EXPECT_FALSE(Ui(*window_).Label_SpaceHint->isHidden());
    EXPECT_LE(window_->minimumWidth(), 1024);
    EXPECT_LE(window_->minimumHeight(), 768);
    window_->resize(window_->minimumSize());
    QCoreApplication::processEvents();
    ExpectNothingCut({window_.get(), &dialog}, false);
    // On a screen of 1024 x 768 even the file name of the log is shown whole.
    window_->resize(1024, 768);
    QCoreApplication::processEvents();
    ExpectNothingCut({window_.get()}, true);
}

TEST_F(EnglishTest, MessagesOfTheWindowAndOfTheCoreAreEnglish) {
    struct Case {
        const char* what;
        std::function<void(TForm1&)> act;
        QString message;
    };
    const Case cases[] = {
        {"a baud rate that is no number",
         [](TForm1& w) {
             Ui(w).ComboBox_BaudRate->setCurrentText("96OO");
             w.Button_UseBaudRateClick();
         },
         "Invalid baud rate"},
        {"HEX input that is not hexadecimal",
         [](TForm1& w) {
             Ui(w).SpeedButton_InputHex->setChecked(true);
             Ui(w).Memo_Send->setPlainText("01 0G");
             w.Button_SendClick();
         },
         "Invalid HEX input"},
        {"a terminator cut short",
         [](TForm1& w) {
             TypedFrame frame{"AT", false, true, true, {}};
             frame.checks.CheckType = kCheckNone;
             frame.checks.Final = "\\";
             Ui(w).Panel_QuickSend->SetFrame(0, frame);
             w.SendQuick(0);
         },
         "Terminator: Escape too short"},
        {"a port that is not there",
         [](TForm1& w) {
             Ui(w).ComboBox_Port->SetPortName("/dev/skelmar-no-such-port");
             w.Button_OpenCloseClick();
         },
         "Could not open the port\n/dev/skelmar-no-such-port does not exist"},
        {"a sequence with a word it does not know",
         [](TForm1& w) {
             Ui(w).Panel_QuickSend->Edit_Sequence->setText("1 soon");
             w.Button_SequenceClick();
         },
         "Not understood in the sequence: soon\nFormat: quick send numbers 1-12 and waits, "
         "e.g. 1 200ms 2 200ms 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        c.act(*window_);
        EXPECT_EQ(Message(), c.message);
    }
}

// Words written into files follow the language; what a file format fixes does not, so a
// registry file written in English is read back as one written in Chinese.
TEST_F(EnglishTest, TheRtfRecordIsInEnglishTheRegistryFileIsAsEver) {
    Ui(*window_).Memo_Send->setPlainText("AT");
    window_->Button_SendClick();  // the port is closed: the display says so
    const DisplayDocument& shown = Ui(*window_).RichEdit_Show->Document();
    EXPECT_NE(shown.Text({}, shown.End()).find("(port not open)"), std::string::npos);

    Ui(*window_).ComboBox_Parity->setCurrentIndex(2);
    const QString path = settings_.Folder() + "/log.rtf";
    window_->SaveRtfTo(path);
    EXPECT_EQ(Message(), "Data saved to the .rtf file");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    const std::string title = "Skelmar " + std::string(project::Version()) + " data record\\par";
    for (const std::string& line : {title, std::string("Parity:E Even\\par"),
                                    std::string("Green: sent data; blue: received data\\par"),
                                    std::string("(port not open)")})
        EXPECT_TRUE(rtf.contains(line.c_str())) << line;

    const QString reg = settings_.Folder() + "/Skelmar.reg";
    window_->SaveRegTo(reg);
    QFile regFile(reg);
    ASSERT_TRUE(regFile.open(QIODevice::ReadOnly));
    const QByteArray exported = regFile.readAll();
    EXPECT_TRUE(exported.contains("\"Parity\"=dword:00000002")) << exported.toStdString();
    EXPECT_FALSE(exported.contains("Even"));
    TForm1 other;
    other.messageHook = [](const QString&) {};
    other.LoadRegFrom(reg);
    EXPECT_EQ(Ui(other).ComboBox_Parity->currentIndex(), 2);
}

// Texts the core composes are found whole, with their numbers, lines and spaces kept.
TEST_F(EnglishTest, CoreTextsKeepTheirNumbersLinesAndSpaces) {
    const std::pair<std::string, QString> cases[] = {
        {CountersText({12, 340, 2, 3, 1}),
         "Tx: 12 bytes  Rx: 340 bytes  Frames: Tx 2 / Rx 3  Errors: 1"},
        {IncompleteSendText(3, 8, CoreTranslator()), " (incomplete: 3/8 bytes sent)"},
        {std::string(messages::kTerminatorPrefix) + messages::TooLongMessage(1024),
         "Terminator: Data too long: at most 1024 bytes a frame"},
        {"\r\n(串口未打开)", "\r\n(port not open)"},
        {"转义符长度错误\n未知", "Escape too short\n未知"},  // an unknown line stays as it is
    };
    for (const auto& [core, english] : cases)
        EXPECT_EQ(ShownCoreText(core), english) << core;
    EXPECT_EQ(ShownCoreText(DescribePortFailure("tcp://box:1 was disconnected")),
              "The connection to tcp://box:1 was lost (the server closed it or the network "
              "failed)");
    EXPECT_EQ(ShownCoreText(DescribePortFailure("cannot open COM7: %2 timeout")),
              "cannot open COM7: %2 timeout");
}

}  // namespace
}  // namespace skelmar
