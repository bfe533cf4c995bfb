// ravelto in English, as a technician whose system is not Chinese starts it: the window's own
// words, what the logic writes into it and the texts the core composes all read English.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include "app/connection_choice.h"
#include "app/link_status.h"
#include "app/main_dialog.h"
#include "app/setup_file.h"
#include "core_texts.h"
#include "link/exchange_outcome.h"
#include "link/modbus_exception.h"
#include "link/serial_reason.h"
#include "link/traffic_log.h"
#include "main_window.h"
#include "qt/ui_language.h"
#include "window_test_support.h"

namespace {

// Any Chinese character left in a text shown.
bool HasChinese(const QString& text) {
    static const QRegularExpression han(R"(\p{Han})");
    return han.match(text).hasMatch();
}

QString Shown(const std::vector<const char*>& contexts, const std::string& text) {
    return TranslateCoreText(contexts, text);
}

TEST(WindowInEnglish, EveryListedCoreTextHasItsEnglish) {
    for (const CoreText& t : kCoreTexts)
        EXPECT_TRUE(IsTranslated(t.context, QString::fromUtf8(t.text))) << t.context << t.text;
}

// The texts the core composes at run time, with the names and numbers written in, as the
// status bar, the status line and the traffic log show them.
TEST(WindowInEnglish, ComposedLinkTextsReadEnglishWithTheirNamesAndNumbers) {
    std::vector<std::string> texts;
    LinkState open;
    open.port = "/dev/ttyUSB0";
    open.baudRate = 9600;
    open.open = true;
    open.address = 5;
    open.counters = {12, 9, 1, 1, 1, 0, 0};
    texts.push_back(DescribeLink(open).summary);
    open.counters.invalid = 2;
    open.echoFiltered = true;
    open.lineFixed = true;
    open.counters.silentInARow = kSilentRequestsForAlert;
    const LinkStatusView busy = DescribeLink(open);
    texts.push_back(busy.summary);
    texts.push_back(busy.alert);
    for (const bool network : {false, true}) {
        LinkState lost = open;
        lost.port = network ? "tcp://10.0.0.7:4001" : "COM3";
        lost.lost = true;
        lost.network = network;
        texts.push_back(DescribeLink(lost).summary);
        texts.push_back(DescribeLink(lost).alert);
    }
    texts.push_back(DescribeLink(LinkState{}).summary);
    using serial::Failure;
    // Every reason for a port and for a serial server, a system's own text among them.
    for (const Failure kind :
         {Failure::Other, Failure::NotFound, Failure::NoPermission, Failure::InUse,
          Failure::NotSerial, Failure::SettingsRefused, Failure::Disconnected,
          Failure::HostNotFound, Failure::ConnectionRefused, Failure::ConnectTimeout,
          Failure::HostUnreachable, Failure::LineFixed, Failure::Rs485Unsupported}) {
        const serial::Status failure = serial::Status::Fail("Input/output error", kind);
        for (const char* port : {"/dev/ttyUSB0", "tcp://10.0.0.7:4001", "rfc2217://host:7000"})
            texts.push_back(SerialReasonText(failure, port, 9600));
    }
    texts.push_back(SerialReasonText(serial::Status::Fail("Input/output error"), "COM3", 9600) +
                    "，等待重新连接…");
    for (const ExchangeOutcome outcome :
         {ExchangeOutcome::Ok, ExchangeOutcome::NoReply, ExchangeOutcome::CrcError,
          ExchangeOutcome::EchoError, ExchangeOutcome::Invalid})
        texts.push_back(OutcomeText({outcome, 0}));
    for (const int code : {1, 2, 3, 4, 5, 6, 8, 10, 11, 0x7F}) {
        const auto byte = static_cast<std::uint8_t>(code);
        texts.push_back(OutcomeText({ExchangeOutcome::Exception, byte}));
        texts.push_back(DeviceRefusalText(byte));
    }
    for (const std::string& text : texts) {
        const QString shown = Shown({"Link"}, text);
        EXPECT_FALSE(HasChinese(shown)) << text << " → " << shown.toStdString();
    }
    // The names and numbers are put back where the English has them.
    EXPECT_EQ(Shown({"Link"}, DescribeLink(LinkState{"/dev/ttyUSB0",
                                                     9600,
                                                     true,
                                                     false,
                                                     5,
                                                     false,
                                                     false,
                                                     false,
                                                     {12, 9, 1, 1, 1, 0, 0}})
                                  .summary),
              "/dev/ttyUSB0  9600  Addr 5   Requests 12  OK 9  No reply 1  CRC/echo 1  "
              "Exception 1");
    EXPECT_EQ(Shown({"Link"}, SerialReasonText(serial::Status::Fail("x", Failure::NotFound),
                                               "/dev/ttyUSB9", 9600)),
              "Port /dev/ttyUSB9 does not exist");
    EXPECT_EQ(
        Shown({"Link"},
              SerialReasonText(serial::Status::Fail("x", Failure::Rs485Unsupported), "COM3", 9600)),
        "Port COM3 does not support RS-485 direction control: untick “RTS direction control”");
    EXPECT_EQ(Shown({"Link"}, OutcomeText({ExchangeOutcome::Exception, 0x0A})),
              "Exception 0A Gateway path unavailable");
}

TEST(WindowInEnglish, TheConnectionRowAndSetupFilesSayWhatIsWrongInEnglish) {
    std::vector<std::pair<const char*, std::string>> texts;
    ConnectionFields fields;
    texts.push_back({"MainDialog", CheckConnectionFields(fields).error});
    fields.port = "tcp://host";
    texts.push_back({"MainDialog", CheckConnectionFields(fields).error});
    fields = FieldsOf(ConnectionChoice{});
    fields.port = "COM3";
    for (const auto& [baud, address, timeout] : {std::tuple{"12", "1", "1000"},
                                                 {"9600", "0", "1000"},
                                                 {"9600", "256", "1000"},
                                                 {"9600", "1", "20"}}) {
        fields.baudRate = baud;
        fields.address = address;
        fields.timeoutMs = timeout;
        texts.push_back({"MainDialog", CheckConnectionFields(fields).error});
    }
    fields.timeoutMs = "1000";
    fields.frameGapMs = "1001";
    texts.push_back({"MainDialog", CheckConnectionFields(fields).error});
    for (const char* file :
         {"{", "{}", R"({"format": 9})", R"({"format": 1, "page": {"id": 1}})",
          R"({"format": 1, "page": {"id": 131, "title": "T"}, "device": {"address": 1,
             "baud": 9600}, "saved": "", "program": "", "selections": [],
             "rows": [{"label": "温度", "calibration": 3}]})"})
        texts.push_back({"Setup", ParseSetupFile(file).error});
    for (const auto& [context, text] : texts) {
        ASSERT_FALSE(text.empty());
        const QString shown = Shown({context}, text);
        EXPECT_FALSE(HasChinese(shown)) << text << " → " << shown.toStdString();
    }
}

