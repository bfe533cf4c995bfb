// Setup files: the text a person reads and diffs, what a damaged or foreign file is refused
// for, and a write that never leaves half a file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/atomic_file.h"
#include "app/setup_file.h"
#include "app/setup_transfer.h"

namespace {

// One ordinary row and one calibration row, both with a single decimal. 35.0 is stored as the word
// 350, and -0.5 as -5, which in 16 bits is 65536 - 5 = 65531.
SetupFile Example() {
    SetupFile file;
    file.page = 189;
    file.title = "温湿度看板";
    file.address = 5;
    file.baud = 9600;
    file.saved = "2026-03-05T10:20:30Z";
    file.program = "ravelto 6.0";
    file.selections = {{2038, "万年历/时间 温湿度"}};
    file.rows = {{"温度上限", "℃", false, {{1408, "35.0"}}, {{48, {350}}}},
                 {"温度校准值", "℃", true, {{1067, "-0.5"}}, {{80, {65531}}}}};
    return file;
}

TEST(SetupFile, TextHasOneRowALineAndReadsBackAsWritten) {
    const std::string text = SetupFileText(Example());
    // The layout is checked as text, line breaks and key order included, because a change of
    // either would show up as a difference between two files holding the same setup.
    EXPECT_NE(text.find("  \"format\": 1,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    {\"label\": \"温度上限\", \"unit\": \"℃\", \"calibration\": false, "
                        "\"registers\": [{\"address\": 48, \"words\": [350]}], \"fields\": "
                        "[{\"id\": 1408, \"text\": \"35.0\"}]},\n"),
              std::string::npos)
        << text;
    const SetupFileParse parse = ParseSetupFile(text);
    // The ASSERT has to come before the comparison, which dereferences the optional result.
    ASSERT_TRUE(parse.file) << parse.error;
    EXPECT_EQ(*parse.file, Example());
}

TEST(SetupFile, WhatIsNoUsableSetupIsRefusedWithTheReason) {
    const std::string good = SetupFileText(Example());
    // Changes the first occurrence in a good file, so each case has a single fault. The text
    // searched for has to exist: otherwise find returns npos and replace throws std::out_of_range.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The reason is a fragment of the expected message, so the test ties each fault to its own
    // explanation. An empty text, a cut one and one that is not JSON share the answer that the
    // file is incomplete; the others parse as JSON and fail on a key, a type or a range. For
    // instance 70000 and -1 both lie outside a 16-bit word.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "不完整"},
        {"cut short", good.substr(0, good.size() - 40), "不完整"},
        {"not JSON", "温度上限 = 35.0", "不完整"},
        {"no format", "{\"page\": {}}", "缺少“format”"},
        {"newer format", replaced("\"format\": 1", "\"format\": 2"), "格式 2 不受支持"},
        {"format as text", replaced("\"format\": 1", "\"format\": \"1\""), "不是整数"},
        {"no rows", replaced("\"rows\"", "\"lines\""), "缺少“rows”"},
        {"word too big", replaced("[350]", "[70000]"), "0-65535"},
        {"negative word", replaced("[350]", "[-1]"), "0-65535"},
        {"text as number", replaced("\"35.0\"", "35.0"), "不是文字"},
        {"row without fields", replaced("[{\"id\": 1408, \"text\": \"35.0\"}]", "[]"), "没有值"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SetupFileParse parse = ParseSetupFile(c.text);
        EXPECT_FALSE(parse.file);
        EXPECT_NE(parse.error.find(c.reason), std::string::npos) << parse.error;
    }
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder, so the tests of this fixture do not see each
        // other's files, which Files relies on when it counts.
        folder =
            std::filesystem::temp_directory_path() /
            ("ravelto_atomic_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left under the same name, since TearDown would not
        // have run then.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Read(const std::filesystem::path& path) {
        // Read in binary mode, so the bytes are compared without any newline translation.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t Files() {
        // Counts the direct entries of the folder, directories included but not what they contain.
        // A temporary file left beside the target would raise the number.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                      std::filesystem::directory_iterator()));
    }
    std::filesystem::path folder;
};

TEST_F(AtomicFileTest, ReplacesAnOlderFileAndLeavesNothingElseBehind) {
    const std::filesystem::path path = folder / "参数.json";
    // The function returns the reason of a failure as text, so an empty string means success.
    ASSERT_EQ(WriteFileAtomically(path.string(), "first"), "");
    ASSERT_EQ(WriteFileAtomically(path.string(), "second, longer"), "");
    EXPECT_EQ(Read(path), "second, longer");
    EXPECT_EQ(Files(), 1u);
    // The file can be read but its text is no setup, so loading has to end in a refusal as well.
    const SetupFileParse loaded = LoadSetupFile(path.string());
    EXPECT_FALSE(loaded.file);
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOlderFileAndSaysWhy) {
    // A folder in the way of the new name: the final step fails after the text was written.
    const std::filesystem::path blocked = folder / "blocked";
    // The entry inside makes the blocking folder non-empty, so it can neither be overwritten by a
    // file nor quietly removed as an empty one.
    std::filesystem::create_directories(blocked / "inside");
    const std::string reason = WriteFileAtomically(blocked.string(), "text");
    EXPECT_NE(reason.find("无法写入"), std::string::npos) << reason;
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_EQ(Files(), 1u) << "the temporary file is gone";

    // The folder "no" does not exist, and the write is expected to report that instead of creating
    // it.
    const std::string missing = WriteFileAtomically((folder / "no" / "such.json").string(), "x");
    EXPECT_NE(missing.find("无法写入"), std::string::npos);
}

TEST(SetupAddresses, ListsAndRangesInTheOrderGivenEachOnce) {
    // Order is that of first mention: "4,4,3-4" gives 4, drops the repeated 4, then the range adds
    // 3 and its 4 is dropped too. 1 and 247 are the ends of the accepted range. One bad part
    // refuses the whole list, so "3,x" yields nothing, not {3}, and a list without any number is
    // an error as well.
    const struct {
        const char* text;
        std::vector<int> addresses;
        bool ok;
    } cases[] = {
        {"3,4,7", {3, 4, 7}, true},
        {"7 3  4", {7, 3, 4}, true},
        {"3-5,9", {3, 4, 5, 9}, true},
        {"4,4,3-4", {4, 3}, true},
        {"1,247", {1, 247}, true},
        {"0", {}, false},
        {"248", {}, false},
        {"5-3", {}, false},
        {"3,x", {}, false},
        {"", {}, false},
        {" , ", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(ParseAddressList(c.text, error), c.addresses);
        // The error text and the list have to agree: the text is empty exactly when the addresses
        // can be used.
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
}

TEST(SetupClone, RecordIsCsvThatASpreadsheetReadsInChinese) {
    const std::vector<DeviceResult> results = {
        {3, DeviceResult::State::Equal, {}, ""},
        {4,
         DeviceResult::State::Differs,
         {"温度上限", "湿度下限"},
         "“温度上限”：读回的值与文件不同"},
        {7, DeviceResult::State::NoReply, {}, "“温度上限”：设备无响应"},
    };
    // The leading bytes are the UTF-8 byte order mark, by which a spreadsheet recognises the
    // encoding. Several differing rows share one quoted cell, joined by the full-width ；, so they
    // cannot be taken for further columns. Lines end in CR LF.
    EXPECT_EQ(CloneResultsCsv(results),
              "\xEF\xBB\xBF地址,结果,不一致的行,说明\r\n"
              "3,\"全部一致\",\"\",\"\"\r\n"
              "4,\"不一致\",\"温度上限；湿度下限\",\"“温度上限”：读回的值与文件不同\"\r\n"
              "7,\"无响应\",\"\",\"“温度上限”：设备无响应\"\r\n");
}

}  // namespace
