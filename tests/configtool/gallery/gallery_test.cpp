// The page gallery, offscreen: the walk of the category tree, and a few pages drawn into a
// temporary folder, one read from its simulated device, one gas detector, one placeholder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "app/category_tree.h"
#include "gallery.h"
#include "pages/gas_member.h"
#include "profile.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const GalleryEntry* FindEntry(const std::vector<GalleryEntry>& entries, int resource) {
    for (const GalleryEntry& e : entries) {
        if (e.resource == resource)
            return &e;
    }
    return nullptr;
}

// Every page once, under its full path of tab titles, nested categories included; and every
// page built for the gas and environment families has a simulated device to read from.
TEST(Gallery, ListsEveryPageOnceUnderItsPath) {
    const std::vector<GalleryEntry> entries = GalleryEntries();
    std::set<int> seen;
    for (const GalleryEntry& e : entries) {
        SCOPED_TRACE(e.resource);
        EXPECT_TRUE(seen.insert(e.resource).second) << "listed twice";
        EXPECT_EQ(FindCategory(e.resource), nullptr) << "a category is not a page";
    }

    struct PathCase {
        int resource;
        const char* path;
    };
    const PathCase cases[] = {
        {131, "温湿度类/单温度"},
        {145, "气体类/ CO2 "},
        {220, "气象传感器/温振/单轴温振"},  // a category inside a category
        {255, "气象传感器/多普勒流速仪/基础参数"},
        {193, "电子水尺"},  // a main tab that is a page itself
        {186, "油烟系类/485油烟"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.resource);
        const GalleryEntry* e = FindEntry(entries, c.resource);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->PathText(), c.path);
    }

    std::vector<int> served = {131, 132, 189, 205, 137, 134, 136, 141, 142, 139, 140, 249, 248};
    for (const GasMember& m : GasMembers())
        served.push_back(m.resource);
    for (int resource : served) {
        SCOPED_TRACE(resource);
        const GalleryEntry* e = FindEntry(entries, resource);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->built);
        EXPECT_NE(sim::FindProfileForPage(resource), nullptr);
    }
}

class GalleryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(QApplication::instance(), nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("ravelto-gallery-test-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

// A picture with something on it: the size of a page and more than a handful of colours.
void ExpectDrawnPage(const std::filesystem::path& file) {
    QImage image(QString::fromStdString(file.string()));
    ASSERT_FALSE(image.isNull()) << file;
    EXPECT_GE(image.width(), 640);
    EXPECT_GE(image.height(), 40);
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 10u) << file;
}

TEST_F(GalleryFolder, DrawsPagesWithTheValuesTheirDeviceHolds) {
    const std::vector<GalleryEntry> all = GalleryEntries();
    // A page no family builds and no device serves: every real page will be built one day.
    const GalleryEntry unbuilt{9999, {"测试", "未做的页"}, false};
    const auto placeholder = &unbuilt;
    const std::vector<GalleryEntry> entries = {*FindEntry(all, 189), *FindEntry(all, 146),
                                               *placeholder};

    auto gallery = MakeGallery(dir_, entries);
    ASSERT_TRUE(gallery) << gallery.reason();
    std::vector<PageShot>& shots = gallery.value();
    ASSERT_EQ(shots.size(), 3u);

    const std::string p = std::to_string(placeholder->resource);
    EXPECT_EQ(ReadAll(dir_ / "index.tsv"),
              "189\t温湿度类/温湿度看板\t温湿度看板\tbuilt\t189.png\n"
              "146\t气体类/ CO \t CO \tbuilt\t146.png\n" +
                  p + '\t' + placeholder->PathText() + '\t' + placeholder->Title() +
                  "\tplaceholder\t" + p + ".png\n");
    const std::string html = ReadAll(dir_ / "index.html");
    for (const char* image : {"189.png", "146.png"})
        EXPECT_NE(html.find(std::string("<img src=\"") + image + "\""), std::string::npos);
    for (const PageShot& shot : shots) {
        SCOPED_TRACE(shot.record.entry.resource);
        EXPECT_EQ(shot.record.error, "");
        if (shot.record.entry.built)
            ExpectDrawnPage(dir_ / shot.record.entry.ImageName());
        else
            EXPECT_TRUE(std::filesystem::exists(dir_ / shot.record.entry.ImageName()));
    }

    // The display board holds what its device measures (23.5 ℃, read by the refresh) and its
    // upper temperature limit (35.0 ℃, read only by its button); the CO detector its
    // temperature, humidity and gas. Only the buttons a user could click were clicked: the
    // device answered every one without a complaint.
    EXPECT_EQ(shots[0].record.device, "th-display");
    EXPECT_EQ(shots[0].page->Model().Text(1407), "23.5");
    EXPECT_EQ(shots[0].page->Model().Text(1408), "35.0");
    EXPECT_EQ(shots[0].record.messages, std::vector<std::string>{});
    EXPECT_EQ(shots[1].record.device, "gas-th");
    EXPECT_EQ(shots[1].page->Model().Text(1068), "23.5");
    EXPECT_EQ(shots[1].page->Model().Text(1054), "55.2");
    EXPECT_EQ(shots[1].page->Model().Text(1055), "12");
    EXPECT_EQ(shots[1].record.messages, std::vector<std::string>{});
    EXPECT_EQ(shots[2].record.device, "");

    // values.tsv holds every field as drawn, after the reads: page, control, label, text.
    const std::string values = ReadAll(dir_ / "values.tsv");
    EXPECT_NE(values.find("189\t1407\t"), std::string::npos) << values;
    EXPECT_NE(values.find("\t23.5\n"), std::string::npos) << values;
    EXPECT_NE(values.find("146\t1055\t"), std::string::npos) << values;
    std::size_t lines189 = 0;
    for (const FieldValue& v : shots[0].record.values)
        lines189 += v.text.empty() ? 0 : 1;
    EXPECT_GE(lines189, 2u);
}

// A button a row reads with reads, whatever its label: the visibility meter's coefficient B
// ("校准") shows its value in the gallery as every other field that can.
TEST_F(GalleryFolder, EveryFieldThatCanShowAValueShowsOne) {
    const std::vector<GalleryEntry> all = GalleryEntries();
    auto gallery = MakeGallery(dir_, {*FindEntry(all, 239), *FindEntry(all, 264)});
    ASSERT_TRUE(gallery) << gallery.reason();
    const std::vector<PageShot>& shots = gallery.value();
    ASSERT_FALSE(shots[0].record.device.empty());
    EXPECT_NE(shots[0].page->Model().Text(1877), "") << "coefficient B";
    ASSERT_FALSE(shots[1].record.device.empty());
    EXPECT_NE(shots[1].page->Model().Text(2160), "") << "the cell listing";
}

TEST_F(GalleryFolder, ReportsAFolderThatCannotBeMade) {
    std::ofstream(dir_.string()) << "a file where the folder should be";
    auto gallery = MakeGallery(dir_ / "sub", {});
    EXPECT_FALSE(gallery);
    std::filesystem::remove(dir_);
}

}  // namespace

int main(int argc, char** argv) {
    // Also when CTest lists the tests, without the environment it gives the test runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
