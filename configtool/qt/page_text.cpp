#include "page_text.h"

#include <QStringList>
#include <map>
#include <mutex>

#include "qt/ui_language.h"

TextContexts PageTextContexts(int resource) {
    // Kept for good: binders and message boxes hold the names, not copies.
    static std::mutex mutex;
    static std::map<int, std::string> names;
    std::lock_guard lock(mutex);
    const auto it = names.try_emplace(resource, "Page" + std::to_string(resource)).first;
    return {it->second.c_str(), "Pages"};
}

namespace {

// A line of a listing: whole; else as "name:value words", the name up to the colon looked up
// with its numbers as %1.. ("通道3,告警状态:"), each word of the value on its own
// ("温度超上限 电压超下限 ").
QString TranslateLine(const TextContexts& contexts, const QString& line) {
    const QString whole = TranslateCoreText(contexts, line.toStdString());
    const qsizetype colon = line.indexOf(':');
    if (whole != line || colon < 0)
        return whole;
    QString shown = TranslateCoreText(contexts, line.left(colon + 1).toStdString());
    QStringList words = line.mid(colon + 1).split(' ');
    for (QString& word : words)
        word = TranslateCoreText(contexts, word.toStdString());
    return shown + words.join(' ');
}

}  // namespace

QString TranslateLinesInContexts(const TextContexts& contexts, const std::string& text) {
    QString whole = TranslateCoreText(contexts, text);
    if (text.find('\n') == std::string::npos || whole != QString::fromStdString(text))
        return whole;
    QStringList lines = QString::fromStdString(text).split('\n');
    for (QString& line : lines) {
        const bool cr = line.endsWith('\r');
        if (cr)
            line.chop(1);
        line = TranslateLine(contexts, line) + (cr ? "\r" : "");
    }
    return lines.join('\n');
}
