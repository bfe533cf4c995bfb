/*
 * Turns the core's text into QString for display, looking words up in the contexts of a page's
 * resource.
 */
#include "page_words.h"

#include "page_text.h"
#include "qt/ui_language.h"

QString PageWord(int resource, const std::string& word) {
    return TranslateCoreText(PageTextContexts(resource), word);
}

QString SeriesHeading(int resource, const TrendSeries& series) {
    const QString label = PageWord(resource, series.label);
    return series.unit.empty() ? label : label + "(" + QString::fromStdString(series.unit) + ")";
}

QString TextAboutPage(const char* context, int resource, const std::string& text) {
    TextContexts contexts = PageTextContexts(resource);
    // The dialog's context goes ahead of the page's own, because contexts are tried in order.
    contexts.insert(contexts.begin(), context);
    return TranslateCoreText(contexts, text);
}
