#include "idle_cpu.h"

#include <sys/resource.h>

#include <thread>

#include "link_session.h"
#include "modbus/register_client.h"
#include "sim_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kAddress = 1;

std::chrono::nanoseconds ToNanoseconds(const timeval& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
}

}  // namespace

serial::Result<IdleCpuFigures> MeasureIdleCpu(const std::string& simProgram, std::uint32_t baudRate,
                                              std::chrono::seconds idle) {
    SimProcess device;
    if (serial::Status started = device.Start(simProgram, baudRate, kAddress); !started)
        return started;
    CLink link;
    if (serial::Status opened = OpenLink(link, device.LinkPath(), baudRate, kAddress); !opened)
        return opened;

    // One exchange first: the line is known to work and the receive thread is back to waiting.
    CRegisterClient client;
    client.SetLink(&link);
    std::uint16_t value = 0;
    if (!client.ReadReg16(1, value).ok()) {
        return serial::Status::Fail("the device in the child process did not answer");
    }

    rusage before{};
    rusage after{};
    ::getrusage(RUSAGE_SELF, &before);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(idle);
    const Clock::time_point end = Clock::now();
    ::getrusage(RUSAGE_SELF, &after);
    link.Close();

    IdleCpuFigures figures;
    figures.wall = end - start;
    figures.user = ToNanoseconds(after.ru_utime) - ToNanoseconds(before.ru_utime);
    figures.system = ToNanoseconds(after.ru_stime) - ToNanoseconds(before.ru_stime);
    figures.percentOfCore = 100.0 * static_cast<double>((figures.user + figures.system).count()) /
                            static_cast<double>(figures.wall.count());
    return figures;
}
