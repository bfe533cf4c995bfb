// ravelto-gallery: draws every device page of ravelto into a folder of PNGs with an index,
// reading each page from its simulated device where the simulator has one.
//
//   ravelto-gallery DIR      then open DIR/index.html

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "gallery.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || args[1].startsWith("-")) {
        std::fprintf(stderr, "usage: ravelto-gallery DIR\n");
        return 2;
    }
    const std::filesystem::path dir = args[1].toStdString();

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
