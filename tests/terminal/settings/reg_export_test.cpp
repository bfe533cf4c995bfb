#include "settings/reg_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "codec/text_encoding.h"

namespace skelmar {
namespace {

TEST(RegExport, KnownStateByteForByte) {
    TerminalSettings s;
    s.Port = "COM11";
    s.BaudRate = "19200";
    s.DataBits = 3;
    s.Parity = 2;
    s.StopBits = 2;
    s.InputHex = true;
    s.ShowHex = false;
    s.IgnoreSpace = true;
    s.NewLine = false;
    s.ShowTime = true;
    s.Check = true;
    s.DTR = true;
    s.RTS = false;
    s.Return = true;
    s.Checksum = {3, 10, false, true, false, "\\CR \\LF"};

    const std::string expected =
        "REGEDIT4\r\n"
        "[HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar]\r\n"
        "\"Port\"=dword:0000000a\r\n"
        "\"BaudRate\"=\"19200\"\r\n"
        "\"DataBits\"=dword:00000003\r\n"
        "\"Parity\"=dword:00000002\r\n"
        "\"StopBits\"=dword:00000002\r\n"
        "\"InputHex\"=dword:00000001\r\n"
        "\"ShowHex\"=dword:00000000\r\n"
        "\"IgnoreSpace\"=dword:00000001\r\n"
        "\"NewLine\"=dword:00000000\r\n"
        "\"ShowTime\"=dword:00000001\r\n"
        "\"Check\"=dword:00000001\r\n"
        "\"DTR\"=dword:00000001\r\n"
        "\"RTS\"=dword:00000000\r\n"
        "\"Return\"=dword:00000001\r\n"
        "[HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar\\CheckSettings]\r\n"
        "\"Start\"=dword:00000003\r\n"
        "\"CheckType\"=dword:0000000a\r\n"
        "\"Hex\"=dword:00000000\r\n"
        "\"LoFirst\"=dword:00000001\r\n"
        "\"Byte1\"=dword:00000000\r\n"
        "\"Final\"=\"\\\\CR \\\\LF\"\r\n";
    // The 23 lines as they have always been, then the key again with what was added since.
    const std::string text = BuildRegFileText(s);
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    const std::string added =
        "[HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar]\r\n\"Timestamps\"=dword:00000000\r\n";
    EXPECT_EQ(text.substr(expected.size(), added.size()), added);
    EXPECT_EQ(text.find("PortName"), std::string::npos) << "a COM port has its index only";
}

TEST(RegExport, ADevicePathGoesBesideTheIndexAndParsesBack) {
    TerminalSettings s;
    s.Port = "/dev/ttyUSB0";
    s.Checksum.Final = "\\CR \"x\"";
    const auto values = ParseRegFileText(BuildRegFileText(s));
    ASSERT_TRUE(values);
    const auto find = [&](const std::string& key, const std::string& name) {
        for (const RegValue& v : *values) {
            if (v.key == key && v.name == name)
                return v;
        }
        return RegValue{};
    };
    EXPECT_EQ(find("", "Port").dword, 0u);
    EXPECT_EQ(find("", "PortName").text, "/dev/ttyUSB0");
    EXPECT_EQ(find("CheckSettings", "Final").text, "\\CR \"x\"");
    EXPECT_EQ(find("SendHistory", "size").dword, 0u);
    EXPECT_FALSE(ParseRegFileText("Windows Registry Editor Version 5.00\r\n"));
    // Keys of other programs are no business of ours.
    const auto other = ParseRegFileText(
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n"
        "\"Port\"=dword:00000003\r\n");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->empty());
}

TEST(RegExport, TextsStayImportable) {
    struct Case {
        const char* what;
        std::string port, baud, final;
        std::string portLine, baudLine, finalLine;
    };
    const Case cases[] = {
        {"double quotes are escaped", "COM1", "96\"00", "\"end\"", "\"Port\"=dword:00000000",
         "\"BaudRate\"=\"96\\\"00\"", "\"Final\"=\"\\\"end\\\"\""},
        {"a device path is the dword 0", "/dev/ttyUSB0", "9600", "", "\"Port\"=dword:00000000",
         "\"BaudRate\"=\"9600\"", "\"Final\"=\"\""},
        {"the last COM port", "COM255", "9600", "\\\\", "\"Port\"=dword:000000fe",
         "\"BaudRate\"=\"9600\"", "\"Final\"=\"\\\\\\\\\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalSettings s;
        s.Port = c.port;
        s.BaudRate = c.baud;
        s.Checksum.Final = c.final;
        const std::string text = BuildRegFileText(s);
        EXPECT_NE(text.find("\r\n" + c.portLine + "\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\r\n" + c.baudLine + "\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\r\n" + c.finalLine + "\r\n"), std::string::npos) << text;
    }
}

// Regedit reads a REGEDIT4 file in the ANSI code page, GBK on a Chinese Windows.
std::string AsRegeditReadsIt(std::string_view gbk) {
    return DecodeGbkText(gbk).value_or("(not GBK)");
}

TEST(RegExport, ChineseTextsComeBackTheSameThroughRegeditAndThisProgram) {
    TerminalSettings plain;
    plain.Checksum.Final = "\\CR";
    TerminalSettings s = plain;
    TypedFrame history{"读温度 01 03", false, true, false, {}};
    history.checks.Final = "结束";
    s.SendHistory = {history};
    s.QuickSends = {{"读温度", {"淺\"\\x", false, true, false, {}}},  // 淺 is 9C 5C in GBK
                    {"한국", {"AT", false, true, false, {}}}};        // no GBK form
    s.Sequence = "1 200ms";
    const std::string text = BuildRegFileText(s);

    // The first 23 lines do not change for what the later ones hold.
    const std::string before = BuildRegFileText(plain);
    std::size_t end23 = 0;
    for (int line = 0; line < 23; ++line)
        end23 = before.find("\r\n", end23) + 2;
    EXPECT_EQ(text.substr(0, end23), before.substr(0, end23));

    // Each Chinese text is one quoted GBK value, as regedit takes it.
    struct Line {
        std::string gbk, utf8;
    };
    const Line lines[] = {
        {"\"Name\"=\"\xB6\xC1\xCE\xC2\xB6\xC8\"", "\"Name\"=\"读温度\""},
        {"\"Frame\"=\"\xB6\xC1\xCE\xC2\xB6\xC8 01 03\"", "\"Frame\"=\"读温度 01 03\""},
        {"\"Final\"=\"\xBD\xE1\xCA\xF8\"", "\"Final\"=\"结束\""},
        {"\"Frame\"=\"\x9C\x5C\\\"\\\\x\"", "\"Frame\"=\"淺\\\"\\\\x\""},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.utf8);
        EXPECT_NE(text.find("\r\n" + line.gbk + "\r\n"), std::string::npos);
        EXPECT_EQ(AsRegeditReadsIt(line.gbk), line.utf8);
    }
    EXPECT_EQ(text.find("读"), std::string::npos) << "no UTF-8 left after the 23 lines";
    // Text without a GBK form goes as REG_SZ in UTF-16LE bytes: 한 D55C, 국 AD6D.
    EXPECT_NE(text.find("\r\n\"Name\"=hex(1):5c,d5,6d,ad,00,00\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\"Sequence\"=\"1 200ms\"\r\n"), std::string::npos) << "ASCII as ever";

    // And this program reads its own file back the same.
    const auto values = ParseRegFileText(text);
    ASSERT_TRUE(values);
    const auto find = [&](const std::string& key, const std::string& name) {
        for (const RegValue& v : *values) {
            if (v.key == key && v.name == name)
                return v.text;
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(find("SendHistory/1", "Frame"), "读温度 01 03");
    EXPECT_EQ(find("SendHistory/1", "Final"), "结束");
    EXPECT_EQ(find("QuickSends/1", "Name"), "读温度");
    EXPECT_EQ(find("QuickSends/1", "Frame"), "淺\"\\x");
    EXPECT_EQ(find("QuickSends/2", "Name"), "한국");
    EXPECT_EQ(find("CheckSettings", "Final"), "\\CR");

    // A file written before the texts went in GBK held UTF-8, and still reads back.
    const auto older = ParseRegFileText(
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar]\r\n\"Port\"=dword:0\r\n"
        "[HKEY_CURRENT_USER\\Software\\Vantorel\\Skelmar]\r\n\"Sequence\"=\"读 1\"\r\n");
    ASSERT_TRUE(older);
    ASSERT_EQ(older->size(), 2u);
    EXPECT_EQ((*older)[1].text, "读 1");
}

TEST(RegExport, WritesTheFileOrSaysItCouldNot) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("skelmar_reg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Skelmar.reg").string();
    TerminalSettings s;
    ASSERT_TRUE(ExportRegFile(path, s));
    {
        // Closed before the folder goes: Windows does not remove a file that is open.
        std::ifstream in(path, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(written, BuildRegFileText(s));
    }

    EXPECT_FALSE(ExportRegFile((dir / "missing" / "Skelmar.reg").string(), s));
    std::filesystem::remove_all(dir);
}

TEST(PortNames, ComNamesMapToListIndices) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"COM1", 0},   {"com11", 10},  {"COM255", 254}, {"COM256", -1},
                          {"COM0", -1},  {"COM01", -1},  {"COM", -1},     {"/dev/ttyS0", -1},
                          {"COM1 ", -1}, {"COM9999", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComPortIndex(c.name), c.index);
        if (c.index >= 0) {
            EXPECT_EQ(ComPortIndex(ComPortName(c.index)), c.index);
        }
    }
}

TEST(CutToChars, CountsCharactersNotBytes) {
    EXPECT_EQ(CutToChars("abcdef", 4), "abcd");
    EXPECT_EQ(CutToChars("ab", 4), "ab");
    EXPECT_EQ(CutToChars("结束符abc", 2), "结束");
    EXPECT_EQ(CutToChars("\\CR\\LF结", 7), "\\CR\\LF结");
}

}  // namespace
}  // namespace skelmar
