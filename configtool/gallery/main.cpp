// ravelto-gallery: draws every device page of ravelto into a folder of PNGs with an index,
// reading each page from its simulated device where the simulator has one.
//
//   ravelto-gallery DIR      then open DIR/index.html

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "gallery.h"

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform notes for every window shown that it does not pass on size hints;
// a hundred such lines would hide what matters.
void WithoutOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains("propagateSizeHints"))
        return;
    g_defaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: ravelto-gallery DIR\n");
        return 2;
    }
    // The pages are drawn offscreen; a display is neither needed nor used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(WithoutOffscreenNotes);
    QApplication app(argc, argv);
    const std::filesystem::path dir = argv[1];

    const auto start = std::chrono::steady_clock::now();
    auto gallery = MakeGallery(dir, GalleryEntries());
    if (!gallery) {
        std::fprintf(stderr, "ravelto-gallery: %s\n", gallery.reason().c_str());
        return 1;
    }
    std::size_t built = 0;
    std::size_t withDevice = 0;
    std::size_t failed = 0;
    for (const PageShot& shot : gallery.value()) {
        const GalleryRecord& r = shot.record;
        built += r.entry.built ? 1 : 0;
        withDevice += r.device.empty() ? 0 : 1;
        if (!r.error.empty()) {
            ++failed;
            std::fprintf(stderr, "%d %s: %s\n", r.entry.resource, r.entry.PathText().c_str(),
                         r.error.c_str());
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::printf("%zu pages (%zu built, %zu read from a simulated device) in %lld ms: %s\n",
                gallery.value().size(), built, withDevice, static_cast<long long>(ms),
                (dir / "index.html").string().c_str());
    return failed == 0 ? 0 : 1;
}
