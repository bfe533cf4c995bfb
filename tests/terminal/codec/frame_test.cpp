#include "codec/frame.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "codec/codec_messages.h"

namespace skelmar {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Built {
    int count;
    Bytes frame;
    std::string message;
};

Built Build(std::string_view text, FrameInput input, const CheckSettings& settings) {
    std::array<std::uint8_t, kFrameBufferSize> buffer{};
    ParseResult r = BuildSendFrame(text, input, settings, buffer);
    Bytes frame;
    if (r.count > 0)
        frame.assign(buffer.begin(), buffer.begin() + r.count);
    return {r.count, frame, r.message};
}

CheckSettings Check(std::int32_t type, std::string final, std::int32_t start = 1) {
    CheckSettings s;
    s.CheckType = type;
    s.Final = std::move(final);
    s.Start = start;
    return s;
}

TEST(BuildSendFrame, DataThenChecksumThenTerminator) {
    struct Case {
        const char* name;
        const char* text;
        FrameInput input;
        CheckSettings settings;
        int count;
        Bytes frame;
        std::string message;
    };
    const FrameInput hexChecked{true, true, true};
    const FrameInput ascChecked{false, true, true};
    const FrameInput ascCheckedKeepSpaces{false, false, true};
    const Case cases[] = {
        {"box unchecked: data alone",
         "01 03",
         {true, true, false},
         Check(kCheckCrc16, "\\CR"),
         2,
         {0x01, 0x03},
         ""},
        {"no check, no terminator", "AB", ascChecked, Check(kCheckNone, ""), 2, {'A', 'B'}, ""},
        {"terminator alone",
         "AB",
         ascChecked,
         Check(kCheckNone, "\\CR \\LF"),
         4,
         {'A', 'B', 0x0D, 0x0A},
         ""},
        {"terminator keeps its space",
         "AB",
         ascCheckedKeepSpaces,
         Check(kCheckNone, "\\CR \\LF"),
         5,
         {'A', 'B', 0x0D, 0x20, 0x0A},
         ""},
        {"HEX terminator with a space",
         "01",
         {true, false, true},
         Check(kCheckNone, "\\CR \\LF"),
         -1,
         {},
         "结束符,HEX输入错误"},
        {"HEX terminator", "01", hexChecked, Check(kCheckNone, "0D0A"), 3, {0x01, 0x0D, 0x0A}, ""},
        {"CRC then terminator",
         "01 03 00 00 00 01",
         hexChecked,
         Check(kCheckCrc16, "\\CR"),
         9,
         {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A, 0x0D},
         ""},
        {"LRC in upper case",
         ":0a0b",
         ascChecked,
         Check(kCheckLrc, "\\CR\\LF", 2),
         9,
         {':', '0', 'A', '0', 'B', 'E', 'B', 0x0D, 0x0A},
         ""},
        {"start equals the length",
         "0102",
         hexChecked,
         Check(kCheckXor, "", 2),
         3,
         {0x01, 0x02, 0x02},
         ""},
        {"start past the data",
         "0102",
         hexChecked,
         Check(kCheckXor, "", 3),
         -1,
         {},
         std::string(messages::kCheckStart)},
        {"start checked without a method",
         "0102",
         hexChecked,
         Check(kCheckNone, "", 3),
         -1,
         {},
         std::string(messages::kCheckStart)},
        {"checksum refused",
         "ABC",
         ascChecked,
         Check(kCheckLrc, ""),
         -1,
         {},
         std::string(messages::kLrcLength)},
        {"data error comes first",
         "\\x4",
         ascChecked,
         Check(kCheckLrc, "\\"),
         -1,
         {},
         std::string(messages::kEscapeLength)},
        {"empty data",
         "",
         ascChecked,
         Check(kCheckNone, "\\CR"),
         0,
         {},
         std::string(messages::kNoInputData)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = Build(c.text, c.input, c.settings);
        EXPECT_EQ(b.count, c.count);
        EXPECT_EQ(b.frame, c.frame);
        EXPECT_EQ(b.message, c.message);
    }
}

TEST(BuildSendFrame, AFrameThatOutgrowsTheBufferIsRefused) {
    const FrameInput asc{false, true, true};
    const std::string full(kFrameBufferSize, 'A');
    const std::string almost(kFrameBufferSize - 1, 'A');

    EXPECT_EQ(Build(full, asc, Check(kCheckNone, "")).count, 4096);
    EXPECT_EQ(Build(almost, asc, Check(kCheckXor, "")).count, 4096);

    const Built crc = Build(almost, asc, Check(kCheckCrc16, ""));
    EXPECT_EQ(crc.count, -1);
    EXPECT_EQ(crc.message, messages::TooLongMessage(kFrameBufferSize));

    const Built terminator = Build(almost, asc, Check(kCheckXor, "\\CR"));
    EXPECT_EQ(terminator.count, -1);
    EXPECT_EQ(terminator.message, messages::TooLongMessage(kFrameBufferSize));
}

// "忽略空格输入" drops the spaces of ASCII text as well; "仅HEX" keeps them there, for the
// data and the terminator alike, and still drops them between HEX pairs.
TEST(BuildSendFrame, SpacesDroppedInHexOnlyKeepAsciiSpaces) {
    struct Case {
        const char* name;
        const char* text;
        FrameInput input;
        Bytes frame;
        bool hint;
    };
    const Case cases[] = {
        {"ASCII, spaces dropped",
         "hello {x}",
         {false, true, false},
         {'h', 'e', 'l', 'l', 'o', '{', 'x', '}'},
         true},
        {"ASCII, HEX only",
         "hello {x}",
         {false, true, false, true},
         {'h', 'e', 'l', 'l', 'o', ' ', '{', 'x', '}'},
         false},
        {"ASCII, box off", "a b", {false, false, false, true}, {'a', ' ', 'b'}, false},
        {"HEX, HEX only", "01 02", {true, true, false, true}, {0x01, 0x02}, false},
        {"ASCII terminator keeps its space",
         "A",
         {false, true, true, true},
         {'A', 0x0D, ' ', 0x0A},
         false},
        {"HEX terminator loses its space",
         "01",
         {true, true, true, true},
         {0x01, 0x0D, 0x0A},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Build(c.text, c.input, Check(kCheckNone, "\\CR \\LF")).frame, c.frame);
        EXPECT_EQ(DropsAsciiSpaces(c.text, c.input), c.hint);
    }
}

// A terminator the chosen escapes cannot read is told once, at the dialog's OK, with the
// message a send would give.
TEST(TerminatorProblem, NamesWhatTheChosenEscapesCannotRead) {
    EXPECT_EQ(TerminatorProblem("\\CR\\LF", true, EscapeStyle::Classic), "");
    EXPECT_EQ(TerminatorProblem("\\r\\n", true, EscapeStyle::C), "");
    EXPECT_EQ(TerminatorProblem("\\n", true, EscapeStyle::Classic),
              std::string(messages::kTerminatorPrefix) + std::string(messages::kEscapeLength));
    EXPECT_EQ(TerminatorProblem("\\CR", true, EscapeStyle::C),
              std::string(messages::kTerminatorPrefix) + std::string(messages::kEscapeData));
    EXPECT_EQ(TerminatorProblem("", true, EscapeStyle::C), "");
    // Not an escape problem: HEX with a space kept fails only at a send in HEX input.
    EXPECT_EQ(TerminatorProblem("\\CR \\LF", false, EscapeStyle::Classic), "");

    FrameInput c{false, true, true};
    c.escapes = EscapeStyle::C;
    EXPECT_EQ(Build("AT", c, Check(kCheckNone, "\\r\\n")).frame, (Bytes{0x41, 0x54, 0x0D, 0x0A}));
}

// The line ending goes last, after check and terminator, also without the check, and is
// never read as text: with "无校验" and terminator 0D in ASCII input the text "0D" goes, the
// line ending CR goes as 0D.
TEST(BuildSendFrame, TheLineEndingGoesLastWhateverTheCheck) {
    struct Case {
        const char* name;
        const char* text;
        FrameInput input;
        CheckSettings settings;
        Bytes frame;
    };
    const auto with = [](FrameInput input, LineEnding ending) {
        input.lineEnding = ending;
        return input;
    };
    const FrameInput asc{false, true, false};
    const FrameInput hexChecked{true, true, true};
    const Case cases[] = {
        {"none", "AT", with(asc, LineEnding::None), Check(kCheckNone, ""), {'A', 'T'}},
        {"CR", "AT", with(asc, LineEnding::Cr), Check(kCheckNone, ""), {'A', 'T', 0x0D}},
        {"LF", "AT", with(asc, LineEnding::Lf), Check(kCheckNone, ""), {'A', 'T', 0x0A}},
        {"CR+LF", "AT", with(asc, LineEnding::CrLf), Check(kCheckNone, ""), {'A', 'T', 0x0D, 0x0A}},
        {"after CRC and terminator",
         "01 03 00 00 00 01",
         with(hexChecked, LineEnding::CrLf),
         Check(kCheckCrc16, "FF"),
         {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A, 0xFF, 0x0D, 0x0A}},
        {"terminator typed as text in ASCII",
         "AT",
         with(FrameInput{false, true, true}, LineEnding::Cr),
         Check(kCheckNone, "0D"),
         {'A', 'T', '0', 'D', 0x0D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Build(c.text, c.input, c.settings).frame, c.frame);
    }
    const std::string full(kFrameBufferSize - 1, 'A');
    EXPECT_EQ(Build(full, with(asc, LineEnding::Cr), Check(kCheckNone, "")).count, 4096);
    EXPECT_EQ(Build(full, with(asc, LineEnding::CrLf), Check(kCheckNone, "")).message,
              messages::TooLongMessage(kFrameBufferSize));
}

}  // namespace
}  // namespace skelmar
