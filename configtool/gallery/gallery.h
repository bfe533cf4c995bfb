#pragma once

// The page gallery: every device page drawn offscreen through the real PageView into a PNG.
// A page with a simulated device made for it is first read from that device (its refresh
// and each of its read buttons, through the real exchange); the others are drawn as they
// stand after their creation steps.

#include <filesystem>
#include <memory>
#include <vector>

#include "app/command_thread.h"
#include "gallery_index.h"
#include "pages/device_page.h"

struct PageShot {
    GalleryRecord record;
    std::unique_ptr<CDevicePage> page;  // as it was drawn
};

// Draws one page into `dir`/<id>.png. Needs a QApplication; runs the page's handlers on
// `commands`.
PageShot ShootPage(const GalleryEntry& entry, const std::filesystem::path& dir,
                   CommandThread& commands);

// Draws `entries` into `dir` (created when missing) and writes index.tsv and index.html.
// A page that could not be read or saved is still listed, with its error.
serial::Result<std::vector<PageShot>> MakeGallery(const std::filesystem::path& dir,
                                                  const std::vector<GalleryEntry>& entries);
