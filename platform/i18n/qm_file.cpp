/*
 * Turns the bytes of a compiled translation into a list of messages. ReadQmMessages checks the
 * leading magic, walks the blocks and hands those tagged as messages to ReadMessages, which
 * gathers tagged fields until an end tag completes a message. Both step through a Reader, whose
 * reads return nothing when too few bytes are left; that ends the walk at hand and keeps the
 * messages already gathered.
 */
#include "qm_file.h"

#include <cstdint>
#include <optional>
#include <string>

#include "utf8_append.h"

namespace i18n {

namespace {

// The file's magic number, then blocks of (tag, 32-bit big-endian length, data).
constexpr unsigned char kMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                      0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
constexpr std::uint8_t kMessagesBlock = 0x69;

// Fields of one message, each a tag; the message ends at kEnd.
enum Field : std::uint8_t {
    kEnd = 1,
    kTranslation = 3,  // UTF-16 big-endian
    kObsolete1 = 5,    // 4 bytes
    kSourceText = 6,   // UTF-8
    kContext = 7,      // UTF-8
    kComment = 8,      // UTF-8
};

// A cursor over bytes it does not own; what Take returns points into them too. at_ never passes
// bytes_.size(), so the subtractions below cannot wrap. A read that fails leaves the cursor where
// it was.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::optional<std::uint8_t> Byte() {
        if (at_ >= bytes_.size())
            return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::optional<std::uint32_t> Word() {
        if (bytes_.size() - at_ < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(bytes_[at_++]);
        return value;
    }
    std::optional<std::string_view> Take(std::uint32_t length) {
        // Compared with what is left, because at_ + length could overflow where size_t has 32
        // bits.
        if (bytes_.size() - at_ < length)
            return std::nullopt;
        const std::string_view taken = bytes_.substr(at_, length);
        at_ += length;
        return taken;
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// An odd last byte is dropped. A surrogate without its partner goes to AppendUtf8 as it is.
std::string Utf8FromUtf16BigEndian(std::string_view bytes) {
    std::string out;
    const auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>((static_cast<std::uint8_t>(bytes[i]) << 8) |
                                          static_cast<std::uint8_t>(bytes[i + 1]));
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2
                // skips the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

// The messages of one Messages block.
void ReadMessages(Reader block, std::vector<TranslatedMessage>& messages) {
    // Fields collect here until kEnd; a message cut off before its end tag is not reported.
    TranslatedMessage message;
    bool translated = false;
    while (!block.AtEnd()) {
        const auto tag = block.Byte();
        if (!tag)
            return;
        if (*tag == kEnd) {
            if (translated && !message.source.empty())
                messages.push_back(message);
            message = {};
            translated = false;
            continue;
        }
        // This field has no length word, so it must be handled before one is read, or its data
        // would be taken for a length.
        if (*tag == kObsolete1) {
            if (!block.Take(4))
                return;
            continue;
        }
        const auto length = block.Word();
        if (!length)
            return;
        // All ones is a marker and no data follows it, so Take would fail here and lose the rest
        // of the block.
        if (*tag == kTranslation && *length == 0xFFFFFFFFu)
            continue;  // no translation
        const auto data = block.Take(*length);
        if (!data)
            return;
        switch (*tag) {
            case kTranslation:
                // When a message has several translations, the last one read stays.
                message.translation = Utf8FromUtf16BigEndian(*data);
                translated = true;
                break;
            case kSourceText:
                message.source = std::string(*data);
                break;
            case kContext:
                message.context = std::string(*data);
                break;
            // Read past but not kept: messages that differ only in their comment come out with the
            // same context and source.
            case kComment:
                break;
            default:
                return;  // a field this reader does not know: its length cannot be trusted
        }
    }
}

}  // namespace

std::vector<TranslatedMessage> ReadQmMessages(std::string_view bytes) {
    std::vector<TranslatedMessage> messages;
    if (bytes.size() < sizeof kMagic ||
        bytes.compare(0, sizeof kMagic,
                      std::string_view(reinterpret_cast<const char*>(kMagic), sizeof kMagic)) !=
            0) {
        return messages;
    }
    Reader file(bytes.substr(sizeof kMagic));
    while (!file.AtEnd()) {
        const auto tag = file.Byte();
        const auto length = file.Word();
        if (!tag || !length)
            break;
        const auto data = file.Take(*length);
        if (!data)
            break;
        // Other blocks are skipped by their length. The outer reader is already past this block,
        // so damage inside it does not stop the blocks that follow.
        if (*tag == kMessagesBlock)
            ReadMessages(Reader(*data), messages);
    }
    return messages;
}

}  // namespace i18n
