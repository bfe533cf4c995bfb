#include "text_translation.h"

#include <algorithm>

namespace i18n {

namespace {

// Composed texts nest ("参数文件不完整：参数行缺少“id”"); deeper than this is no real text.
constexpr int kMaxDepth = 4;
constexpr std::size_t kMaxNumbers = 9;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The place at `at` ("%1" ... "%99"): its number and length, or 0.
int PlaceAt(std::string_view text, std::size_t at, std::size_t& length) {
    if (at + 1 >= text.size() || text[at] != '%' || !IsDigit(text[at + 1]) || text[at + 1] == '0')
        return 0;
    int number = text[at + 1] - '0';
    length = 2;
    if (at + 2 < text.size() && IsDigit(text[at + 2])) {
        number = number * 10 + (text[at + 2] - '0');
        length = 3;
    }
    return number;
}

// The number starting at `at` (an optional sign, digits, optional decimals), or 0 characters.
std::size_t NumberAt(const std::string& text, std::size_t at) {
    std::size_t i = at;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    if (i >= text.size() || !IsDigit(text[i]))
        return 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
    }
    return i - at;
}

std::optional<std::string> WithNumbersAsPlaces(const std::string& text, const LookUp& lookUp) {
    std::string pattern;
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = NumberAt(text, i);
        if (n == 0) {
            pattern += text[i++];
            continue;
        }
        numbers.push_back(text.substr(i, n));
        pattern += '%';
        pattern += std::to_string(numbers.size());
        i += n;
    }
    if (numbers.empty() || numbers.size() > kMaxNumbers)
        return std::nullopt;
    const std::optional<std::string> translation = lookUp(pattern);
    if (!translation)
        return std::nullopt;
    return FillPlaces(*translation, numbers);
}

// A pattern cut at its places: literal pieces and, between them, place numbers.
struct Cut {
    std::vector<std::string> pieces;  // one more than places
    std::vector<int> places;
    std::size_t literalLength = 0;
};

Cut CutAtPlaces(std::string_view pattern) {
    Cut cut;
    cut.pieces.emplace_back();
    for (std::size_t i = 0; i < pattern.size();) {
        std::size_t length = 0;
        if (const int place = PlaceAt(pattern, i, length)) {
            cut.places.push_back(place);
            cut.pieces.emplace_back();
            i += length;
        } else {
            cut.pieces.back() += pattern[i++];
            ++cut.literalLength;
        }
    }
    return cut;
}

// Matches text[at..] against the pieces from `piece` on; each place takes the shortest
// non-empty word that lets the rest match.
bool MatchFrom(const Cut& cut, std::size_t piece, const std::string& text, std::size_t at,
               std::vector<std::string>& words) {
    const std::string& literal = cut.pieces[piece];
    if (text.compare(at, literal.size(), literal) != 0)
        return false;
    at += literal.size();
    if (piece + 1 == cut.pieces.size())
        return at == text.size();
    const std::string& next = cut.pieces[piece + 1];
    for (std::size_t end = at + 1; end <= text.size(); ++end) {
        if (!next.empty()) {
            end = text.find(next, end);
            if (end == std::string::npos)
                return false;
        }
        words[piece] = text.substr(at, end - at);
        if (MatchFrom(cut, piece + 1, text, end, words))
            return true;
    }
    return false;
}

std::optional<std::string> Translate(const std::string& text, const LookUp& lookUp,
                                     const std::vector<std::string>& patterns, int depth);

// Whether `text` holds a Han character (U+3400..U+9FFF): a word left like that is no name.
bool HoldsChinese(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // Three-byte sequences E3 90..E9 BF: U+3400..U+9FFF.
        if ((lead == 0xE3 && next >= 0x90) || (lead >= 0xE4 && lead <= 0xE9))
            return true;
    }
    return false;
}

