// ravelto-cli's commands through RunCli, against the simulated device on a pseudo-terminal:
// what they print and the exit code a script sees.

#include <gtest/gtest.h>

#include "project_version.h"

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/page_walk.h"
#include "cli/line_args.h"
#include "cli_run.h"
#include "link/link.h"
#include "simulator.h"
#include "support/pty_pair.h"

namespace {

using nlohmann::json;

constexpr const char* kMissingPort = "/dev/ttyDOESNOTEXIST";

// A temperature and humidity display board (page 189) at address 5, 9600 baud.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Options options;
        options.profile = "th-display";
        options.address = 5;
        options.liveValues = false;
        ASSERT_TRUE(device.Start(options).ok());
    }

    // A command with the board's port, speed and address. The reply timeout leaves a loaded
    // machine time to answer; cases that wait out silence shorten it.
    CliRun OnBoard(const std::string& command, std::vector<std::string> rest) {
        std::vector<std::string> args{command,     "--port", device.DevicePath(), "--baud", "9600",
                                      "--address", "5",      "--timeout-ms",      timeoutMs};
        args.insert(args.end(), rest.begin(), rest.end());
        return Cli(args);
    }
    CliRun Write(const std::string& row, const std::string& value) {
        return OnBoard("write", {"--page", "189", "--row", row, "--value", value});
    }

    sim::Simulator device;
    std::string timeoutMs = "1000";
};

// For cases where the device stays silent: waiting that out is all the test does.
constexpr const char* kSilenceTimeoutMs = "100";

TEST(CliPages, EveryBuiltPageOnceWithItsCategoryPathAndTitle) {
    const CliRun run = Cli({"pages"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(run.out);
    std::set<std::string> ids;
    std::string line;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        ++count;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        ASSERT_NE(tab2, std::string::npos) << line;
        EXPECT_EQ(line.find('\t', tab2 + 1), std::string::npos) << line;
        EXPECT_TRUE(ids.insert(line.substr(0, tab1)).second) << line;
    }
    std::size_t built = 0;
    for (const PagePlace& place : DevicePagesInTabOrder())
        built += place.built ? 1 : 0;
    EXPECT_EQ(count, built);
    EXPECT_NE(run.out.find("132\t温湿度类\t温湿度\n"), std::string::npos);
    // A page under nested categories has every tab title on its way.
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        if (place.built && place.path.size() > 2) {
            std::string expected = std::to_string(place.resource) + "\t" + place.path[0];
            for (std::size_t i = 1; i + 1 < place.path.size(); ++i)
                expected += " / " + place.path[i];
            EXPECT_NE(run.out.find(expected + "\t" + place.path.back() + "\n"), std::string::npos)
                << expected;
            break;
        }
    }
}

