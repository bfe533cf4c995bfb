/*
 * Turns the argument list into one call of a Run function and its result into the exit code. The
 * outer RunCli takes off the language choice and, for English, puts a translating stream in front
 * of the error stream. RunCommand then declares every subcommand with CLI11, parses, and
 * dispatches on the one that was given. The options write into local variables that several
 * subcommands share, which works because exactly one subcommand is accepted per run. Standard
 * output is passed through unchanged, so JSON does not depend on the language.
 */
#include "run_cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>

#include "app/bus_scan.h"
#include "cli_messages.h"
#include "commands.h"
#include "exit_code.h"
#include "project_version.h"
#include "setup_commands.h"

namespace {

constexpr const char* kPortHelp =
    "串口，例如 /dev/ttyUSB0 或 COM3；网络串口服务器：tcp://主机:端口 或 rfc2217://主机:端口";
constexpr const char* kRtsDirectionHelp =
    "由 RTS 控制 RS-485 收发方向：发送时驱动拉高 RTS，发完放下（串口驱动须支持）";

// The help's words in the language of the messages.
using Words = std::function<std::string(const char*)>;

// --port and --baud are what every command that talks to a device needs; --address and the
// line settings are the rest of the window's connection row.
void AddLineOptions(CLI::App& command, LineArgs& line, bool withAddress, const Words& h) {
    // CLI11 keeps a reference to each field and fills it while parsing, so line must outlive the
    // parse. The values it holds now are the defaults that capture_default_str shows in the help.
    command.add_option("--port", line.port, h(kPortHelp))->required();
    command.add_option("--baud", line.baud, h("波特率"))->required();
    // scan and clone pass false here, since they take their addresses from --from and --to or from
    // --addresses.
    if (withAddress)
        command.add_option("--address", line.address, h("设备地址 1-255"))->required();
    command.add_option("--parity", line.parity, h("校验"))
        ->check(CLI::IsMember({"none", "even", "odd"}))
        ->capture_default_str();
    command.add_option("--stop", line.stopBits, h("停止位"))
        ->check(CLI::IsMember({1, 2}))
        ->capture_default_str();
    command.add_option("--timeout-ms", line.timeoutMs, h("应答超时（毫秒）"))
        ->check(CLI::Range(100, 5000))
        ->capture_default_str();
    command.add_option("--retries", line.retries, h("无应答时重试次数"))
        ->check(CLI::Range(0, 5))
        ->capture_default_str();
    // The upper limits of this option and the next come from the shared constants, so the help and
    // the check follow when those change.
    command
        .add_option("--network-extra-ms", line.networkAllowanceMs,
                    h("经网络串口服务器时应答超时另加的时间（毫秒）"))
        ->check(CLI::Range(0, static_cast<int>(kMaxNetworkAllowance.count())))
        ->capture_default_str();
    command
        .add_option("--frame-gap-ms", line.frameGapMs,
                    h("每次请求前线路另外保持安静的时间（毫秒），给收发切换慢的设备"))
        ->check(CLI::Range(0, static_cast<int>(kMaxFrameGap.count())))
        ->capture_default_str();
    command.add_flag("--rts-direction", line.rtsDirection, h(kRtsDirectionHelp));
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               CliLanguage language) {
    // The Chinese text is itself the key to its translation, so a help text changed here has to be
    // changed in the English messages as well.
    const Words h = [language](const char* text) {
        return language == CliLanguage::English ? EnglishMessage(text) : std::string(text);
    };
    CLI::App app{h("Ravelto 的命令行：发现、扫描总线、读写设备页面；JSON 输出到标准输出"),
                 "ravelto-cli"};
    app.footer(h("--lang zh|en  标准错误上的消息用中文或英文（默认跟随系统语言）；标准输出上的 "
                 "JSON 两者相同") +
               "\n");
    app.set_version_flag("--version", project::VersionLine("ravelto-cli"));
    // Exactly one subcommand, no fewer and no more. The shared variables below and the untested
    // last return of the dispatch both depend on it.
    app.require_subcommand(1);

    // discover has variables of its own because it takes only a port and the RTS flag, none of the
    // other line settings.
    std::string discoverPort;
    bool discoverRtsDirection = false;
    CLI::App* discover = app.add_subcommand(
        "discover", h("用发现协议逐个波特率查找设备（8 数据位，无校验，1 停止位）"));
    discover->add_option("--port", discoverPort, h(kPortHelp))->required();
    discover->add_flag("--rts-direction", discoverRtsDirection, h(kRtsDirectionHelp));

    // Filled by whichever subcommand is parsed; page and setupFile further down are shared in the
    // same way.
    LineArgs line;
    int from = kScanFirstAddress;
    int to = kScanLastAddress;
    CLI::App* scan = app.add_subcommand("scan", h("逐个地址读一个寄存器，列出有应答的设备"));
    AddLineOptions(*scan, line, false, h);
    scan->add_option("--from", from, h("起始地址"))
        ->check(CLI::Range(1, 255))
        ->capture_default_str();
    scan->add_option("--to", to, h("结束地址"))->check(CLI::Range(1, 255))->capture_default_str();

    CLI::App* pages = app.add_subcommand("pages", h("列出全部设备页面：编号、分类、标题"));

    int page = 0;
    bool csv = false;
    CLI::App* registers =
        app.add_subcommand("registers", h("列出一个页面的寄存器表（JSON，或 --csv）"));
    registers->add_option("--page", page, h("页面编号（见 pages）"))->required();
    registers->add_flag("--csv", csv, h("输出 CSV 而不是 JSON"));

    CLI::App* read = app.add_subcommand("read", h("读取一个页面的全部数值"));
    AddLineOptions(*read, line, true, h);
    read->add_option("--page", page, h("页面编号（见 pages）"))->required();

    std::string rowLabel;
    std::string value;
    CLI::App* write = app.add_subcommand("write", h("经页面的检查写入一行，再读回比较"));
    AddLineOptions(*write, line, true, h);
    write->add_option("--page", page, h("页面编号（见 pages）"))->required();
    write->add_option("--row", rowLabel, h("行的标签，例如 温度上限"))->required();
    write->add_option("--value", value, h("要写入的值"))->required()->allow_extra_args(false);

    // The target file for save, and the source file for restore and clone.
    std::string setupFile;
    CLI::App* save = app.add_subcommand("save", h("读取一个页面的全部参数，保存为参数文件"));
    AddLineOptions(*save, line, true, h);
    save->add_option("--page", page, h("页面编号（见 pages）"))->required();
    save->add_option("--out", setupFile, h("参数文件"))->required();

    bool dryRun = false;
    CLI::App* restore =
        app.add_subcommand("restore", h("把参数文件写回设备：写入不同的行，逐行读回比较"));
    AddLineOptions(*restore, line, true, h);
    restore->add_option("file", setupFile, h("参数文件"))->required();
    restore->add_flag("--dry-run", dryRun, h("只列出不同的行（JSON），不写入"));

    std::string addresses;
    bool includeCalibration = false;
    CLI::App* clone = app.add_subcommand("clone", h("把参数文件依次写入总线上的多台设备"));
    AddLineOptions(*clone, line, false, h);
    clone->add_option("--addresses", addresses, h("设备地址，例如 3,4,7"))->required();
    clone->add_option("file", setupFile, h("参数文件"))->required();
    clone->add_flag("--include-calibration", includeCalibration, h("连同校准值一起写入"));

    WatchArgs watchArgs;
    CLI::App* watch =
        app.add_subcommand("watch", h("按间隔读取页面的实时数值，每次一行 JSON，可同时记录 CSV"));
    AddLineOptions(*watch, line, true, h);
    watch->add_option("--page", watchArgs.page, h("页面编号（见 pages）"))->required();
    watch->add_option("--interval-ms", watchArgs.intervalMs, h("两次读取的间隔（毫秒）"))
        ->check(CLI::Range(100, 86400000))
        ->capture_default_str();
    watch->add_option("--count", watchArgs.count, h("读取次数；不给则读到 Ctrl+C 为止"))
        ->check(CLI::Range(1, 1000000000));
    watch->add_option("--csv", watchArgs.csv, h("同时写入的 CSV 文件"));
    // The record's header in the language of the messages; its rows are the device's values.
    if (language == CliLanguage::English)
        watchArgs.csvWords = EnglishMessage;

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // --help and --version also leave through this exception, not only wrong arguments.
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // exit prints help and version to out with code 0 and errors to err with a code of CLI11's
        // own. Those nonzero codes are all folded into Usage, so that callers see only this
        // program's codes.
        const int code = app.exit(e, out, err);
        return code == 0 ? ToInt(ExitCode::Done) : ToInt(ExitCode::Usage);
    }

