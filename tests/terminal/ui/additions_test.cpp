// The additions of the terminal at the model level: timestamps, the send history, the log to a
// file and the encoding of typed text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "codec/text_encoding.h"
#include "display_pieces.h"
#include "ui/local_time.h"
#include "ui/pause_buffer.h"
#include "ui/quick_sends.h"
#include "ui/send_history.h"
#include "ui/session_log.h"
#include "ui/show_data.h"
#include "ui/traffic_counters.h"

namespace skelmar {
namespace {

TEST(Timestamps, MillisecondStampAfterTheLineBreakInGrey) {
    EXPECT_EQ(TimestampText({9, 5, 3, 42}), "[09:05:03.042] ");
    EXPECT_EQ(TimestampText({23, 59, 59, 999}), "[23:59:59.999] ");
    DisplayDocument d;
    const std::vector<std::uint8_t> bytes = {0x01, 0x02};
    ShowData(d, bytes, true, false, true, "[10:00:00.000] ");
    using C = DisplayColour;
    const std::vector<std::pair<std::string, DisplayColour>> expected = {
        {"|", C::Black}, {"[10:00:00.000] ", C::Note}, {"01 02 ", C::Received}};
    EXPECT_EQ(DisplayPieces(d), expected);
}

TEST(SendHistory, UpAndDownWalkTheFramesAndComeBackToTheTyping) {
    const auto typed = [](const char* text) { return TypedFrame{text}; };
    SendHistory h(3);
    EXPECT_FALSE(h.Older(typed("typing")));
    for (const char* frame : {"a", "b", "b", "c", "d"})
        h.Add(typed(frame));
    const TypedFrame hexD{"d", true};
    h.Add(hexD);  // the same text in another mode is another frame
    EXPECT_EQ(h.Frames(), (std::vector<TypedFrame>{typed("c"), typed("d"), hexD}));
    EXPECT_EQ(h.Older(typed("typing")), hexD);
    EXPECT_EQ(h.Older(hexD), typed("d"));
    EXPECT_EQ(h.Older(typed("d")), typed("c"));
    EXPECT_FALSE(h.Older(typed("c")));
    EXPECT_EQ(h.Newer(), typed("d"));
    EXPECT_EQ(h.Newer(), hexD);
    EXPECT_EQ(h.Newer(), typed("typing"));
    EXPECT_FALSE(h.Newer());
}

TEST(SessionLog, AppendsEveryLineWithItsTime) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "skelmar_session_log_test.txt";
    std::filesystem::remove(path);
    const auto at = std::chrono::system_clock::now();
    const std::string stamp = TimestampText(LocalTimeOfDay(at));
    for (int run = 0; run < 2; ++run) {  // a second session appends
        SessionLog log;
        ASSERT_TRUE(log.Open(path.string()));
        log.Append("\r\n01 03 ", at);
        log.Append("(5 ms)\r\n02", at);
        log.Append(" 04", at);
        log.Append("\r\n", at);
        log.Append("[10:00:00.000] ", at);  // a line the display has stamped is not stamped again
        log.Append("05", at);
    }
    std::string text;
    {
        // Closed before the file is removed: Windows refuses to remove an open file.
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Each session begins with its date, not with the display's first line break.
    const std::string session = "=== " + DateText(LocalTimeOfDay(at)) + " ===\r\n" + stamp +
                                "01 03 (5 ms)\r\n" + stamp + "02 04\r\n[10:00:00.000] 05\r\n";
    EXPECT_EQ(text, session + session);
    std::filesystem::remove(path);
    {
        // A session that runs past midnight says so where the new day begins.
        const auto nextDay = at + std::chrono::hours(24);
        SessionLog log;
        ASSERT_TRUE(log.Open(path.string()));
        log.Append("a\r\n", at);
        log.Append("b", nextDay);
    }
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const TimeOfDay next = LocalTimeOfDay(at + std::chrono::hours(24));
    EXPECT_EQ(text, "=== " + DateText(LocalTimeOfDay(at)) + " ===\r\n" + stamp +
                        "a\r\n=== " + DateText(next) + " ===\r\n" + TimestampText(next) + "b\r\n");
    std::filesystem::remove(path);
    SessionLog log;
    EXPECT_FALSE(log.Open((path.parent_path() / "missing" / "x.txt").string()));
}

TEST(StatusBar, CountersAndModemLinesAsShown) {
    EXPECT_EQ(CountersText({12, 340, 2, 3, 1}),
              "发送: 12 字节  接收: 340 字节  帧: 发 2 / 收 3  错误: 1");
    EXPECT_EQ(ModemLinesText(std::nullopt), "CTS — DSR — DCD — RI —");
    EXPECT_EQ(ModemLinesText(serial::ModemLines{true, false, true, false}),
              "CTS ● DSR ○ DCD ● RI ○");
}

TEST(QuickSends, SequencesOfFramesAndWaits) {
    struct Case {
        const char* text;
        std::vector<SequenceStep> steps;  // empty: refused with a message
    };
    const Case cases[] = {
        {"1 200ms 2 200ms 12", {{1, 0}, {0, 200}, {2, 0}, {0, 200}, {12, 0}}},
        {" 3,50ms,,3 ", {{3, 0}, {0, 50}, {3, 0}}},
        {"13", {}},
        {"0", {}},
        {"0ms", {}},
        {"1 200", {}},
        {"1 x", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SequenceParse parsed = ParseSequence(c.text);
        EXPECT_EQ(parsed.steps, c.steps);
        EXPECT_EQ(parsed.error.empty(), !c.steps.empty()) << parsed.error;
    }
    TypedFrame modbus{"01 03\n00 01", true, true, true, {}};
    modbus.checks.CheckType = kCheckCrc16;
    modbus.checks.Final = "\\CR";
    EXPECT_EQ(QuickSendSummary(modbus), "HEX 01 03 00 01 +ModbusRTU +\\CR");
    EXPECT_EQ(QuickSendSummary({"AT", false}), "ASC AT");
    EXPECT_EQ(QuickSendSummary({}), "");
}

TEST(QuickSends, ASequenceIsCheckedWholeAndKeepsItsGapWhenItLoops) {
    std::vector<QuickSend> sends(kQuickSendCount);
    sends[0].frame.text = "AT";
    sends[2].frame.text = "01";
    EXPECT_EQ(FirstEmptySlot(ParseSequence("1 100ms 3").steps, sends), 0);
    EXPECT_EQ(FirstEmptySlot(ParseSequence("1 100ms 3 2 12").steps, sends), 2);

    struct Case {
        const char* text;
        std::vector<SequenceStep> looped;
    };
    const Case cases[] = {
        {"1 200ms 2 200ms 3", {{1, 0}, {0, 200}, {2, 0}, {0, 200}, {3, 0}, {0, 200}}},
        {"1 100ms 2 500ms 3", {{1, 0}, {0, 100}, {2, 0}, {0, 500}, {3, 0}, {0, 500}}},
        {"1 300ms", {{1, 0}, {0, 300}}},
        {"1 2", {{1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoopedSteps(ParseSequence(c.text).steps), c.looped);
    }
}

TEST(PauseBuffer, KeepsUpToItsLimitAndCountsWhatItDrops) {
    PauseBuffer pause(5);
    const auto at = PauseBuffer::Clock::now();
    pause.Take({{1, 2}, at, "a"}, false);
    EXPECT_EQ(pause.DroppedBytes(), 2u);
    pause.Take({{3, 4, 5}, at, "b"}, true);
    pause.Take({{6, 7, 8}, at, "c"}, true);  // two of them fit
    pause.Take({{9}, at, "d"}, true);
    EXPECT_EQ(pause.KeptBytes(), 5u);
    EXPECT_EQ(pause.DroppedBytes(), 4u);
    const std::vector<PauseBuffer::Chunk> kept = pause.Release();
    const std::vector<PauseBuffer::Chunk> expected = {{{3, 4, 5}, at, "b"}, {{6, 7}, at, "c"}};
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(pause.KeptBytes() + pause.DroppedBytes(), 0u) << "the next pause starts afresh";
    EXPECT_TRUE(pause.Release().empty());
}

TEST(TextEncoding, TypedTextInGbkOrUtf8) {
    struct Case {
        const char* text;
        TextEncoding encoding;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"AT\\CR", TextEncoding::Gbk, "AT\\CR"},
        {"温度", TextEncoding::Gbk, "\xCE\xC2\xB6\xC8"},
        {"温度", TextEncoding::Utf8, "温度"},
        {"€", TextEncoding::Gbk, "\x80"},        // GBK's one-byte euro sign
        {"😀", TextEncoding::Gbk, std::nullopt},  // no GBK form: nothing is sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeTypedText(c.text, c.encoding), c.bytes);
    }
    EXPECT_EQ(TextEncodingFromName("UTF-8"), TextEncoding::Utf8);
    EXPECT_EQ(TextEncodingFromName("anything"), TextEncoding::Gbk);
}

}  // namespace
}  // namespace skelmar
