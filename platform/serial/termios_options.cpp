#include "termios_options.h"

#include <array>
#include <string>
#include <utility>

namespace serial::posix {
namespace {

// The classic speed codes; rates outside this table go through BOTHER.
constexpr std::array<std::pair<std::uint32_t, tcflag_t>, 30> kSpeedCodes{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

}  // namespace

void MakeRaw(termios2& t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | HUPCL);
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

Status SetDataBits(termios2& t, std::uint8_t dataBits) {
    tcflag_t size = 0;
    switch (dataBits) {
        case 5:
            size = CS5;
            break;
        case 6:
            size = CS6;
            break;
        case 7:
            size = CS7;
            break;
        case 8:
            size = CS8;
            break;
        default:
            return Status::Fail(std::to_string(dataBits) + " data bits are not possible (5 to 8)");
    }
    t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | size;
    return Status::Ok();
}

Status SetParity(termios2& t, Parity parity) {
    t.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
    switch (parity) {
        case Parity::None:
            break;
        case Parity::Odd:
            t.c_cflag |= PARENB | PARODD;
            break;
        case Parity::Even:
            t.c_cflag |= PARENB;
            break;
        // Stick parity: with CMSPAR the parity bit is always PARODD's value.
        case Parity::Mark:
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case Parity::Space:
            t.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            return Status::Fail("unknown parity");
    }
    return Status::Ok();
}

Status SetStopBits(termios2& t, StopBits stopBits) {
    switch (stopBits) {
        case StopBits::One:
            t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
            return Status::Ok();
        case StopBits::Two:
            t.c_cflag |= CSTOPB;
            return Status::Ok();
        case StopBits::OnePointFive:
            return Status::Fail("1.5 stop bits are not available on this system");
    }
    return Status::Fail("unknown stop bits");
}

Status SetBaudRate(termios2& t, std::uint32_t baudRate) {
    if (baudRate == 0)
        return Status::Fail("a baud rate of 0 is not possible");
    tcflag_t code = BOTHER;
    for (const auto& [rate, speedCode] : kSpeedCodes) {
        if (rate == baudRate)
            code = speedCode;
    }
    t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT))) | code;
    t.c_ispeed = baudRate;
    t.c_ospeed = baudRate;
    return Status::Ok();
}

Status ApplyLineSettings(termios2& t, const LineSettings& settings) {
    termios2 candidate = t;
    for (Status step :
         {SetBaudRate(candidate, settings.baudRate), SetDataBits(candidate, settings.dataBits),
          SetParity(candidate, settings.parity), SetStopBits(candidate, settings.stopBits)}) {
        if (!step)
            return step;
    }
    t = candidate;
    return Status::Ok();
}

LineSettings ReadLineSettings(const termios2& t) {
    LineSettings s;
    s.baudRate = t.c_ospeed;
    switch (t.c_cflag & CSIZE) {
        case CS5:
            s.dataBits = 5;
            break;
        case CS6:
            s.dataBits = 6;
            break;
        case CS7:
            s.dataBits = 7;
            break;
        default:
            s.dataBits = 8;
            break;
    }
    if (!(t.c_cflag & PARENB)) {
        s.parity = Parity::None;
    } else if (t.c_cflag & CMSPAR) {
        s.parity = (t.c_cflag & PARODD) ? Parity::Mark : Parity::Space;
    } else {
        s.parity = (t.c_cflag & PARODD) ? Parity::Odd : Parity::Even;
    }
    s.stopBits = (t.c_cflag & CSTOPB) ? StopBits::Two : StopBits::One;
    return s;
}

}  // namespace serial::posix
