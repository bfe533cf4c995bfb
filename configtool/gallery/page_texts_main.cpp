// ravelto_page_texts [PAGES_DIR...]: lists every text a device page can show, one line each:
// context, text, page (0: any), what shows it. The string literals of PAGES_DIR are added.
// scripts/update-page-texts merges the list into translations/ravelto_pages_en.ts.

#include <iostream>

#include "page_texts.h"

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<PageText> texts = CatalogueTexts();
    for (int i = 1; i < argc; ++i) {
        std::vector<PageText> more = SourceTexts(argv[i]);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    for (const PageText& t : texts)
        std::cout << t.context << '\t' << Escaped(t.text) << '\t' << t.resource << '\t' << t.where
                  << '\n';
    return 0;
}