// Clicks OK on every message box that comes up, and keeps its text.
class MessageTaker {
  public:
    MessageTaker() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts_ << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(10);
    }
    const QStringList& Texts() const { return texts_; }

  private:
    QTimer timer_;
    QStringList texts_;
};

TEST(WindowInEnglish, TheMainWindowItsStatusBarAndItsMessagesReadEnglish) {
    MainWindow window({"/dev/ttyDOESNOTEXIST"});
    window.show();
    QApplication::processEvents();
    const auto control = [&window](int id) {
        return window.findChild<QWidget*>(QString::number(id));
    };
    const auto text = [&](int id) {
        QWidget* w = control(id);
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            return button->text();
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        return QString();
    };
    EXPECT_EQ(text(kButtonTestBaud), "Find baud rate");
    EXPECT_EQ(text(kButtonQueryAddress), "Read");
    EXPECT_EQ(text(kButtonSetBaud), "Set");
    EXPECT_EQ(text(kButtonConnect), "Connect");
    EXPECT_EQ(text(kCheckRtsDirection), "RTS direction control");
    // The English row is the longer one: it still fits a 1024-pixel screen, nothing cut.
    EXPECT_LE(window.frameGeometry().width(), kNarrowestScreen);
    EXPECT_EQ(CutConnectionRow(window).join("; ").toStdString(), "");
    EXPECT_EQ(text(kStaticLinkStatus), "Port not open");
    QStringList tools;
    for (const QToolButton* b : window.findChildren<QToolButton*>())
        tools << b->text();
    EXPECT_TRUE(tools.contains("Traffic log")) << tools.join('|').toStdString();
    EXPECT_TRUE(tools.contains("Trend")) << tools.join('|').toStdString();
    EXPECT_TRUE(tools.contains("Save setup…")) << tools.join('|').toStdString();

    // A port that is not there: the message box and the status line say so in English.
    MessageTaker messages;
    qobject_cast<QPushButton*>(control(kButtonConnect))->click();
    Until([&] { return !messages.Texts().isEmpty() && !text(kStaticStatus).isEmpty(); });
    EXPECT_EQ(messages.Texts(), QStringList{"Failed to open port"});
    EXPECT_EQ(text(kStaticStatus), "Port /dev/ttyDOESNOTEXIST does not exist");
    // The model keeps the Chinese the logic compares.
    EXPECT_EQ(window.Logic().Model().Text(kStaticStatus), "串口 /dev/ttyDOESNOTEXIST 不存在");
}

}  // namespace

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, UiLanguage::English);
}
