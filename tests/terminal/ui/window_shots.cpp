// skelmar_window_shots OUTDIR: pictures of the terminal window for review by eye. First the
// window of a first run at its own size and at 1024 x 768; then the window opens a
// pseudo-terminal whose other end this program plays: NMEA sentences in the line display, GBK
// text decoded, binary exchanges in the HEX view, and rows that wrap between tokens;
// then the port box holding a serial server's address, connected to a listener of its own on
// 127.0.0.1 (skelmar_network_port.png); the menu, the checksum dialog and the help window.
// With --lang en (or zh) the windows are in that language, else in the system's.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <string>
#include <vector>

#include "qt/ui_language.h"
#include "ui/about_window.h"
#include "ui/check_dialog.h"
#include "ui/main_window.h"
#include "ui/port_combo.h"
#include "ui/quick_send_panel.h"
#include "ui/receive_options_bar.h"
#include "ui/status_bar.h"
#include "ui/terminal_view.h"
#include "window_controls.h"

namespace {

using skelmar::testing::Ui;

void Pump(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Write(int fd, const std::string& bytes) {
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::perror("write");
    Pump(60);
}

bool Save(QWidget& window, const QString& path) {
    Pump(50);
    const bool ok = window.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.toUtf8().constData());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    UiLanguage language = StartupLanguage(QSettings());
    if (args.size() >= 3 && args[1] == "--lang") {
        language = LanguageForLocaleName(args[2]);
        args.remove(1, 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: skelmar_window_shots [--lang zh|en] OUTDIR\n");
        return 2;
    }
    InstallUiLanguage(app, language);
    QTemporaryDir settingsDir;  // the user's settings stay untouched
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    const QString out = args[1];

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("pseudo-terminal");
        return 1;
    }
    const std::string slave = ::ptsname(master);
    const int keepAlive = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);

    skelmar::TForm1 window;
    window.messageHook = [](const QString& text) {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    };
    bool ok = true;
    // The window of a first run at its own size with the quick sends shown, and on a screen of
    // 1024 x 768: every slot shown, every text whole.
    Ui(window).MenuItem_QuickPanel->setChecked(true);
    Ui(window).SpeedButton_Pause->setChecked(true);
    window.show();
    ok &= Save(window, out + "/skelmar_default_size.png");
    window.resize(1024, 768);
    ok &= Save(window, out + "/skelmar_1024x768.png");
    Ui(window).SpeedButton_Pause->setChecked(false);
    Ui(window).MenuItem_QuickPanel->setChecked(false);

    window.resize(760, 420);
    Ui(window).ComboBox_Port->SetPortName(QString::fromStdString(slave));
    window.Button_OpenCloseClick();
    if (!window.PortOpen())
        return 1;

    // NMEA sentences in the line display with timestamps, cut anywhere by the reads.
    Ui(window).Bar_ReceiveOptions->CheckBox_LineDisplay->setChecked(true);
    Ui(window).CheckBox_Timestamps->setChecked(true);
    const std::string nmea =
        "$GPGGA,115037.00,3955.1234,N,11623.4567,E,1,08,0.9,45.3,M,-8.1,M,,*5C\r\n"
        "$GPRMC,115037.00,A,3955.1234,N,11623.4567,E,0.02,215.4,151226,,,A*6A\r\n"
        "$GPGSV,3,1,11,03,65,123,45,06,30,045,38,14,22,301,41,17,55,210,44*7B\r\n";
    for (std::size_t at = 0; at < nmea.size(); at += 37)
        Write(master, nmea.substr(at, 37));
    ok &= Save(window, out + "/skelmar_nmea_lines.png");

    // GBK text from a device, decoded, a character split across two reads.
    window.Button_ClearClick();
    Ui(window).MenuItem_ReceiveGbk->trigger();
    Write(master, "\xCE\xC2\xB6\xC8=21.5\xA1\xE6 \xCA\xAA");
    Write(master, "\xB6\xC8=45%\r\n\xD7\xB4\xCC\xAC:\xD5\xFD\xB3\xA3\r\n");
    Write(master, "\xB1\xA8\xBE\xAF\xFF\xFE\r\n");
    ok &= Save(window, out + "/skelmar_gbk_text.png");