    if (discover->parsed())
        return RunDiscover(discoverPort, discoverRtsDirection, out, err);
    if (scan->parsed()) {
        // The range checks look at each bound alone, so --from 10 --to 5 passes the parser and is
        // refused here. Equal bounds are accepted and scan one address.
        if (from > to) {
            err << "起始地址大于结束地址\n";
            return ToInt(ExitCode::Usage);
        }
        // scan has no --address option, so a fixed one is filled in; the addresses to scan travel
        // separately as from and to.
        line.address = "1";
        return RunScan(line, from, to, out, err);
    }
    if (pages->parsed())
        return RunPages(out);
    if (registers->parsed())
        return RunRegisters(page, csv, out, err);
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
    // Needs no test of its own: one subcommand is certain to be parsed, and every other one has
    // returned above. A new subcommand needs its branch before this line, or it would run as a
    // write.
    return RunWrite(line, page, rowLabel, value, out, err);
}

}  // namespace

// Chinese is only the default here; --lang in args still takes effect in the overload this calls.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCli(args, out, err, CliLanguage::Chinese);
}

int RunCli(std::vector<std::string> args, std::ostream& out, std::ostream& err,
           CliLanguage language) {
    // The parser in RunCommand declares no --lang option, so the choice has to be taken out of the
    // arguments before they get there.
    const LanguageArg lang = TakeLanguageArg(args);
    if (!lang.error.empty()) {
        // Goes straight to err, since no language has been settled at this point.
        err << lang.error << '\n';
        return ToInt(ExitCode::Usage);
    }
    // A language given by --lang wins over the caller's.
    if (lang.language.value_or(language) == CliLanguage::English) {
        // The commands always write Chinese; this buffer sits between them and err. It is declared
        // before the stream that uses it, so it is destroyed after that stream.
        EnglishLines english(err);
        std::ostream shown(&english);
        return RunCommand(args, out, shown, CliLanguage::English);
    }
    return RunCommand(args, out, err, CliLanguage::Chinese);
}
