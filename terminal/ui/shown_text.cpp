#include "shown_text.h"

#include <QCoreApplication>
#include <QStringList>
#include <string>

#include "codec/codec_messages.h"
#include "qt/ui_language.h"

namespace skelmar {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ShownLine(std::string_view line) {
    // Leading and trailing spaces and line breaks stay as they are around the translation.
    std::size_t from = 0;
    std::size_t to = line.size();
    while (from < to && IsSpace(line[from]))
        ++from;
    while (to > from && IsSpace(line[to - 1]))
        --to;
    const std::string_view core = line.substr(from, to - from);
    const std::string_view prefix = messages::kTerminatorPrefix;
    QString shown;
    if (core.substr(0, prefix.size()) == prefix && core.size() > prefix.size()) {
        shown = TranslateCoreText(kCoreTextContext, std::string(prefix)) +
                ShownLine(core.substr(prefix.size()));
    } else {
        shown = TranslateCoreText(kCoreTextContext, std::string(core));
    }
    return FromUtf8(line.substr(0, from)) + shown + FromUtf8(line.substr(to));
}

}  // namespace

QString ShownCoreText(std::string_view text) {
    if (InstalledLanguage() == UiLanguage::Chinese)
        return FromUtf8(text);
    // Whole first: a message of several lines may be translated as one.
    const QString whole = FromUtf8(text);
    if (IsTranslated(kCoreTextContext, whole))
        return QCoreApplication::translate(kCoreTextContext, std::string(text).c_str());
    QStringList lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines << ShownLine(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines.join('\n');
}

QString ShownCoreText(const CoreText& text) {
    const std::string format(text.format);
    const QString shown = QCoreApplication::translate(kCoreTextContext, format.c_str());
    return shown.contains("%1") ? shown.arg(QString::fromStdString(text.part)) : shown;
}

TextTranslator CoreTranslator() {
    return [](std::string_view text) { return ShownCoreText(text).toStdString(); };
}

}  // namespace skelmar
