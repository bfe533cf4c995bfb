#include "page_words.h"

#include "qt/ui_language.h"

namespace {

std::string OwnContext(int resource) {
    return std::string("Page").append(std::to_string(resource));
}

}  // namespace

QString PageWord(int resource, const std::string& word) {
    const std::string own = OwnContext(resource);
    return TranslateCoreText({own.c_str(), "Pages"}, word);
}

QString SeriesHeading(int resource, const TrendSeries& series) {
    const QString label = PageWord(resource, series.label);
    return series.unit.empty() ? label : label + "(" + QString::fromStdString(series.unit) + ")";
}

QString TextAboutPage(const char* context, int resource, const std::string& text) {
    const std::string own = OwnContext(resource);
    return TranslateCoreText({context, own.c_str(), "Pages"}, text);
}
