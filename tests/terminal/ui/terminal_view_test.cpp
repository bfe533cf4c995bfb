#include "ui/terminal_view.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <cmath>

#include "qt_app.h"
#include "ui/show_data.h"

namespace skelmar {
namespace {

// Which of the two colours of the test a pixel carries, antialiased edges included.
enum class Ink { None, Plain, Escape };
Ink InkOf(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r - g > 60 && b - g > 60)
        return Ink::Escape;  // fuchsia
    if (b - r > 60 && b - g > 60)
        return Ink::Plain;  // blue
    return Ink::None;
}

class TerminalViewTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::EnsureApp(); }
};

// Rows of mixed colour runs must put every character in its own cell: a glyph drawn over its
// neighbour turns "AAAA\SOH" into "AAAASOH", and a row drawn wider than its cells hides its end.
TEST_F(TerminalViewTest, EveryCharacterStaysInItsCellAndFullRowsFitTheView) {
    for (const bool hex : {false, true}) {
        SCOPED_TRACE(hex ? "HEX display" : "ASC display");
        TerminalView view;
        // A size at which the fixed-pitch font's advance is not a whole number of pixels, as
        // on a screen whose resolution is not 96 dpi.
        QFont font = view.font();
        font.setPixelSize(12);
        font.setHintingPreference(QFont::PreferNoHinting);
        view.setFont(font);
        const qreal advance = QFontMetricsF(view.font()).horizontalAdvance('0');
        ASSERT_NE(advance, std::round(advance));
        view.resize(523, 120);  // an odd width, so that the cells do not fill it exactly
        view.show();
        DisplayDocument& d = view.Document();
        const int columns = d.Columns();
        ASSERT_GT(columns, 20);
        std::vector<std::uint8_t> bytes;
        if (hex) {
            bytes.assign(static_cast<std::size_t>(columns), 0x0A);  // rows of one long run
        } else {
            // A long run of plain characters ending where an escape's backslash fills the
            // last cell of the row.
            bytes.assign(static_cast<std::size_t>(columns - 1), 'A');
            bytes.push_back(0x01);
            bytes.insert(bytes.end(), static_cast<std::size_t>(2 * columns), 'A');
        }
        ShowData(d, bytes, hex, false, false);
        view.DocumentChanged();
        view.CaretToStart();
        const QImage image = view.viewport()->grab().toImage();
        ASSERT_GT(d.RowCount(), 1);

        for (std::int64_t r = 0; r < 2; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const DisplayDocument::Row row = d.RowAt(r);
            const DisplayDocument::Line& line = d.LineAt(row.line);
            // Full but for a token that did not fit whole (at most four cells).
            const int used = static_cast<int>(row.end - row.begin);
            ASSERT_LE(used, columns);
            ASSERT_GE(used, columns - 3) << "a full row";
            std::vector<Ink> cells;  // the colour of every cell of the row
            for (std::size_t pos = row.begin; pos < row.end; ++pos) {
                auto run = line.runs.begin();
                while (run + 1 != line.runs.end() && (run + 1)->start() <= pos)
                    ++run;
                cells.push_back(run->colour() == DisplayColour::Received ? Ink::Plain
                                                                         : Ink::Escape);
            }
            const QRect first = view.CellRect(r, 0);
            const QRect last = view.CellRect(r, used - 1);
            EXPECT_LE(last.right(), view.viewport()->width() - 1) << "the last cell is in view";
            int misplaced = 0;
            int pastTheLastCell = 0;
            for (int y = first.top(); y <= first.bottom(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const Ink ink = InkOf(image.pixel(x, y));
                    if (ink == Ink::None)
                        continue;
                    if (x > last.right() + 1)
                        ++pastTheLastCell;
                    // Antialiasing may touch the neighbouring cell by a pixel.
                    bool fits = false;
                    for (int dx : {0, -1, 1}) {
                        const int cell = (x + dx - first.left()) / first.width();
                        fits = fits || (x + dx >= first.left() && cell < used &&
                                        cells[static_cast<std::size_t>(cell)] == ink);
                    }
                    misplaced += fits ? 0 : 1;
                }
            }
            EXPECT_EQ(misplaced, 0) << "pixels of a character drawn in the cell of another";
            EXPECT_EQ(pastTheLastCell, 0) << "characters drawn beyond the last cell";
        }
    }
}

TEST_F(TerminalViewTest, FollowsTheEndOnlyWhileTheEndIsInView) {
    TerminalView view;
    view.resize(300, 120);
    view.show();
    QScrollBar* bar = view.verticalScrollBar();
    const auto addLines = [&](int n) {
        for (int i = 0; i < n; ++i)
            view.Document().Append("line\r\n", DisplayColour::Received);
        view.DocumentChanged();
    };
    addLines(100);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_GT(bar->maximum(), 50);

    bar->setValue(10);  // the user scrolls up to read
    addLines(20);
    EXPECT_EQ(bar->value(), 10);

    bar->setValue(bar->maximum());  // and back to the end
    addLines(20);
    EXPECT_EQ(bar->value(), bar->maximum());
}

}  // namespace
}  // namespace skelmar
