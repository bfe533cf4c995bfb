#include "frame.h"

#include <algorithm>
#include <array>
#include <string>

#include "codec_messages.h"

namespace skelmar {

StepResult AppendCheckAndTerminator(std::span<std::uint8_t> frame, std::size_t& length,
                                    const CheckSettings& settings, bool hexMode, bool ignoreSpaces,
                                    EscapeStyle escapes) {
    if (settings.Start < 1 || static_cast<std::size_t>(settings.Start) > length) {
        return {false, std::string(messages::kCheckStart)};
    }
    if (StepResult r = AppendChecksum(frame, length, settings); !r.ok)
        return r;

    std::array<std::uint8_t, kFrameBufferSize> terminator{};
    const ParseResult t =
        ParseEscapedInput(true, settings.Final, terminator, hexMode, ignoreSpaces, escapes);
    if (t.count < 0)
        return {false, t.message};
    const auto n = static_cast<std::size_t>(t.count);
    if (frame.size() - length < n)
        return {false, messages::TooLongMessage(frame.size())};
    std::copy_n(terminator.begin(), n, frame.begin() + static_cast<std::ptrdiff_t>(length));
    length += n;
    return {};
}

std::string_view LineEndingBytes(LineEnding ending) {
    switch (ending) {
        case LineEnding::Cr:
            return "\r";
        case LineEnding::Lf:
            return "\n";
        case LineEnding::CrLf:
            return "\r\n";
        case LineEnding::None:
            break;
    }
    return {};
}

std::string TerminatorProblem(std::string_view final, bool ignoreSpaces, EscapeStyle escapes) {
    std::array<std::uint8_t, kFrameBufferSize> terminator{};
    ParseResult r = ParseEscapedInput(true, final, terminator, false, ignoreSpaces, escapes);
    return r.count < 0 ? r.message : std::string();
}

bool DropsSpaces(bool ignoreSpaces, bool spacesHexOnly, bool hexMode) {
    return ignoreSpaces && (hexMode || !spacesHexOnly);
}

bool DropsAsciiSpaces(std::string_view text, const FrameInput& input) {
    return !input.hexMode && DropsSpaces(input.ignoreSpaces, input.spacesHexOnly, false) &&
           text.find(' ') != std::string_view::npos;
}

ParseResult BuildSendFrame(std::string_view text, const FrameInput& input,
                           const CheckSettings& settings, std::span<std::uint8_t> frame) {
    const bool dropSpaces = DropsSpaces(input.ignoreSpaces, input.spacesHexOnly, input.hexMode);
    ParseResult data =
        ParseEscapedInput(false, text, frame, input.hexMode, dropSpaces, input.escapes);
    if (data.count <= 0)
        return data;
    auto length = static_cast<std::size_t>(data.count);
    if (input.checkEnabled) {
        if (StepResult r = AppendCheckAndTerminator(frame, length, settings, input.hexMode,
                                                    dropSpaces, input.escapes);
            !r.ok) {
            return {-1, r.message};
        }
    }
    const std::string_view ending = LineEndingBytes(input.lineEnding);
    if (frame.size() - length < ending.size())
        return {-1, messages::TooLongMessage(frame.size())};
    std::copy(ending.begin(), ending.end(), frame.begin() + static_cast<std::ptrdiff_t>(length));
    length += ending.size();
    return {static_cast<int>(length), {}};
}

}  // namespace skelmar
