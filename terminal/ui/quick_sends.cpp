#include "quick_sends.h"

#include "codec/checksum.h"

namespace skelmar {
namespace {

constexpr int kLongestWaitMs = 3600 * 1000;

// The decimal number at the start of text; -1 when there is none or it is out of reach.
int LeadingNumber(std::string_view text, std::size_t& digits) {
    long long value = 0;
    digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        if (value > kLongestWaitMs)
            return -1;
        ++digits;
    }
    return digits == 0 ? -1 : static_cast<int>(value);
}

}  // namespace

SequenceParse ParseSequence(std::string_view text) {
    SequenceParse result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == ',' || text[pos] == '\t') {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t')
            ++end;
        const std::string_view word = text.substr(pos, end - pos);
        pos = end;
        std::size_t digits = 0;
        const int number = LeadingNumber(word, digits);
        const std::string_view unit = word.substr(digits);
        if (number >= 0 && (unit == "ms" || unit == "MS") && number > 0) {
            result.steps.push_back({0, number});
        } else if (number >= 1 && number <= static_cast<int>(kQuickSendCount) && unit.empty()) {
            result.steps.push_back({number, 0});
        } else {
            result.steps.clear();
            result.errorText = {
                TRANSLATABLE("TerminalCore",
                             "序列中无法识别: %1\n格式: 快捷帧编号 1-12 与等待时间，"
                             "如 1 200ms 2 200ms 3"),
                std::string(word)};
            result.error = result.errorText.Chinese();
            return result;
        }
    }
    if (result.steps.empty()) {
        result.errorText = {TRANSLATABLE("TerminalCore",
                                         "序列为空\n格式: 快捷帧编号 1-12 与等待时间，"
                                         "如 1 200ms 2 200ms 3"),
                            {}};
        result.error = result.errorText.Chinese();
    }
    return result;
}

int FirstEmptySlot(const std::vector<SequenceStep>& steps, const std::vector<QuickSend>& sends) {
    for (const SequenceStep& step : steps) {
        if (step.frame == 0)
            continue;
        const auto slot = static_cast<std::size_t>(step.frame - 1);
        if (slot >= sends.size() || sends[slot].frame.text.empty())
            return step.frame;
    }
    return 0;
}

std::vector<SequenceStep> LoopedSteps(std::vector<SequenceStep> steps) {
    if (steps.empty() || steps.back().frame == 0)
        return steps;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->frame == 0) {
            const SequenceStep gap = *it;
            steps.push_back(gap);
            break;
        }
    }
    return steps;
}

std::string QuickSendSummary(const TypedFrame& frame, const TextTranslator& translate) {
    if (frame.text.empty())
        return {};
    std::string text = frame.text;
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    std::string out = (frame.hexMode ? "HEX " : "ASC ") + text;
    if (frame.checkEnabled) {
        if (frame.checks.CheckType != kCheckNone)
            out += " +" + Translated(translate, CheckCaption(true, frame.checks));
        if (!frame.checks.Final.empty())
            out += " +" + frame.checks.Final;
    }
    return out;
}

}  // namespace skelmar
