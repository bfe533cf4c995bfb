#pragma once

// Building the frame the terminal sends: the typed data, then, when the redundancy check box
// is checked, the checksum and the terminator.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "checksum.h"
#include "escape_codec.h"

namespace skelmar {

// The line ending the send button's list adds after everything else (data, checksum,
// terminator), whether the redundancy check is on or not.
enum class LineEnding : std::uint8_t { None = 0, Cr = 1, Lf = 2, CrLf = 3 };
inline constexpr int kLineEndingCount = 4;

// The bytes of a line ending: none, 0D, 0A or 0D 0A.
std::string_view LineEndingBytes(LineEnding ending);

struct FrameInput {
    bool hexMode = false;                        // "输入HEX" is down
    bool ignoreSpaces = true;                    // "忽略空格输入" is checked
    bool checkEnabled = false;                   // "冗余校验" is checked
    bool spacesHexOnly = false;                  // "仅HEX": spaces are dropped in HEX input only
    EscapeStyle escapes = EscapeStyle::Classic;  // "C 风格转义" chooses EscapeStyle::C
    LineEnding lineEnding = LineEnding::None;
};

// Whether spaces are dropped from a text typed in this mode: "忽略空格输入" drops them in
// both modes, unless "仅HEX" keeps them in ASCII text, where they are characters to send.
bool DropsSpaces(bool ignoreSpaces, bool spacesHexOnly, bool hexMode);

// Whether the typed text loses spaces that would otherwise go out as characters: ASCII input
// holding spaces while they are dropped. The window tells the user so beside the input.
bool DropsAsciiSpaces(std::string_view text, const FrameInput& input);

// A frame as the user typed it, with everything that decides its bytes, so that sending it
// again gives the same bytes whatever the window's settings are by then.
struct TypedFrame {
    std::string text;  // the send area's text, line breaks included
    bool hexMode = false;
    bool ignoreSpaces = true;
    bool checkEnabled = false;
    CheckSettings checks;  // its checksum and terminator, used when checkEnabled
    bool spacesHexOnly = false;
    EscapeStyle escapes = EscapeStyle::Classic;
    LineEnding lineEnding = LineEnding::None;

    friend bool operator==(const TypedFrame&, const TypedFrame&) = default;
};

// A named frame of the quick-send panel, sent with one click or Ctrl+1 to Ctrl+9.
struct QuickSend {
    std::string name;
    TypedFrame frame;  // an empty text: the slot is free

    friend bool operator==(const QuickSend&, const QuickSend&) = default;
};
inline constexpr std::size_t kQuickSendCount = 12;

// The checksum and terminator steps over a frame whose first `length` bytes are the parsed
// data (length >= 1): the start position check, AppendChecksum, then Final parsed as a
// terminator in the data's input mode and appended. length grows by what was appended; on a
// refusal nothing should be sent and message says why. ignoreSpaces is the rule in force for
// the terminator (DropsSpaces of the data's mode).
StepResult AppendCheckAndTerminator(std::span<std::uint8_t> frame, std::size_t& length,
                                    const CheckSettings& settings, bool hexMode, bool ignoreSpaces,
                                    EscapeStyle escapes = EscapeStyle::Classic);

// Why the chosen escapes cannot read a terminator text, as a send would tell it ("结束符,"
// and the parser's message); empty when they can. The checksum dialog refuses such a text at
// OK rather than let every send fail on it. Only the escapes are judged: whether the rest
// is valid HEX depends on the input mode of each send.
std::string TerminatorProblem(std::string_view final, bool ignoreSpaces, EscapeStyle escapes);

// The whole frame from the joined text of the send area: the data, the check and terminator
// when checkEnabled, then the line ending. count > 0: the frame is in
// frame[0, count); otherwise nothing is sent and message, when not empty, is to be shown
// (0 with "无输入数据" for empty data).
ParseResult BuildSendFrame(std::string_view text, const FrameInput& input,
                           const CheckSettings& settings, std::span<std::uint8_t> frame);

}  // namespace skelmar