    // Modbus exchanges in the HEX view, framed by silence: rows of 16 bytes with offsets.
    window.Button_ClearClick();
    Ui(window).MenuItem_ReceiveNone->trigger();
    Ui(window).Bar_ReceiveOptions->CheckBox_GapFraming->setChecked(true);
    Ui(window).Bar_ReceiveOptions->CheckBox_HexView->setChecked(true);
    Ui(window).SpeedButton_ShowHex->setChecked(true);
    Ui(window).SpeedButton_InputHex->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        Ui(window).Memo_Send->setPlainText("01 03 00 00 00 0A C5 CD");
        window.Button_SendClick();
        Pump(80);
        Write(master, std::string("\x01\x03\x14", 3) +
                          std::string(20, static_cast<char>(0x11 * i)) + "\xAB\xCD");
    }
    ok &= Save(window, out + "/skelmar_hex_view.png");

    // Long lines of binary data in ASC display: rows wrap between escape forms, never inside.
    Ui(window).Bar_ReceiveOptions->CheckBox_HexView->setChecked(false);
    Ui(window).SpeedButton_ShowAsc->setChecked(true);
    window.Button_ClearClick();
    std::string binary;
    for (int i = 0; i < 120; ++i)
        binary += static_cast<char>((i * 37 + 11) % 256);
    Write(master, binary);
    Ui(window).SpeedButton_ShowHex->setChecked(true);
    Pump(60);
    Write(master, binary.substr(0, 40));
    ok &= Save(window, out + "/skelmar_wrap_tokens.png");

    // The quick-send panel with a few frames and a sequence.
    Ui(window).MenuItem_QuickPanel->setChecked(true);
    skelmar::TypedFrame read{"01 03 00 00 00 0A", true, true, true, {}};
    read.checks.CheckType = skelmar::kCheckCrc16;
    Ui(window).Panel_QuickSend->SetFrame(0, read);
    Ui(window).Panel_QuickSend->Edits_Name[0]->setText("读10个寄存器");
    Ui(window).Panel_QuickSend->SetFrame(1, {"AT\\CR\\LF", false});
    Ui(window).Panel_QuickSend->Edits_Name[1]->setText("AT");
    Ui(window).Panel_QuickSend->Edit_Sequence->setText("1 500ms 2 1000ms");
    Ui(window).Panel_QuickSend->Buttons_Send[0]->click();
    Pump(100);
    ok &= Save(window, out + "/skelmar_quick_sends.png");

    // A serial server on the network: a listener on 127.0.0.1 at a port the system picks.
    Ui(window).MenuItem_QuickPanel->setChecked(false);
    window.Button_OpenCloseClick();  // closes the pseudo-terminal
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const QString server = "tcp://127.0.0.1:" + QString::number(ntohs(address.sin_port));
    Ui(window).ComboBox_Port->SetPortName(server);
    window.Button_OpenCloseClick();
    Pump(300);
    const int peer = ::accept(listener, nullptr, nullptr);
    window.Button_ClearClick();
    Write(peer, "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n");
    Pump(200);
    ok &= Save(window, out + "/skelmar_network_port.png");
    window.Button_OpenCloseClick();
    ::close(peer);
    ::close(listener);

    // The menu, opened where its button puts it.
    window.SpeedButton_PopupMenuClick();
    Pump(100);
    ok &= Save(*Ui(window).PopupMenu1, out + "/skelmar_menu.png");
    Ui(window).PopupMenu1->hide();

    // The checksum dialog with every option panel, and the help window.
    skelmar::CheckSettings sum;
    sum.CheckType = skelmar::kCheckSum;
    skelmar::TForm3 dialog(sum, &window);
    dialog.show();
    ok &= Save(dialog, out + "/skelmar_check_dialog.png");
    dialog.close();
    skelmar::TForm2 about(&window);
    about.show();
    ok &= Save(about, out + "/skelmar_help.png");
    about.close();

    window.close();
    ::close(keepAlive);
    ::close(master);
    return ok ? 0 : 1;
}
