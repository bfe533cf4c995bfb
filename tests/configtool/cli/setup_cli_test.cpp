// ravelto-cli save, restore and clone against simulated display boards (page 189): what a
// script sees, and what the devices hold and were sent.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_run.h"
#include "simulator.h"

namespace {

using nlohmann::json;

// Saves the parameter rows of a simulated board to a JSON file, then gives that file, or altered
// copies of it, back to restore and clone. Each test first calls StartBus with the addresses that
// shall answer, and then mixes commands with direct changes to the registers. A command is judged
// by its exit code, its output, the registers afterwards and the requests in the bus's log. The
// log grows until ClearLog, so a test clears it before the commands whose requests it counts. The
// exit codes met here are 0 for success, 2 for wrong arguments, 3 for a silent device, 4 for a
// file that is refused and 5 for a device that refuses.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// return. Earlier content is replaced, which lets the cases of one test reuse a path.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Frames that write (functions 06 and 16) among those the device received.
std::size_t Writes(const sim::Simulator& device) {
    // Byte 0 of a request is the address and byte 1 the function, so the size is checked before
    // byte 1 is read. 0x10 is function 16.
    std::size_t writes = 0;
    for (const sim::LogEntry& e : device.Log())
        writes += e.request.size() > 1 && (e.request[1] == 0x06 || e.request[1] == 0x10) ? 1 : 0;
    return writes;
}

// Registers of the board: limits 48-50 and 53-55 (tenths), calibration values 80 and 81.
constexpr std::uint16_t kTemperatureHigh = 48;
constexpr std::uint16_t kHumidityLow = 54;
constexpr std::uint16_t kTemperatureCalibration = 80;

// Gives each test a folder and a bus of its own. The bus is not started in SetUp because the tests
// need different addresses on it.
class SetupCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep the folders apart, also when tests run in
        // parallel processes.
        folder = std::filesystem::temp_directory_path() /
                 ("ravelto_setup_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void StartBus(std::vector<std::uint8_t> addresses) {
        sim::Options options;
        options.profile = "th-display";
        options.addresses = std::move(addresses);
        options.liveValues = false;
        ASSERT_TRUE(bus.Start(options).ok());
    }

    // The option's name is a parameter because save and restore take one --address, while clone
    // takes a list in --addresses. The file to apply comes in rest, as an argument without an
    // option name.
    CliRun Run(const std::string& command, const std::string& addressOption,
               const std::string& address, std::vector<std::string> rest) {
        std::vector<std::string> args{command,       "--port", bus.DevicePath(), "--baud", "9600",
                                      addressOption, address,  "--timeout-ms",   "1000"};
        args.insert(args.end(), rest.begin(), rest.end());
        return Cli(args);
    }
    CliRun Save(int address) {
        return Run("save", "--address", std::to_string(address),
                   {"--page", "189", "--out", File().string()});
    }
    CliRun Restore(int address, const std::filesystem::path& file, bool dryRun) {
        std::vector<std::string> rest{file.string()};
        if (dryRun)
            rest.push_back("--dry-run");
        return Run("restore", "--address", std::to_string(address), rest);
    }
    std::filesystem::path File() const { return folder / "board.json"; }

    std::filesystem::path folder;
    sim::Simulator bus;
};

