// Field helpers through a FormModel against a scripted peer: what the field shows, which
// message appears, and what goes on the wire.

#include <gtest/gtest.h>

#include <functional>

#include "form/form_model.h"
#include "modbus/register_client.h"
#include "support/scripted_peer.h"

namespace {

constexpr int kField = 1009;

// Joins a CRegisterClient to the link of LinkTest and a FormModel to a recorder, so one helper
// call can be checked at both ends: the bytes at the peer, and the text and messages on the page.
// Members are destroyed before bases, so client goes before the link it was given.
class FieldHelpersTest : public ::testing::Test, public LinkTest {
  protected:
    FieldHelpersTest() {
        recorder.Attach(page);
        client.SetLink(&link);
    }
    CRegisterClient client;
    FormModel page;
    MessageRecorder recorder;
};

// One register, high byte first: 0xFF38 travels as FF 38 after the byte count 2.
Bytes Reply16(std::uint16_t v) {
    return WithCrc({1, 3, 2, static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

// Two registers, the more significant first: 100000 is 0x000186A0 and travels as 00 01 86 A0.
Bytes Reply32(std::uint32_t v) {
    return WithCrc({1, 3, 4, static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                    static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

TEST_F(FieldHelpersTest, ReadHelpersShowTheValueAsTheyFormatIt) {
    using Read = std::function<void(CRegisterClient&, Form&)>;
    struct Case {
        const char* name;
        Bytes reply;
        Read read;
        const char* shown;
    };
    // The same register content shows differently by helper: 65535 times 0.1 is 6553.5 unsigned,
    // but signed it is -1 and shows -0.1. Likewise 0xFF38 is -200, hence -20.0, and 0xFFFFFF9C is
    // -100, hence -1.00. Decimals code 7 shows no decimals, so 23.5 becomes 24. The status helper
    // compares with the two values passed to it, here 0 and 1, and shows err for anything else.
    const Case cases[] = {
        {"u16", Reply16(65535), [](auto& c, auto& f) { c.ReadU16ToField(f, kField, 1, true); },
         "65535"},
        {"scaled u16", Reply16(65535),
         [](auto& c, auto& f) { c.ReadScaledU16ToField(f, kField, 1, 0.1, 1, true); }, "6553.5"},
        {"scaled s16", Reply16(65535),
         [](auto& c, auto& f) { c.ReadScaledS16ToField(f, kField, 1, 0.1, 1, true); }, "-0.1"},
        {"scaled s16 -20.0", Reply16(0xFF38),
         [](auto& c, auto& f) { c.ReadScaledS16ToField(f, kField, 1, 0.1, 1, true); }, "-20.0"},
        {"hundredths", Reply16(static_cast<std::uint16_t>(-5)),
         [](auto& c, auto& f) { c.ReadScaledS16ToField(f, kField, 1, 0.01, 2, true); }, "-0.05"},
        {"decimals code 7 as 0", Reply16(235),
         [](auto& c, auto& f) { c.ReadScaledU16ToField(f, kField, 1, 0.1, 7, true); }, "24"},
        {"status normal", Reply16(0),
         [](auto& c, auto& f) { c.ReadStatusToField(f, kField, 1, 0, 1, true); }, "正常"},
        {"status alarm", Reply16(1),
         [](auto& c, auto& f) { c.ReadStatusToField(f, kField, 1, 0, 1, true); }, "警告"},
        {"status other", Reply16(2),
         [](auto& c, auto& f) { c.ReadStatusToField(f, kField, 1, 0, 1, true); }, "err"},
        {"u32", Reply32(100000), [](auto& c, auto& f) { c.ReadU32ToField(f, kField, 1, true); },
         "100000"},
        {"scaled s32", Reply32(0xFFFFFF9C),
         [](auto& c, auto& f) { c.ReadScaledS32ToField(f, kField, 1, 0.01, 2, true); }, "-1.00"},
        {"float", Reply32(0x3FC00000),
         [](auto& c, auto& f) { c.ReadFloatToField(f, kField, 1, true); }, "1.500000"},
        {"float 2 decimals", Reply32(0x41200000),
         [](auto& c, auto& f) { c.ReadFloatDecToField(f, kField, 1, 2, true); }, "10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier text makes a helper that leaves the field untouched fail the comparison.
        page.SetText(kField, "old");
        peer.AnswerNext(c.reply);
        c.read(client, page);
        EXPECT_EQ(page.Text(kField), c.shown);
    }
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(FieldHelpersTest, DoubleIsTwoPairsMostSignificantFirst) {
    // 1.25 = 0x3FF4000000000000
    peer.AnswerNext(Reply32(0x3FF40000));
    // The answers are used in the order queued, one for each of the two requests that a double
    // takes.
    peer.AnswerNext(Reply32(0));
    client.ReadDoubleToField(page, kField, 0x20, 3, true);
    EXPECT_EQ(page.Text(kField), "1.250");
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Byte 3 is the low byte of the register address. The first pair occupies 0x20 and 0x21, so
    // the second request starts at 0x22.
    EXPECT_EQ(requests[1][3], 0x22);
}

TEST_F(FieldHelpersTest, FailedReadsEmptyTheFieldAndShowTheirMessage) {
    struct Case {
        const char* name;
        Bytes reply;
        bool showFailures;
        std::vector<FormMessage> messages;
    };
    const Bytes bad = {1, 3, 2, 0, 1, 0, 0};
    // The last row shows that showFailures governs the message only: the field is emptied in
    // either case, so a stale value never passes for a current one.
    const Case cases[] = {
        {"silent", {}, true, {{"读取格式错误", "警告", MessageIcon::Exclamation}}},
        {"bad CRC", bad, true, {{"设备校验值错误", "警告", MessageIcon::Exclamation}}},
        {"silent, live refresh", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        page.SetText(kField, "12.3");
        // An empty reply stands for silence, so nothing is queued. An answer left queued would be
        // taken by a later case.
        if (!c.reply.empty())
            peer.AnswerNext(c.reply);
        client.ReadScaledS16ToField(page, kField, 1, 0.1, 1, c.showFailures);
        EXPECT_EQ(page.Text(kField), "");
        EXPECT_EQ(recorder.Messages(), c.messages);
    }
}

TEST_F(FieldHelpersTest, BusyU16KeepsTheOldTextOnFailure) {
    page.SetText(kField, "42");
    // No answer is queued, so the read fails by silence. Where the other read helpers empty the
    // field, this one leaves it, and false keeps it from showing a message.
    client.ReadU16ToFieldBusy(page, kField, 1, false);
    EXPECT_EQ(page.Text(kField), "42");
}

TEST_F(FieldHelpersTest, WriteHelpersConvertTheFieldAndReportOnce) {
    using Write = std::function<void(CRegisterClient&, Form&)>;
    struct Case {
        const char* name;
        const char* text;
        Write write;
        Bytes request;  // without CRC
        // The 16-bit writes report success with the information icon. The 32-bit and float writes
        // use the exclamation icon unless the caller passes another, as the last row does.
        MessageIcon successIcon;
    };
    // The field value is multiplied by the factor, truncated and sent in two's complement: 35.5
    // times 10 is 355, or 0x0163; -1.5 gives -15, or 0xFFF1; -2.5 times 100 gives -250, or
    // 0xFFFFFF06. 0.29 times 100 falls just below 29 in binary floating point and is sent as 28.
    const Case cases[] = {
        {"u16 65535",
         " 65535 ",
         [](auto& c, auto& f) { c.WriteU16FromField(f, kField, 0x30); },
         {1, 6, 0, 0x30, 0xFF, 0xFF},
         MessageIcon::Information},
        {"typed 0 stays 0",
         "0",
         [](auto& c, auto& f) { c.WriteScaled16FromField(f, kField, 0x30, 10); },
         {1, 6, 0, 0x30, 0, 0},
         MessageIcon::Information},
        {"scaled 1e2",
         "1e2",
         [](auto& c, auto& f) { c.WriteScaled16FromField(f, kField, 0x30, 10); },
         {1, 6, 0, 0x30, 0x03, 0xE8},
         MessageIcon::Information},
        {"scaled 35.5",
         "35.5",
         [](auto& c, auto& f) { c.WriteScaled16FromField(f, kField, 48, 10); },
         {1, 6, 0, 48, 0x01, 0x63},
         MessageIcon::Information},
        {"negative -1.5",
         "-1.5",
         [](auto& c, auto& f) { c.WriteScaled16FromField(f, kField, 0x30, 10); },
         {1, 6, 0, 0x30, 0xFF, 0xF1},
         MessageIcon::Information},
        {"truncated 0.29",
         "0.29",
         [](auto& c, auto& f) { c.WriteScaled16FromField(f, kField, 0x30, 100); },
         {1, 6, 0, 0x30, 0, 28},
         MessageIcon::Information},
        {"signed row takes -32768",
         "-3276.8",
         [](auto& c, auto& f) {
             // Signed ends at -32768, which is sent as 0x8000.
             c.WriteScaled16FromField(f, kField, 0x30, 10, ValueRange::Signed);
         },
         {1, 6, 0, 0x30, 0x80, 0x00},
         MessageIcon::Information},
        {"unsigned row takes 65535",
         "6553.5",
         [](auto& c, auto& f) {
             // Unsigned ends at 65535, whose bytes FF FF would mean -1 in a signed row.
             c.WriteScaled16FromField(f, kField, 0x30, 10, ValueRange::Unsigned);
         },
         {1, 6, 0, 0x30, 0xFF, 0xFF},
         MessageIcon::Information},
        {"scaled 32",
         "-2.5",
         [](auto& c, auto& f) { c.WriteScaled32FromField(f, kField, 0x40, 100); },
         {1, 0x10, 0, 0x40, 0, 2, 4, 0xFF, 0xFF, 0xFF, 0x06},
         MessageIcon::Exclamation},
        {"float 1",
         "1",
         [](auto& c, auto& f) { c.WriteFloatFromField(f, kField, 0x40); },
         {1, 0x10, 0, 0x40, 0, 2, 4, 0x3F, 0x80, 0, 0},
         MessageIcon::Exclamation},
        {"float with the information icon",
         "1.25",
         [](auto& c, auto& f) { c.WriteFloatFromField(f, kField, 0x10, MessageIcon::Information); },
         {1, 0x10, 0, 0x10, 0, 2, 4, 0x3F, 0xA0, 0, 0},
         MessageIcon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        page.SetText(kField, c.text);
        const Bytes request = WithCrc(c.request);
        // Function 6 is confirmed by an echo of the whole request. Function 16 is confirmed by its
        // first six bytes, address to register count, under a CRC of their own.
        peer.AnswerNext(
            c.request[1] == 6 ? request : WithCrc(Bytes(c.request.begin(), c.request.begin() + 6)));
        c.write(client, page);
        EXPECT_EQ(peer.Requests().back(), request);
        // Comparing the whole list also proves that a single message appeared.
        EXPECT_EQ(recorder.Messages(), (std::vector<FormMessage>{{"写入成功", "", c.successIcon}}));
    }
}

// What cannot be written as typed is never sent: no zero for an empty field, no wrapped
// value for one the register cannot hold.
TEST_F(FieldHelpersTest, WritesRefuseWhatTheRegisterCannotHold) {
    using Write = std::function<void(CRegisterClient&, Form&)>;
    const Write u16 = [](auto& c, auto& f) { c.WriteU16FromField(f, kField, 0x30); };
    // Without a range, a value passes if it fits 16 bits either way, from -32768 to 65535. 6553.6
    // scales to 65536 and -3276.9 to -32769, each one step outside.
    const Write any16 = [](auto& c, auto& f) { c.WriteScaled16FromField(f, kField, 0x30, 10); };
    // 3276.8 scales to 32768, one above the signed limit, though the helper without a range would
    // take it.
    const Write signed16 = [](auto& c, auto& f) {
        c.WriteScaled16FromField(f, kField, 0x30, 10, ValueRange::Signed);
    };
    // The factor is 1, so -1 and 65536 are themselves the nearest values outside the range.
    const Write unsigned16 = [](auto& c, auto& f) {
        c.WriteScaled16FromField(f, kField, 0x30, 1, ValueRange::Unsigned);
    };
    // 21474836.48 times 100 is 2147483648, one more than a signed 32-bit value holds.
    const Write signed32 = [](auto& c, auto& f) {
        c.WriteScaled32FromField(f, kField, 0x40, 100, ValueRange::Signed);
    };
    // The largest finite float is about 3.4e38, so 1e39 parses as a number but has no float to be
    // sent as.
    const Write float32 = [](auto& c, auto& f) { c.WriteFloatFromField(f, kField, 0x40); };
    struct Case {
        const char* text;
        Write write;
    };
    const Case cases[] = {
        {"70000", u16},     {"-1", u16},           {"12a", u16},
        {"1.5", u16},       {"", any16},           {"  ", any16},
        {"abc", any16},     {"--5", any16},        {"+-5", any16},
        {"12a", any16},     {"inf", any16},        {"nan", any16},
        {"6553.6", any16},  {"-3276.9", any16},    {"3276.8", signed16},
        {"-1", unsigned16}, {"65536", unsigned16}, {"21474836.48", signed32},
        {"1e39", float32},  {"", float32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        recorder.Clear();
        page.SetText(kField, c.text);
        // The peer keeps every request, so an unchanged count proves that the refusal came before
        // anything was sent.
        const std::size_t sent = peer.Requests().size();
        c.write(client, page);
        EXPECT_EQ(peer.Requests().size(), sent);
        EXPECT_EQ(recorder.Messages(),
                  (std::vector<FormMessage>{{"参数输入错误!", "警告", MessageIcon::Exclamation}}));
    }
}

TEST_F(FieldHelpersTest, WriteFailuresShowTheirMessage) {
    // Set once for all cases: the failed writes are repeated from the same text.
    page.SetText(kField, "1");
    struct Case {
        const char* name;
        Bytes reply;
        const char* text;
    };
    const Case cases[] = {
        {"silent", {}, "返回值错误或设备未响应"},
        {"echo differs", WithCrc({1, 6, 0, 0x30, 0, 2}), "接收与发送数据不一致"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        if (!c.reply.empty())
            peer.AnswerNext(c.reply);
        client.WriteU16FromField(page, kField, 0x30);
        EXPECT_EQ(recorder.Messages(),
                  (std::vector<FormMessage>{{c.text, "警告", MessageIcon::Exclamation}}));
    }
    // Closing comes last because the cases above need the open port. The field still holds 1,
    // which scales to 10 and fits, so only the closed port can make this write fail.
    link.Port().Close();
    recorder.Clear();
    client.WriteScaled32FromField(page, kField, 0x30, 10);
    EXPECT_EQ(recorder.Messages(),
              (std::vector<FormMessage>{{"串口未打开", "警告", MessageIcon::Exclamation}}));
}

}  // namespace
