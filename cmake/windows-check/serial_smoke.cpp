// Calls every operation of the serial device layer once, so that the Windows build proves
// that each of them compiles and links. On Windows it also makes a quick manual check:
//   serial_smoke            lists the ports
//   serial_smoke COM3       opens COM3, writes "hello" at 9600 8N1 and prints what comes back

#include <cstdio>
#include <string>
#include <thread>

#include "serial/serial_device.h"

namespace {

void Report(const char* what, const serial::Status& status) {
    std::printf("%-16s %s\n", what, status.ok() ? "ok" : status.reason().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    for (const serial::PortInfo& port : serial::ListPorts()) {
        std::printf("%s\t%s\n", port.name.c_str(), port.description.c_str());
    }
    if (argc < 2)
        return 0;

    serial::SerialDevice device;
    Report("Open", device.Open(argv[1]));
    if (!device.IsOpen())
        return 1;
    std::printf("Name             %s\n", device.Name().c_str());

    serial::Result<serial::SavedState> saved = device.SaveState();
    Report("SaveState", saved.status());
    Report("Configure", device.Configure({9600, 8, serial::Parity::None, serial::StopBits::One}));
    Report("Configure 5/2",
           device.Configure({9600, 5, serial::Parity::Even, serial::StopBits::Two}));
    if (auto settings = device.CurrentSettings(); settings) {
        std::printf("CurrentSettings  %u baud, %u data bits\n", settings.value().baudRate,
                    settings.value().dataBits);
    }
    Report("SetDtr", device.SetDtr(true));
    Report("SetRts", device.SetRts(true));
    Report("Purge", device.Purge(true, true));

    const std::uint8_t hello[] = {'h', 'e', 'l', 'l', 'o'};
    auto written = device.Write(hello, sizeof hello, std::chrono::milliseconds(1000));
    Report("Write", written.status());
    Report("Drain", device.Drain());

    const auto waited = device.WaitReadable(std::chrono::milliseconds(500));
    std::printf("WaitReadable     %d (0 readable, 1 timeout, 2 interrupted, 3 error)\n",
                static_cast<int>(waited));
    if (auto waiting = device.BytesWaiting(); waiting) {
        std::printf("BytesWaiting     %zu\n", waiting.value());
    }
    std::uint8_t buffer[256];
    if (auto got = device.Read(buffer, sizeof buffer); got) {
        std::printf("Read             %zu bytes\n", got.value());
    }

    // Interrupt from another thread ends an endless wait.
    std::thread waker([&device] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        device.Interrupt();
    });
    const auto interrupted = device.WaitReadable(std::chrono::microseconds(-1));
    waker.join();
    const char* names[] = {"readable", "timeout", "interrupted", "error"};
    std::printf(
        "Interrupt        %s\n",
        interrupted == serial::WaitResult::Interrupted
            ? "ok"
            : (std::string("the wait ended as ") + names[static_cast<int>(interrupted)]).c_str());

    if (saved)
        Report("RestoreState", device.RestoreState(saved.value()));
    device.Close();
    return 0;
}
