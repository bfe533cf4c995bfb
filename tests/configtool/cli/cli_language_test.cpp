// ravelto-cli's messages in the language of the system or of --lang; what it prints on
// standard output, and the files it reads, are the same in both.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/cli_language.h"
#include "cli_run.h"
#include "simulator.h"

namespace {

TEST(CliLanguage, TheFirstVariableSetDecidesAndChineseIsZhOnly) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::optional<CliLanguage> language;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{{"LANG", "zh_CN.UTF-8"}}, CliLanguage::Chinese},
        {{{"LANG", "C.UTF-8"}}, CliLanguage::English},
        {{{"LANG", "de_DE.UTF-8"}}, CliLanguage::English},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, CliLanguage::English},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, CliLanguage::Chinese},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "zh_CN:en"}}, CliLanguage::Chinese},
        {{{"LANGUAGE", ""}, {"LANG", "zh_SG"}}, CliLanguage::Chinese},
    };
    for (const Case& c : cases) {
        const auto variable = [&](const char* name) {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? std::string() : found->second;
        };
        EXPECT_EQ(LanguageFromVariables(variable), c.language)
            << ::testing::PrintToString(c.variables);
    }
}

TEST(CliLanguage, LangIsTakenOutOfTheArgumentsWhereverItStands) {
    struct Case {
        std::vector<std::string> args;
        std::optional<CliLanguage> language;
        std::vector<std::string> rest;
        bool error;
    };
    const Case cases[] = {
        {{"pages"}, std::nullopt, {"pages"}, false},
        {{"--lang", "en", "pages"}, CliLanguage::English, {"pages"}, false},
        {{"read", "--page", "1", "--lang=zh"},
         CliLanguage::Chinese,
         {"read", "--page", "1"},
         false},
        {{"--lang", "zh", "pages", "--lang", "en"}, CliLanguage::English, {"pages"}, false},
        {{"pages", "--lang", "fr"}, std::nullopt, {"pages"}, true},
        {{"pages", "--lang"}, std::nullopt, {"pages"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        const LanguageArg taken = TakeLanguageArg(args);
        EXPECT_EQ(taken.language, c.language) << ::testing::PrintToString(c.args);
        EXPECT_EQ(args, c.rest) << ::testing::PrintToString(c.args);
        EXPECT_EQ(!taken.error.empty(), c.error) << ::testing::PrintToString(c.args);
    }
}

CliRun CliIn(CliLanguage system, const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.code = RunCli(args, out, err, system);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
}

// A temperature and humidity board (page 132) at address 5, 9600 baud.
class CliLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Options options;
        options.profile = "temp-humidity";
        options.address = 5;
        options.liveValues = false;
        ASSERT_TRUE(device.Start(options).ok());
    }
    std::vector<std::string> OnBoard(std::vector<std::string> args) {
        const std::vector<std::string> line = {
            "--port", device.DevicePath(), "--baud", "9600", "--address",
            "5",      "--timeout-ms",      "1000"};
        args.insert(args.end(), line.begin(), line.end());
        return args;
    }
    sim::Simulator device;
};

TEST_F(CliLanguageTest, MessagesFollowTheLanguageAndTheJsonNeverDoes) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* chinese;  // a line of standard error, in each language
        const char* english;
    };
    const Case cases[] = {
        {{"discover", "--port", "/dev/ttyDOESNOTEXIST"},
         1,
         "串口打开失败: 串口 /dev/ttyDOESNOTEXIST 不存在",
         "Failed to open port: Port /dev/ttyDOESNOTEXIST does not exist"},
        {OnBoard({"read", "--page", "99999"}), 2,
         "没有页面 99999（ravelto-cli pages 列出全部页面）",
         "No page 99999 (ravelto-cli pages lists them all)"},
        {OnBoard({"write", "--page", "132", "--row", "无此行", "--value", "1"}), 2,
         "页面 132 没有“无此行”这一行；可选：", "Page 132 has no row “无此行”; the rows are:"},
        {OnBoard({"read", "--page", "132", "--rts-direction"}), 1,
         " 不支持 RS-485 收发方向控制，请取消“RTS 控制收发方向”",
         " does not support RS-485 direction control: untick “RTS direction control”"},
        {OnBoard({"read", "--page", "132"}), 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> zh = c.args;
        zh.insert(zh.begin(), {"--lang", "zh"});
        std::vector<std::string> en = c.args;
        en.insert(en.end(), {"--lang", "en"});
        // The system's language counts only where --lang does not say.
        const CliRun chinese = CliIn(CliLanguage::English, zh);
        const CliRun english = CliIn(CliLanguage::Chinese, en);
        const CliRun system = CliIn(CliLanguage::English, c.args);
        EXPECT_EQ(chinese.code, c.code) << chinese.err;
        EXPECT_EQ(english.code, c.code) << english.err;
        EXPECT_NE(chinese.err.find(c.chinese), std::string::npos) << chinese.err;
        EXPECT_NE(english.err.find(c.english), std::string::npos) << english.err;
        EXPECT_EQ(system.err, english.err);
        // Values read at different times are the same here: the board's values stand still.
        EXPECT_EQ(chinese.out, english.out);
        if (c.code == 0) {
            EXPECT_FALSE(english.out.empty());
        }
    }
}

TEST_F(CliLanguageTest, TheCsvHeaderFollowsTheLanguage) {
    const std::filesystem::path csv = std::filesystem::temp_directory_path() /
                                      ("ravelto-lang-" + std::to_string(::getpid()) + ".csv");
    for (const auto& [lang, heading] : {std::pair{"zh", "时间,"}, {"en", "Time,"}}) {
        const CliRun run = CliIn(CliLanguage::Chinese,
                                 OnBoard({"watch", "--page", "132", "--count", "1", "--interval-ms",
                                          "100", "--csv", csv.string(), "--lang", lang}));
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(FirstLine(csv).substr(0, 3 + std::string(heading).size()),
                  "\xEF\xBB\xBF" + std::string(heading))
            << lang;
    }
    std::filesystem::remove(csv);
}

}  // namespace
