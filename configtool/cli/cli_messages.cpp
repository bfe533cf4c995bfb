#include "cli_messages.h"

#include <string_view>
#include <vector>

#include "i18n/text_catalog.h"
#include "i18n/ts_file.h"

// cmake/EmbedFiles.cmake: translations/ravelto_en.ts and ravelto_pages_en.ts.
std::vector<std::string_view> EmbeddedTranslations();

namespace {

const i18n::TextCatalog& Catalog() {
    static const i18n::TextCatalog catalog = [] {
        i18n::TextCatalog c;
        for (const std::string_view file : EmbeddedTranslations())
            c.Add(i18n::ReadTsMessages(file));
        return c;
    }();
    return catalog;
}

}  // namespace

std::string EnglishMessage(const std::string& line) {
    static const std::vector<std::string> contexts = {"Cli",   "Link",  "MainDialog", "Setup",
                                                      "Trend", "Pages", "PageCatalog"};
    return Catalog().Translate(contexts, line);
}

EnglishLines::~EnglishLines() {
    if (!line_.empty())
        WriteLine(false);
}

EnglishLines::int_type EnglishLines::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) == '\n')
        WriteLine(true);
    else
        line_ += traits_type::to_char_type(c);
    return c;
}

int EnglishLines::sync() {
    target_.flush();
    return 0;
}

void EnglishLines::WriteLine(bool complete) {
    target_ << EnglishMessage(line_);
    if (complete)
        target_ << '\n';
    target_.flush();
    line_.clear();
}
