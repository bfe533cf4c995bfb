// discover and scan: who is on the line, and at which speed.

#include <atomic>

#include "app/bus_scan.h"
#include "app/discovery.h"
#include "commands.h"
#include "exit_code.h"
#include "json_line.h"
#include "link/link.h"

int RunDiscover(const std::string& port, bool rtsDirection, std::ostream& out, std::ostream& err) {
    CLink link;
    link.Port().SetRs485Direction(rtsDirection);
    const DiscoveryResult result = DiscoverDevice(link, port, [&](std::uint32_t baud) {
        if (baud == kServerSpeed)
            err << kServerSpeedOnly << " …\n";
        else
            err << "正在测试波特率 " << baud << " …\n";
    });
    link.Close();
    switch (result.outcome) {
        case DiscoveryResult::Outcome::PortFailed:
            err << "串口打开失败: " << result.error << '\n';
            return ToInt(ExitCode::Failed);
        case DiscoveryResult::Outcome::NotFound:
            err << "测试结束 未知波特率\n";
            if (!result.note.empty())
                err << result.note << '\n';
            return ToInt(ExitCode::NoReply);
        case DiscoveryResult::Outcome::Found:
            break;
    }
    out << JsonLine(
               Json{{"port", port}, {"baud", result.lineBaud}, {"address", result.reply.address}})
        << '\n';
    return ToInt(ExitCode::Done);
}

int RunScan(const LineArgs& line, int from, int to, std::ostream& out, std::ostream& err) {
    const ConnectionCheck check = CheckLineArgs(line);
    if (!check.error.empty()) {
        err << check.error << '\n';
        return ToInt(ExitCode::Usage);
    }
    CLink link;
    if (!OpenLink(link, check.choice, err))
        return ToInt(ExitCode::Failed);
    const std::atomic<bool> stop{false};
    const std::vector<std::uint8_t> found = ScanBus(
        link, from, to,
        [&](const ScanStep& step) {
            if (step.present)
                err << "地址 " << step.address << " 有应答\n";
        },
        stop);
    link.Close();
    Json addresses = Json::array();
    for (std::uint8_t address : found)
        addresses.push_back(Json{{"address", address}});
    out << JsonLine(Json{
               {"port", check.choice.port}, {"baud", check.choice.baudRate}, {"found", addresses}})
        << '\n';
    return ToInt(found.empty() ? ExitCode::NoReply : ExitCode::Done);
}
