// The serial ports of a Linux machine, from sysfs.

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "serial_device.h"

namespace serial {
namespace {

namespace fs = std::filesystem;

std::string ReadLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// USB adapters describe themselves in the attributes of the USB device a few levels up.
std::string UsbDescription(const fs::path& deviceLink) {
    std::error_code ec;
    fs::path dir = fs::canonical(deviceLink, ec);
    for (int up = 0; up < 4 && !ec && dir.has_parent_path(); ++up, dir = dir.parent_path()) {
        std::string product = ReadLine(dir / "product");
        if (!product.empty()) {
            std::string maker = ReadLine(dir / "manufacturer");
            return maker.empty() ? product : maker + " " + product;
        }
    }
    return {};
}

// The 8250 driver registers ttyS0..ttyS31 whether or not a UART is fitted; only ports
// whose type is known have hardware behind them.
bool Is8250WithHardware(const std::string& devPath) {
    int fd = ::open(devPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    bool present = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return present;
}

// "ttyS2" before "ttyS10".
bool NaturalLess(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])))
            --i;
        long number = i < s.size() ? std::stol(s.substr(i)) : -1;
        return std::make_pair(s.substr(0, i), number);
    };
    return split(a) < split(b);
}

}  // namespace

std::vector<PortInfo> ListPorts() {
    std::vector<PortInfo> ports;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/sys/class/tty", ec)) {
        const std::string tty = entry.path().filename().string();
        const fs::path deviceLink = entry.path() / "device";
        if (!fs::exists(deviceLink / "driver", ec))
            continue;  // virtual consoles, ptys
        const std::string driver = fs::canonical(deviceLink / "driver", ec).filename().string();
        const std::string devPath = "/dev/" + tty;
        if (driver == "serial8250" && !Is8250WithHardware(devPath))
            continue;
        std::string description = UsbDescription(deviceLink);
        if (description.empty()) {
            if (tty.rfind("ttyACM", 0) == 0)
                description = "USB modem (CDC ACM)";
            else if (tty.rfind("ttyS", 0) == 0)
                description = "on-board serial port";
        }
        ports.push_back({devPath, description});
    }
    std::sort(ports.begin(), ports.end(),
              [](const PortInfo& a, const PortInfo& b) { return NaturalLess(a.name, b.name); });
    return ports;
}

}  // namespace serial