TEST_F(CliTest, DiscoverFindsTheBoardsSpeedAndAddress) {
    const CliRun run = Cli({"discover", "--port", device.DevicePath()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"port\": \"" + device.DevicePath() + "\", \"baud\": 9600, \"address\": 5}\n");
    // The window's order of speeds, told as it goes.
    EXPECT_NE(run.err.find("正在测试波特率 2400 …\n正在测试波特率 4800 …\n正在测试波特率 9600 …"),
              std::string::npos)
        << run.err;
}

// The register map needs no device: JSON with one row per register value, the same as CSV.
TEST(CliRegisters, ThePagesMapAsJsonAndCsvWithoutAPort) {
    const CliRun run = Cli({"registers", "--page", "189"});
    ASSERT_EQ(run.code, 0) << run.err;
    const json map = json::parse(run.out);
    EXPECT_EQ(map["page"], 189);
    EXPECT_EQ(map["title"], "温湿度看板");
    const json* limit = nullptr;
    for (const json& row : map["rows"]) {
        for (const char* key : {"label", "unit", "function", "register", "count", "type", "scale",
                                "decimals", "access", "kind", "choices"})
            EXPECT_TRUE(row.contains(key)) << key;
        if (row["label"] == "温度上限")
            limit = &row;
    }
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ((*limit)["function"], 3);
    EXPECT_EQ((*limit)["register"], 48);
    EXPECT_EQ((*limit)["type"], "s16");
    EXPECT_DOUBLE_EQ((*limit)["scale"].get<double>(), 0.1);
    EXPECT_EQ((*limit)["access"], "read_write");
    EXPECT_EQ((*limit)["kind"], "parameter");
    EXPECT_EQ((*limit)["write_function"], 6);

    const CliRun csv = Cli({"registers", "--page", "189", "--csv"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("\xEF\xBB\xBFlabel,unit,function,register,", 0), 0u);
    EXPECT_NE(csv.out.find("\r\n温度上限,℃,3,48,1,s16,0.1,1,read_write,parameter,,6,,,\r\n"),
              std::string::npos)
        << csv.out;

    // A choice keeps one place per item, the empty item's value left empty.
    const CliRun master = Cli({"registers", "--page", "244", "--csv"});
    EXPECT_NE(master.out.find(
                  "设备模式,,3,80,1,choice,1,0,read_write,parameter,|从站模式|主站模式,6,,|0|1,"),
              std::string::npos)
        << master.out;

    const CliRun unknown = Cli({"registers", "--page", "99999"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("99999"), std::string::npos);
}

TEST(CliDiscover, SilenceIsNoReplyAndAMissingPortIsAFailureWithItsReason) {
    testsupport::PtyPair silent;
    const CliRun nobody = Cli({"discover", "--port", silent.SlavePath()});
    EXPECT_EQ(nobody.code, 3);
    EXPECT_EQ(nobody.out, "");
    EXPECT_NE(nobody.err.find("测试结束 未知波特率"), std::string::npos);

    const CliRun missing = Cli({"discover", "--port", kMissingPort});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("串口 /dev/ttyDOESNOTEXIST 不存在"), std::string::npos)
        << missing.err;
}

TEST(CliScan, FindsExactlyTheDevicesOnTheBus) {
    sim::Simulator bus;
    sim::Options options;
    options.profile = "th-display";
    options.addresses = {3, 5};
    ASSERT_TRUE(bus.Start(options).ok());
    const CliRun run = Cli({"scan", "--port", bus.DevicePath(), "--baud", "9600", "--from", "2",
                            "--to", "6", "--timeout-ms", "400"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Json(),
              json::parse(R"({"port": ")" + bus.DevicePath() +
                          R"(", "baud": 9600, "found": [{"address": 3}, {"address": 5}]})"));
}

TEST_F(CliTest, ScanOfAnEmptyRangeIsNoReply) {
    const CliRun run = Cli({"scan", "--port", device.DevicePath(), "--baud", "9600", "--from", "6",
                            "--to", "8", "--timeout-ms", kSilenceTimeoutMs});
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.Json()["found"], json::array());
}

TEST_F(CliTest, ReadGivesEveryValueRowWithThePagesFormatting) {
    device.SetRegister(48, 365);
    device.SetRegister(1, static_cast<std::uint16_t>(-52));
    const CliRun run = OnBoard("read", {"--page", "189"});
    ASSERT_EQ(run.code, 0) << run.err;
    const json result = run.Json();
    EXPECT_EQ(result["page"], 189);
    const json& values = result["values"];
    ASSERT_EQ(values.size(), 11u) << run.out;
    EXPECT_EQ(values[0], json::parse(R"({"label": "温度", "unit": "℃", "text": "-5.2"})"));
    EXPECT_EQ(values[2], json::parse(R"({"label": "温度上限", "unit": "℃", "text": "36.5"})"));
    EXPECT_EQ(values[10]["label"], "设备时间");
    for (const json& v : values)
        EXPECT_TRUE(v["text"].is_string()) << v;
    // One line, keys in the documented order.
    EXPECT_EQ(run.out.rfind("{\"page\": 189, \"values\": [{\"label\": \"温度\", \"unit\": \"℃\", "
                            "\"text\": \"-5.2\"}, ",
                            0),
              0u)
        << run.out;
}

TEST_F(CliTest, ReadExitCodesTellSilenceFromRefusalFromDamage) {
    struct Case {
        const char* name;
        sim::Fault fault;
        int code;
        const char* firstError;
    };
    const Case cases[] = {
        {"silence", sim::Fault::NoReply(), 3, "读取格式错误"},
        {"illegal data address", sim::Fault::Exception(2), 5, "设备拒绝：非法数据地址(异常02)"},
        {"damaged replies", sim::Fault::BadCrc(), 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.SetFault(c.fault);
        timeoutMs = c.code == 3 ? kSilenceTimeoutMs : "1000";
        const CliRun run = OnBoard("read", {"--page", "189"});
        EXPECT_EQ(run.code, c.code) << run.err;
        const json values = run.Json()["values"];
        ASSERT_FALSE(values.empty());
        for (const json& v : values) {
            EXPECT_TRUE(v["text"].is_null()) << v;
            EXPECT_TRUE(v["error"].is_string()) << v;
        }
        if (c.firstError) {
            EXPECT_EQ(values[0]["error"], c.firstError);
        }
    }
}

TEST_F(CliTest, ARowThatDidNotReadHasItsErrorTheOthersTheirValues) {
    device.SetRegisterFault(48, sim::Fault::Exception(2));
    const CliRun run = OnBoard("read", {"--page", "189"});
    EXPECT_EQ(run.code, 5) << run.err;
    const json values = run.Json()["values"];
    for (const json& v : values) {
        SCOPED_TRACE(v.dump());
        EXPECT_EQ(v["text"].is_null(), v["label"] == "温度上限");
    }
}

TEST_F(CliTest, WriteSetsTheRowAndReadsItBack) {
    const CliRun run = Write("温度上限", "36.5");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"page\": 189, \"row\": \"温度上限\", \"written\": \"36.5\", \"readBack\": "
              "\"36.5\"}\n");
    EXPECT_EQ(device.GetRegister(48), 365);
}

TEST_F(CliTest, WriteExitCodes) {
    struct Case {
        const char* name;
        std::optional<sim::Fault> fault;
        const char* row;
        const char* value;
        int code;
        const char* told;  // on stderr
    };
    const Case cases[] = {
        {"refused by the page", std::nullopt, "温度上限", "abc", 4, "参数输入错误!"},
        {"out of the register's range", std::nullopt, "温度上限", "99999", 4, "参数输入错误!"},
        {"silence", sim::Fault::NoReply(), "温度上限", "36.5", 3, ""},
        {"refused by the device", sim::Fault::Exception(2), "温度上限", "36.5", 5, "非法数据地址"},
        {"more digits than the register holds", std::nullopt, "温度上限", "36.57", 5,
         "读回的值 36.5 与写入的 36.57 不同"},
        {"no such row", std::nullopt, "没有这行", "1", 2, "温度上限\n"},
        {"a row without a set button", std::nullopt, "温度", "1", 2, "不能设置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.SetFault(c.fault);
        device.ClearLog();
        timeoutMs = c.code == 3 ? kSilenceTimeoutMs : "1000";
        const CliRun run = Write(c.row, c.value);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        if (c.code == 4 || c.code == 2) {
            EXPECT_TRUE(device.Log().empty()) << "nothing is sent";
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST_F(CliTest, UsageErrorsAndPortsThatCannotBeOpened) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string told;
    };
    const std::string port = device.DevicePath();
    const Case cases[] = {
        {{}, 2, ""},
        {{"frobnicate"}, 2, ""},
        {{"read", "--port", port, "--baud", "9600", "--address", "5"}, 2, "--page"},
        {{"read", "--port", port, "--baud", "9600", "--address", "5", "--page", "1"},
         2,
         "没有页面 1"},
        {{"read", "--port", port, "--baud", "9600", "--address", "0", "--page", "189"},
         2,
         "地址不能为0"},
        {{"read", "--port", port, "--baud", "12", "--address", "5", "--page", "189"},
         2,
         "波特率错误"},
        {{"read", "--port", port, "--baud", "9600", "--address", "5", "--page", "189", "--parity",
          "mark"},
         2,
         "--parity"},
        {{"read", "--port", port, "--baud", "9600", "--address", "5", "--page", "189", "--stop",
          "3"},
         2,
         "--stop"},
        {{"read", "--port", port, "--baud", "9600", "--address", "5", "--page", "189",
          "--timeout-ms", "50"},
         2,
         "--timeout-ms"},
        {{"read", "--port", port, "--baud", "9600", "--address", "5", "--page", "189", "--retries",
          "6"},
         2,
         "--retries"},
        {{"read", "--port", port, "--baud", "9600", "--address", "5", "--page", "189",
          "--frame-gap-ms", "1001"},
         2,
         "--frame-gap-ms"},
        // A pseudo-terminal has no RS-485 mode: RTS cannot switch the direction there.
        {{"read", "--port", port, "--baud", "9600", "--address", "5", "--page", "189",
          "--rts-direction"},
         1,
         "串口 " + port + " 不支持 RS-485 收发方向控制"},
        {{"discover", "--port", port, "--rts-direction"}, 1, "不支持 RS-485 收发方向控制"},
        {{"scan", "--port", port, "--baud", "9600", "--from", "9", "--to", "3"}, 2, "起始地址"},
        {{"read", "--port", kMissingPort, "--baud", "9600", "--address", "5", "--page", "189"},
         1,
         "串口 /dev/ttyDOESNOTEXIST 不存在"},
        {{"scan", "--port", kMissingPort, "--baud", "9600"}, 1, "不存在"},
        {{"write", "--port", kMissingPort, "--baud", "9600", "--address", "5", "--page", "189",
          "--row", "温度上限", "--value", "1"},
         1,
         "不存在"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(device.Log().empty());
}

// The frame gap and RTS direction control reach the link as the window's row hands them on.
TEST(CliLine, TheFrameGapAndRtsDirectionReachTheLink) {
    testsupport::PtyPair pty;
    LineArgs args;
    args.port = pty.SlavePath();
    args.frameGapMs = 250;
    args.rtsDirection = true;
    ConnectionCheck check = CheckLineArgs(args);
    ASSERT_EQ(check.error, "");
    EXPECT_EQ(check.choice.options.frameGap, std::chrono::milliseconds(250));
    EXPECT_TRUE(check.choice.rtsDirection);

    CLink link;
    std::ostringstream err;
    EXPECT_FALSE(OpenLink(link, check.choice, err));  // no RS-485 mode on a pseudo-terminal
    EXPECT_TRUE(link.Port().Rs485Direction());
    check.choice.rtsDirection = false;
    ASSERT_TRUE(OpenLink(link, check.choice, err)) << err.str();
    EXPECT_EQ(link.Options().frameGap, std::chrono::milliseconds(250));
    EXPECT_FALSE(link.Port().Rs485Direction());
}

TEST(CliVersion, VersionAndHelpGoToStandardOutput) {
    const CliRun version = Cli({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, project::VersionLine("ravelto-cli") + "\n");
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"discover", "scan", "pages", "read", "write"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    // Every command with the window's connection row has its options, the frame gap and RTS
    // direction control among them.
    for (const char* command : {"scan", "read", "write", "save", "restore", "clone", "watch"}) {
        const CliRun one = Cli({command, "--help"});
        for (const char* option : {"--timeout-ms", "--frame-gap-ms", "--rts-direction"})
            EXPECT_NE(one.out.find(option), std::string::npos) << command << " " << option;
    }
    EXPECT_NE(Cli({"discover", "--help"}).out.find("--rts-direction"), std::string::npos);
}

}  // namespace