TEST_F(SetupCliTest, SaveThenDryRunListsExactlyTheChangedRowsAndRestoreBringsThemBack) {
    StartBus({5});
    const CliRun save = Save(5);
    ASSERT_EQ(save.code, 0) << save.err;
    const json file = json::parse(ReadText(File()));
    EXPECT_EQ(file["format"], 1);
    EXPECT_EQ(file["page"]["id"], 189);
    EXPECT_EQ(file["device"], json::parse(R"({"address": 5, "baud": 9600})"));
    EXPECT_FALSE(file["saved"].get<std::string>().empty());
    // The limits and the two calibration values, each with its register words; the clock is
    // no parameter.
    ASSERT_EQ(file["rows"].size(), 8u);
    const json& high = file["rows"][0];
    EXPECT_EQ(high["label"], "温度上限");
    EXPECT_EQ(high["unit"], "℃");
    EXPECT_EQ(high["calibration"], false);
    // The expected word is read from the simulator, so the check does not depend on the profile's
    // starting limit.
    EXPECT_EQ(high["registers"],
              json::parse(R"([{"address": 48, "words": [)" +
                          std::to_string(bus.GetRegister(kTemperatureHigh)) + "]}]"));
    // Rows 0 to 5 are the six limits, so the calibration values begin at row 6.
    EXPECT_EQ(file["rows"][6]["label"], "温度校准值");
    EXPECT_EQ(file["rows"][6]["calibration"], true);
    EXPECT_TRUE(std::filesystem::directory_iterator(folder)->path() == File())
        << "no temporary file left beside it";

    // Kept before the registers are changed, to compare with after the restore.
    const std::uint16_t savedHigh = bus.GetRegister(kTemperatureHigh);
    const std::uint16_t savedLow = bus.GetRegister(kHumidityLow);
    bus.SetRegister(kTemperatureHigh, 412);  // 41.2 ℃
    bus.SetRegister(kHumidityLow, 155);      // 15.5 %RH
    // Drops the requests of the save, so that the counts below start with the dry run.
    bus.ClearLog();
    const CliRun dry = Restore(5, File(), true);
    ASSERT_EQ(dry.code, 0) << dry.err;
    // Two of the eight rows were changed, and only these may be listed, each with the device's
    // text and the file's: register 48 at 412 reads as 41.2.
    EXPECT_EQ(json::parse(dry.out)["differences"],
              json::parse(R"([{"label": "温度上限", "device": "41.2", "file": ")" +
                          high["fields"][0]["text"].get<std::string>() +
                          R"("}, {"label": "湿度下限", "device": "15.5", "file": ")" +
                          file["rows"][4]["fields"][0]["text"].get<std::string>() + R"("}])"));
    // A dry run may read the device but must not write to it.
    EXPECT_EQ(Writes(bus), 0u);

    const CliRun restore = Restore(5, File(), false);
    ASSERT_EQ(restore.code, 0) << restore.err;
    const json result = json::parse(restore.out);
    EXPECT_EQ(result["equal"], true);
    ASSERT_EQ(result["written"].size(), 2u);
    EXPECT_EQ(result["written"][0]["result"], "equal");
    // The log still includes the dry run, which wrote nothing, so both writes belong to this
    // restore. The six rows that were already equal are not written again.
    EXPECT_EQ(Writes(bus), 2u);
    EXPECT_EQ(bus.GetRegister(kTemperatureHigh), savedHigh);
    EXPECT_EQ(bus.GetRegister(kHumidityLow), savedLow);
    EXPECT_EQ(json::parse(Restore(5, File(), true).out)["differences"], json::array());
}

TEST_F(SetupCliTest, AFileThatCannotBeAppliedIsRefusedWithNothingSent) {
    StartBus({5});
    ASSERT_EQ(Save(5).code, 0);
    const std::string text = ReadText(File());
    const json saved = json::parse(text);
    // Each call changes a fresh copy of the saved file, so a case differs from a good file in one
    // point only.
    const auto edited = [&](const std::function<void(json&)>& change) {
        json j = saved;
        change(j);
        return j.dump(2);
    };
    // The reason is a part of the message expected on the error stream, so that a case cannot pass
    // by being refused for something else.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"another page", edited([](json& j) { j["page"]["id"] = 132; }), "不是本页面的参数行"},
        // 4000.0 ℃ is 40000 tenths: more than the signed register holds.
        {"a value out of range",
         edited([](json& j) { j["rows"][0]["fields"][0]["text"] = "4000.0"; }), "参数输入错误"},
        {"a truncated file", text.substr(0, text.size() / 2), "不完整"},
        {"a newer format", edited([](json& j) { j["format"] = 2; }), "格式 2 不受支持"},
        {"an item the combo lacks", edited([](json& j) {
             j["selections"] = json::parse(R"([{"combo": 2038, "item": "温湿度 Pro"}])");
         }),
         "没有类型"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder / "edited.json";
        WriteText(path, c.text);
        // Reading the file's text is enough to refuse it, so the log must still be empty after
        // both the dry run and the real one.
        bus.ClearLog();
        for (bool dryRun : {true, false}) {
            const CliRun run = Restore(5, path, dryRun);
            EXPECT_EQ(run.code, 4);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("未发送任何数据"), std::string::npos) << run.err;
        }
        EXPECT_TRUE(bus.Log().empty());
    }
}

