#include "run_cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "app/bus_scan.h"
#include "commands.h"
#include "exit_code.h"
#include "project_version.h"
#include "setup_commands.h"

namespace {

constexpr const char* kPortHelp =
    "串口，例如 /dev/ttyUSB0 或 COM3；网络串口服务器：tcp://主机:端口 或 rfc2217://主机:端口";

// --port and --baud are what every command that talks to a device needs; --address and the
// line settings are the rest of the window's connection row.
void AddLineOptions(CLI::App& command, LineArgs& line, bool withAddress) {
    command.add_option("--port", line.port, kPortHelp)->required();
    command.add_option("--baud", line.baud, "波特率")->required();
    if (withAddress)
        command.add_option("--address", line.address, "设备地址 1-255")->required();
    command.add_option("--parity", line.parity, "校验")
        ->check(CLI::IsMember({"none", "even", "odd"}))
        ->capture_default_str();
    command.add_option("--stop", line.stopBits, "停止位")
        ->check(CLI::IsMember({1, 2}))
        ->capture_default_str();
    command.add_option("--timeout-ms", line.timeoutMs, "应答超时（毫秒）")
        ->check(CLI::Range(100, 5000))
        ->capture_default_str();
    command.add_option("--retries", line.retries, "无应答时重试次数")
        ->check(CLI::Range(0, 5))
        ->capture_default_str();
    command
        .add_option("--network-extra-ms", line.networkAllowanceMs,
                    "经网络串口服务器时应答超时另加的时间（毫秒）")
        ->check(CLI::Range(0, static_cast<int>(kMaxNetworkAllowance.count())))
        ->capture_default_str();
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Ravelto 的命令行：发现、扫描总线、读写设备页面；JSON 输出到标准输出",
                 "ravelto-cli"};
    app.set_version_flag("--version", project::VersionLine("ravelto-cli"));
    app.require_subcommand(1);

    std::string discoverPort;
    CLI::App* discover = app.add_subcommand(
        "discover", "用发现协议逐个波特率查找设备（8 数据位，无校验，1 停止位）");
    discover->add_option("--port", discoverPort, kPortHelp)->required();

    LineArgs line;
    int from = kScanFirstAddress;
    int to = kScanLastAddress;
    CLI::App* scan = app.add_subcommand("scan", "逐个地址读一个寄存器，列出有应答的设备");
    AddLineOptions(*scan, line, false);
    scan->add_option("--from", from, "起始地址")->check(CLI::Range(1, 255))->capture_default_str();
    scan->add_option("--to", to, "结束地址")->check(CLI::Range(1, 255))->capture_default_str();

    CLI::App* pages = app.add_subcommand("pages", "列出全部设备页面：编号、分类、标题");

    int page = 0;
    CLI::App* read = app.add_subcommand("read", "读取一个页面的全部数值");
    AddLineOptions(*read, line, true);
    read->add_option("--page", page, "页面编号（见 pages）")->required();

    std::string rowLabel;
    std::string value;
    CLI::App* write = app.add_subcommand("write", "经页面的检查写入一行，再读回比较");
    AddLineOptions(*write, line, true);
    write->add_option("--page", page, "页面编号（见 pages）")->required();
    write->add_option("--row", rowLabel, "行的标签，例如 温度上限")->required();
    write->add_option("--value", value, "要写入的值")->required()->allow_extra_args(false);

    std::string setupFile;
    CLI::App* save = app.add_subcommand("save", "读取一个页面的全部参数，保存为参数文件");
    AddLineOptions(*save, line, true);
    save->add_option("--page", page, "页面编号（见 pages）")->required();
    save->add_option("--out", setupFile, "参数文件")->required();

    bool dryRun = false;
    CLI::App* restore =
        app.add_subcommand("restore", "把参数文件写回设备：写入不同的行，逐行读回比较");
    AddLineOptions(*restore, line, true);
    restore->add_option("file", setupFile, "参数文件")->required();
    restore->add_flag("--dry-run", dryRun, "只列出不同的行（JSON），不写入");

    std::string addresses;
    bool includeCalibration = false;
    CLI::App* clone = app.add_subcommand("clone", "把参数文件依次写入总线上的多台设备");
    AddLineOptions(*clone, line, false);
    clone->add_option("--addresses", addresses, "设备地址，例如 3,4,7")->required();
    clone->add_option("file", setupFile, "参数文件")->required();
    clone->add_flag("--include-calibration", includeCalibration, "连同校准值一起写入");

    WatchArgs watchArgs;
    CLI::App* watch =
        app.add_subcommand("watch", "按间隔读取页面的实时数值，每次一行 JSON，可同时记录 CSV");
    AddLineOptions(*watch, line, true);
    watch->add_option("--page", watchArgs.page, "页面编号（见 pages）")->required();
    watch->add_option("--interval-ms", watchArgs.intervalMs, "两次读取的间隔（毫秒）")
        ->check(CLI::Range(100, 86400000))
        ->capture_default_str();
    watch->add_option("--count", watchArgs.count, "读取次数；不给则读到 Ctrl+C 为止")
        ->check(CLI::Range(1, 1000000000));
    watch->add_option("--csv", watchArgs.csv, "同时写入的 CSV 文件");

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? ToInt(ExitCode::Done) : ToInt(ExitCode::Usage);
    }

    if (discover->parsed())
        return RunDiscover(discoverPort, out, err);
    if (scan->parsed()) {
        if (from > to) {
            err << "起始地址大于结束地址\n";
            return ToInt(ExitCode::Usage);
        }
        line.address = "1";
        return RunScan(line, from, to, out, err);
    }
    if (pages->parsed())
        return RunPages(out);
    if (read->parsed())
        return RunRead(line, page, out, err);
    if (save->parsed())
        return RunSave(line, page, setupFile, out, err);
    if (restore->parsed())
        return RunRestore(line, setupFile, dryRun, out, err);
    if (clone->parsed())
        return RunClone(line, addresses, setupFile, includeCalibration, out, err);

    if (watch->parsed())
        return RunWatch(line, watchArgs, out, err);
    return RunWrite(line, page, rowLabel, value, out, err);
}
