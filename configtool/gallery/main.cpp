// ravelto-gallery: draws every device page of ravelto into a folder of PNGs with an index,
// reading each page from its simulated device where the simulator has one.
//
//   ravelto-gallery [--lang zh|en] DIR      then open DIR/index.html
//
// The pages are drawn in Chinese unless --lang en asks for English; either way a text cut by
// its box, and in English a text left in Chinese, is reported and fails the run.

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "gallery.h"
#include "qt/ui_language.h"

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform notes for every window shown that it does not pass on size hints;
// a hundred such lines would hide what matters.
void WithoutOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains("propagateSizeHints"))
        return;
    g_defaultHandler(type, context, text);
}

struct Arguments {
    UiLanguage language = UiLanguage::Chinese;
    std::filesystem::path dir;
};

std::optional<Arguments> Parse(int argc, char* argv[]) {
    Arguments arguments;
    int i = 1;
    if (argc == 4 && std::string(argv[1]) == "--lang") {
        const std::string lang = argv[2];
        if (lang != "zh" && lang != "en")
            return std::nullopt;
        arguments.language = lang == "en" ? UiLanguage::English : UiLanguage::Chinese;
        i = 3;
    }
    if (i != argc - 1 || argv[i][0] == '-')
        return std::nullopt;
    arguments.dir = argv[i];
    return arguments;
}

// The titles of the tabs that lead to a page, in the language installed.
std::vector<GalleryEntry> ShownEntries() {
    std::vector<GalleryEntry> entries = GalleryEntries();
    for (GalleryEntry& entry : entries) {
        for (std::string& title : entry.path)
            title = TranslateCoreText("PageCatalog", title).toStdString();
    }
    return entries;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::optional<Arguments> arguments = Parse(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "usage: ravelto-gallery [--lang zh|en] DIR\n");
        return 2;
    }
    // The pages are drawn offscreen; a display is neither needed nor used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(WithoutOffscreenNotes);
    QApplication app(argc, argv);
    if (!InstallUiLanguage(app, arguments->language)) {
        std::fprintf(stderr, "ravelto-gallery: this build has no English texts\n");
        return 1;
    }
    const std::filesystem::path& dir = arguments->dir;

    const auto start = std::chrono::steady_clock::now();
    auto gallery = MakeGallery(dir, ShownEntries());
    if (!gallery) {
        std::fprintf(stderr, "ravelto-gallery: %s\n", gallery.reason().c_str());
        return 1;
    }
    std::size_t built = 0;
    std::size_t withDevice = 0;
    std::size_t failed = 0;
    std::size_t cut = 0;
    std::size_t untranslated = 0;
    for (const PageShot& shot : gallery.value()) {
        const GalleryRecord& r = shot.record;
        built += r.entry.built ? 1 : 0;
        withDevice += r.device.empty() ? 0 : 1;
        if (!r.error.empty()) {
            ++failed;
            std::fprintf(stderr, "%d %s: %s\n", r.entry.resource, r.entry.PathText().c_str(),
                         r.error.c_str());
        }
        for (const std::string& text : r.cutTexts)
            std::fprintf(stderr, "%d %s: cut: %s\n", r.entry.resource, r.entry.PathText().c_str(),
                         text.c_str());
        for (const std::string& text : r.untranslated)
            std::fprintf(stderr, "%d %s: untranslated: %s\n", r.entry.resource,
                         r.entry.PathText().c_str(), text.c_str());
        cut += r.cutTexts.size();
        untranslated += r.untranslated.size();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::printf("%zu pages (%zu built, %zu read from a simulated device) in %lld ms: %s\n",
                gallery.value().size(), built, withDevice, static_cast<long long>(ms),
                (dir / "index.html").string().c_str());
    std::printf("%zu cut texts, %zu untranslated texts\n", cut, untranslated);
    return failed == 0 && cut == 0 && untranslated == 0 ? 0 : 1;
}