TEST_F(SetupCliTest, ADeviceThatRefusesIsExitFiveAndASilentOneSavesNoFile) {
    StartBus({5});
    ASSERT_EQ(Save(5).code, 0);
    // Makes the limit differ from the file. Without a difference there would be nothing to write,
    // and the count of zero writes below would prove nothing.
    bus.SetRegister(kTemperatureHigh, 412);
    // The fault answers one request with exception 3 and is then used up.
    bus.SetRegisterFault(kTemperatureHigh, sim::Fault::Exception(3).Times(1));
    // The device refuses the first request for the register: the read before the write.
    const CliRun refusedRead = Restore(5, File(), false);
    EXPECT_EQ(refusedRead.code, 5) << refusedRead.err;
    EXPECT_EQ(Writes(bus), 0u);

    const CliRun silent =
        Run("save", "--address", "9", {"--page", "189", "--out", (folder / "none.json").string()});
    EXPECT_EQ(silent.code, 3);
    // The message names the first row that got no reply.
    EXPECT_NE(silent.err.find("温度上限"), std::string::npos) << silent.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "none.json"));
}

TEST_F(SetupCliTest, CloneBringsEveryAnsweringDeviceToTheFileAndNamesTheSilentOne) {
    // Address 3 is the bus's first device, whose registers the test can see and change.
    StartBus({3, 4});
    ASSERT_EQ(Save(4).code, 0);
    // Read from address 3, though the file was saved from 4: the test relies on both devices
    // starting with the same limit.
    const std::uint16_t fileHigh = bus.GetRegister(kTemperatureHigh);
    bus.SetRegister(kTemperatureHigh, 412);
    bus.SetRegister(kTemperatureCalibration, 7);  // this sensor's own calibration, 0.7 ℃

    const CliRun clone = Run("clone", "--addresses", "3,4,7", {File().string()});
    // Addresses 3 and 4 succeed, but the silent 7 alone decides the exit code. It does not keep
    // the others from being reported.
    EXPECT_EQ(clone.code, 3) << clone.err;
    std::istringstream lines(clone.out);
    std::vector<json> results;
    // One JSON object on each line, in the order of the address list.
    for (std::string line; std::getline(lines, line);)
        results.push_back(json::parse(line));
    ASSERT_EQ(results.size(), 3u) << clone.out;
    EXPECT_EQ(results[0], json::parse(R"({"address": 3, "result": "equal"})"));
    EXPECT_EQ(results[1], json::parse(R"({"address": 4, "result": "equal"})"));
    EXPECT_EQ(results[2]["address"], 7);
    EXPECT_EQ(results[2]["result"], "no reply");
    EXPECT_EQ(bus.GetRegister(kTemperatureHigh), fileHigh);
    EXPECT_EQ(bus.GetRegister(kTemperatureCalibration), 7) << "calibration left as it was";

    const CliRun withCalibration =
        Run("clone", "--addresses", "3", {File().string(), "--include-calibration"});
    EXPECT_EQ(withCalibration.code, 0) << withCalibration.err;
    // The file holds the calibration of address 4, which was left at 0, so the 7 set above is
    // overwritten once calibration is included.
    EXPECT_EQ(bus.GetRegister(kTemperatureCalibration), 0);

    // One entry that is no number makes the whole list a wrong argument.
    EXPECT_EQ(Run("clone", "--addresses", "3,x", {File().string()}).code, 2);
}

}  // namespace
