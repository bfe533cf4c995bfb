/*
 * Converts between the 16-bit registers of one block and the texts of a page's fields, driven by a
 * table that gives each field its word offset and format. Reading turns words into text and
 * multiplies integers by scale; writing parses the typed text, applies factor to integers and
 * splits the result into words. The two are set separately, so an integer field that goes both
 * ways needs matching ones: scale 0.1 shows raw 125 as 12.5, and factor 10 makes 12.5 into 125
 * again.
 */
#include "block_transfer.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "modbus/number_text.h"
#include "modbus/word_order.h"

std::uint16_t WordCount(WordFormat format) {
    switch (format) {
        case WordFormat::U16:
        case WordFormat::S16:
            return 1;
        case WordFormat::U32:
        case WordFormat::S32:
        case WordFormat::Float:
            return 2;
        case WordFormat::Double:
            return 4;
    }
    return 1;
}

// Checks no bounds: the caller has to make sure that offset plus WordCount fits the block, as
// ShowBlock does. Float and Double ignore scale.
std::string BlockText(const BlockField& f, std::span<const std::uint16_t> block) {
    const std::uint16_t* w = block.data() + f.offset;
    switch (f.format) {
        case WordFormat::U16:
            return FormatFixed(w[0] * f.scale, f.decimals);
        case WordFormat::S16:
            // The cast comes before the scaling so that the top bit counts as a sign: 0xFFFF with
            // scale 0.1 gives -0.1, not 6553.5.
            return FormatFixed(static_cast<std::int16_t>(w[0]) * f.scale, f.decimals);
        case WordFormat::U32:
            return FormatFixed(U32FromWords(w[0], w[1]) * f.scale, f.decimals);
        case WordFormat::S32:
            return FormatFixed(static_cast<std::int32_t>(U32FromWords(w[0], w[1])) * f.scale,
                               f.decimals);
        case WordFormat::Float:
            return FormatFixed(FloatFromWords(w[0], w[1]), f.decimals);
        case WordFormat::Double:
            return FormatFixed(DoubleFromWords(std::span<const std::uint16_t, 4>(w, 4)),
                               f.decimals);
    }
    return "";
}

void ShowBlock(Form& page, std::span<const BlockField> fields,
               std::span<const std::uint16_t> block) {
    for (const BlockField& f : fields) {
        // A field whose words run past the end of a short block is skipped and keeps the text it
        // had.
        if (f.offset + WordCount(f.format) <= block.size())
            page.SetText(f.field, BlockText(f, block));
    }
}

void ClearBlock(Form& page, std::span<const BlockField> fields) {
    for (const BlockField& f : fields)
        page.SetText(f.field, "");
}

namespace {

// The words of one typed field, nullopt when it cannot be written.
bool CollectField(const Form& page, const BlockField& f, std::uint16_t* w) {
    const std::string text = page.Text(f.field);
    switch (f.format) {
        case WordFormat::U16:
        case WordFormat::S16: {
            const auto raw = f.format == WordFormat::U16
                                 ? ScaledTypedNumber(text, f.factor, 0, 65535)
                                 : ScaledTypedNumber(text, f.factor, -32768, 32767);
            if (!raw)
                return false;
            // Masking keeps the two's complement bits of a negative value: -2 goes out as 0xFFFE.
            w[0] = static_cast<std::uint16_t>(*raw & 0xFFFF);
            return true;
        }
        case WordFormat::U32:
        case WordFormat::S32: {
            const auto raw = f.format == WordFormat::U32
                                 ? ScaledTypedNumber(text, f.factor, 0, 4294967295LL)
                                 : ScaledTypedNumber(text, f.factor, -2147483648LL, 2147483647LL);
            if (!raw)
                return false;
            const auto words = WordsFromU32(static_cast<std::uint32_t>(*raw & 0xFFFFFFFF));
            w[0] = words[0];
            w[1] = words[1];
            return true;
        }
        case WordFormat::Float: {
            const std::optional<double> typed = ParseTypedNumber(text);
            // Tested before the narrowing below, since converting a double beyond the float range
            // is undefined.
            if (!typed || std::fabs(*typed) > std::numeric_limits<float>::max())
                return false;
            const auto words = WordsFromFloat(static_cast<float>(*typed));
            w[0] = words[0];
            w[1] = words[1];
            return true;
        }
        case WordFormat::Double: {
            const std::optional<double> typed = ParseTypedNumber(text);
            if (!typed)
                return false;
            const auto words = WordsFromDouble(*typed);
            for (std::size_t i = 0; i < 4; ++i)
                w[i] = words[i];
            return true;
        }
    }
    return false;
}

}  // namespace

// Fills block field by field and stops at the first that fails, so after false the words of
// earlier fields are already in it. Words that no field covers keep what the caller put there.
bool CollectBlock(const Form& page, std::span<const BlockField> fields,
                  std::span<std::uint16_t> block) {
    for (const BlockField& f : fields) {
        if (f.offset + WordCount(f.format) > block.size())
            return false;
        if (!CollectField(page, f, block.data() + f.offset))
            return false;
    }
    return true;
}
