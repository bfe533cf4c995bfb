#include "page_text.h"

#include <QStringList>

#include "qt/ui_language.h"

QString TranslateInContexts(const TextContexts& contexts, const std::string& text) {
    const QString source = QString::fromStdString(text);
    if (InstalledLanguage() == UiLanguage::Chinese)
        return source;
    for (const char* context : contexts) {
        // A translation equal to its source reads the same whichever context gave it.
        QString shown = TranslateCoreText(context, text);
        if (shown != source)
            return shown;
    }
    return source;
}

QString TranslateLinesInContexts(const TextContexts& contexts, const std::string& text) {
    QString whole = TranslateInContexts(contexts, text);
    if (text.find('\n') == std::string::npos || whole != QString::fromStdString(text))
        return whole;
    QStringList lines = QString::fromStdString(text).split('\n');
    for (QString& line : lines) {
        const bool cr = line.endsWith('\r');
        if (cr)
            line.chop(1);
        line = TranslateInContexts(contexts, line.toStdString()) + (cr ? "\r" : "");
    }
    return lines.join('\n');
}