// Whether place k stands in quotes (“%1”): a name quoted as it is, a row's label the user
// types as the page has it.
bool Quoted(const Cut& cut, std::size_t k) {
    const std::string open = "\u201C";
    const std::string close = "\u201D";
    const std::string& before = cut.pieces[k];
    const std::string& after = cut.pieces[k + 1];
    return before.size() >= open.size() &&
           before.compare(before.size() - open.size(), open.size(), open) == 0 &&
           after.compare(0, close.size(), close) == 0;
}

// The pattern's translation with the words put back, each translated where it can be; none
// when a word is left in Chinese, unless quoted: half a sentence in English is no translation, and
// the caller may know a better way (a listing's lines taken apart).
std::optional<std::string> Filled(const std::string& pattern, const Cut& cut,
                                  const std::vector<std::string>& words, const LookUp& lookUp,
                                  const std::vector<std::string>& patterns, int depth) {
    const std::optional<std::string> translation = lookUp(pattern);
    if (!translation)
        return std::nullopt;
    // Places may come in any order in the pattern: the k-th word fills place places[k].
    const int highest = *std::max_element(cut.places.begin(), cut.places.end());
    std::vector<std::string> byPlace(static_cast<std::size_t>(highest));
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::optional<std::string> shown;
        if (depth < kMaxDepth)
            shown = Translate(words[k], lookUp, patterns, depth + 1);
        if (!shown && HoldsChinese(words[k]) && !Quoted(cut, k))
            return std::nullopt;
        byPlace[static_cast<std::size_t>(cut.places[k] - 1)] = shown.value_or(words[k]);
    }
    return FillPlaces(*translation, byPlace);
}

std::optional<std::string> ByPatterns(const std::string& text, const LookUp& lookUp,
                                      const std::vector<std::string>& patterns, int depth) {
    // The pattern with the most fixed text is the most specific: "%1 已断开" loses to
    // "串口 %1 已断开". The next one is tried when a word of one stays Chinese.
    struct Match {
        const std::string* pattern;
        Cut cut;
        std::vector<std::string> words;
    };
    std::vector<Match> matches;
    for (const std::string& pattern : patterns) {
        Cut cut = CutAtPlaces(pattern);
        if (cut.places.empty() || cut.literalLength == 0)
            continue;
        std::vector<std::string> words(cut.places.size());
        if (!MatchFrom(cut, 0, text, 0, words))
            continue;
        if (std::any_of(words.begin(), words.end(),
                        [](const std::string& word) { return HasPlaces(word); }))
            continue;
        matches.push_back({&pattern, std::move(cut), std::move(words)});
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        return a.cut.literalLength > b.cut.literalLength;
    });
    for (const Match& m : matches) {
        if (auto shown = Filled(*m.pattern, m.cut, m.words, lookUp, patterns, depth))
            return shown;
    }
    return std::nullopt;
}

std::optional<std::string> Translate(const std::string& text, const LookUp& lookUp,
                                     const std::vector<std::string>& patterns, int depth) {
    if (text.empty())
        return std::nullopt;
    if (auto exact = lookUp(text))
        return exact;
    if (auto numbered = WithNumbersAsPlaces(text, lookUp))
        return numbered;
    return ByPatterns(text, lookUp, patterns, depth);
}

}  // namespace

std::optional<std::string> TranslateComposed(const std::string& text, const LookUp& lookUp,
                                             const std::vector<std::string>& patterns) {
    return Translate(text, lookUp, patterns, 0);
}

std::string FillPlaces(std::string_view translation, const std::vector<std::string>& words) {
    std::string filled;
    for (std::size_t i = 0; i < translation.size();) {
        std::size_t length = 0;
        const int place = PlaceAt(translation, i, length);
        if (place > 0 && static_cast<std::size_t>(place) <= words.size()) {
            filled += words[static_cast<std::size_t>(place - 1)];
            i += length;
        } else {
            filled += translation[i++];
        }
    }
    return filled;
}

bool HasPlaces(std::string_view source) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        std::size_t length = 0;
        if (PlaceAt(source, i, length))
            return true;
    }
    return false;
}

}  // namespace i18n
