// Received data pushed through a pseudo-terminal into the terminal's display as fast as it
// goes, in HEX and in ASC display mode. Prints bytes per second, whether the bytes arrived in
// order, and the memory the process grew: per megabyte received and per byte of text the
// display holds. The display keeps 16 MB of text (its default limit) and drops the oldest.
// Asserts nothing.
//
//   terminal_throughput              both modes, 4 MB (under the limit) and 16 MB (over it),
//                                    each in a fresh process, then text lines at 16 MB
//   terminal_throughput hex|asc [MB] one mode
//   terminal_throughput lines [MB]   NMEA sentences with 按行显示 and UTF-8 received text

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "codec/escape_codec.h"
#include "ui/main_window.h"
#include "ui/main_window_controls.h"
#include "ui/port_combo.h"
#include "ui/receive_options_bar.h"
#include "ui/terminal_view.h"

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::mt19937 random(12345);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Sentences of a GPS receiver, CR LF after each, as a line device sends them.
std::vector<std::uint8_t> NmeaLines(std::size_t count) {
    const std::string sentence =
        "$GPGGA,115037.00,3955.1234,N,11623.4567,E,1,08,0.9,45.3,M,-8.1,M,,*5C\r\n";
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count + sentence.size());
    while (bytes.size() < count)
        bytes.insert(bytes.end(), sentence.begin(), sentence.end());
    bytes.resize(count);
    return bytes;
}

std::string ExpectedText(const std::vector<std::uint8_t>& data, bool hex) {
    if (hex)
        return skelmar::HexDisplayText(data);
    std::string text;
    for (std::uint8_t b : data)
        text += skelmar::ByteToDisplayText(b);
    return text;
}

int RunMode(int argc, char** argv, bool hex, bool lines, std::size_t megabytes) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;  // the user's settings stay untouched
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("pseudo-terminal");
        return 1;
    }
    const std::string slave = ::ptsname(master);
    const int keepAlive = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);

    const std::vector<std::uint8_t> data =
        lines ? NmeaLines(megabytes << 20) : RandomBytes(megabytes << 20);
    // The line display's breaks are the view's own: lines are checked by count of bytes read.
    const std::string expected = lines ? std::string() : ExpectedText(data, hex);

    skelmar::TForm1 window;
    window.messageHook = [](const QString& text) {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    };
    window.resize(1280, 800);
    window.show();
    // The window's controls, found by name as a user's script would find them.
    const skelmar::TForm1Ui ui = skelmar::FindControls(window);
    ui.ComboBox_Port->SetPortName(QString::fromStdString(slave));
    ui.ComboBox_BaudRate->setCurrentText("3000000");
    (hex ? ui.SpeedButton_ShowHex : ui.SpeedButton_ShowAsc)->setChecked(true);
    if (lines) {
        ui.Bar_ReceiveOptions->CheckBox_LineDisplay->setChecked(true);
        ui.MenuItem_ReceiveUtf8->trigger();
    }
    window.Button_OpenCloseClick();
    if (!window.PortOpen())
        return 1;
    QCoreApplication::processEvents();

    const skelmar::DisplayDocument& display = ui.RichEdit_Show->Document();
    const long rssBefore = ResidentKiB();
    const Clock::time_point start = Clock::now();
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(master, data.data() + done,
                                      std::min<std::size_t>(65536, data.size() - done));
            if (n > 0)
                done += static_cast<std::size_t>(n);
        }
    });
    // The display's share of the data at each quarter, to see whether the rate holds up.
    Clock::time_point quarters[4] = {};
    int quarter = 0;
    const Clock::time_point limit = start + std::chrono::seconds(600);
    // How far along: text shown against text expected, or for lines bytes read against sent.
    const auto done = [&] {
        return lines ? static_cast<double>(window.Counters().receivedBytes) /
                           static_cast<double>(data.size())
                     : static_cast<double>(display.AppendedBytes()) /
                           static_cast<double>(expected.size());
    };
    while (done() < 1.0 && Clock::now() < limit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (quarter < 4 && done() >= static_cast<double>(quarter + 1) / 4)
            quarters[quarter++] = Clock::now();
    }
    const Clock::time_point end = Clock::now();
    writer.join();
    QCoreApplication::processEvents();
    const long rssAfter = ResidentKiB();

    const double seconds = std::chrono::duration<double>(end - start).count();
    const double rate = static_cast<double>(data.size()) / seconds;
    const double lastQuarter =
        quarter == 4 ? static_cast<double>(data.size()) / 4 /
                           std::chrono::duration<double>(quarters[3] - quarters[2]).count()
                     : 0.0;
    // What the display holds is the newest text: the end of what was expected.
    const std::string held = display.Text({}, display.End());
    const bool inOrder =
        lines ? window.Counters().receivedBytes == data.size()
              : display.AppendedBytes() == expected.size() && held.size() <= expected.size() &&
                    expected.compare(expected.size() - held.size(), held.size(), held) == 0;
    const double grownBytes = static_cast<double>(rssAfter - rssBefore) * 1024.0;
    std::printf(
        "%s display: %zu MB in %.2f s = %.0f KB/s (last quarter %.0f KB/s), %s; "
        "%.1f MB of text shown, %.1f MB held (limit %zu MB); memory growth %.2f MB per MB "
        "received, %.2f bytes per byte held, %.0f MB resident at the end\n",
        lines ? "ASC lines (按行显示, UTF-8)"
        : hex ? "HEX"
              : "ASC",
        megabytes, seconds, rate / 1024, lastQuarter / 1024,
        !inOrder ? "BYTES LOST OR CHANGED"
        : lines  ? "every byte read"
                 : "every byte shown in order",
        static_cast<double>(display.AppendedBytes()) / 1048576.0,
        static_cast<double>(display.TextBytes()) / 1048576.0, display.Limit() >> 20,
        grownBytes / 1048576.0 / static_cast<double>(megabytes),
        grownBytes / static_cast<double>(display.TextBytes()),
        static_cast<double>(rssAfter) / 1024.0);
    window.close();
    ::close(keepAlive);
    ::close(master);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        const std::string mode = argv[1];
        const std::size_t megabytes = argc >= 3 ? std::strtoul(argv[2], nullptr, 10) : 8;
        return RunMode(argc, argv, mode == "hex", mode == "lines", megabytes == 0 ? 8 : megabytes);
    }
    // Each mode in a process of its own, so that the memory figures do not mix.
    int result = 0;
    for (const char* run : {"hex 4", "asc 4", "hex 16", "asc 16", "lines 16"}) {
        const std::string command = std::string("\"") + argv[0] + "\" " + run;
        result |= std::system(command.c_str());
    }
    return result == 0 ? 0 : 1;
}
