// The device pages in English: every text a page can show has a finished translation, every
// page drawn from its simulated device reads English with nothing cut, and a page switched to
// English shows English on its controls and in its message boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include "dialog_units.h"
#include "gallery.h"
#include "message_box.h"
#include "page_text.h"
#include "page_texts.h"
#include "page_view.h"
#include "pages/page_catalog.h"
#include "qt/ui_language.h"
#include "text_fit.h"

namespace {

void UseEnglish() {
    ASSERT_NE(QApplication::instance(), nullptr);
    if (InstalledLanguage() != UiLanguage::English) {
        ASSERT_TRUE(InstallUiLanguage(*QApplication::instance(), UiLanguage::English));
    }
}

std::vector<QString> Texts(const QWidget& view, auto kind) {
    std::vector<QString> texts;
    for (const auto* widget : view.findChildren<decltype(kind)>())
        texts.push_back(widget->text());
    return texts;
}

bool Has(const std::vector<QString>& texts, const char* text) {
    return std::find(texts.begin(), texts.end(), QString::fromUtf8(text)) != texts.end();
}

// The temperature page: its labels, buttons and box, and the message its read gives without a
// port, first in Chinese as the program starts, then in English.
TEST(PagesInEnglish, APageSwitchedToEnglishShowsEnglishOnItsControlsAndInItsMessages) {
    ASSERT_NE(QApplication::instance(), nullptr);
    CommandThread commands;
    QWidget window;
    MessageBoxSink sink(&window);
    QStringList boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text() + " / " + box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(10);
    // Clicks "查询" without a port and waits for the message box it raises.
    const auto readWithoutPort = [&](PageView& view) {
        boxes.clear();
        view.findChild<QPushButton*>("1010")->click();
        while (!commands.WaitIdleFor(std::chrono::milliseconds(10)))
            QApplication::processEvents();
    };

    const bool startedChinese = InstalledLanguage() == UiLanguage::Chinese;
    if (startedChinese) {
        std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(131);
        sink.Attach(page->Model());
        page->OnInit();
        PageView view(*page, commands, &window);
        EXPECT_TRUE(Has(Texts(view, (QLabel*)nullptr), "温度"));
        EXPECT_TRUE(Has(Texts(view, (QPushButton*)nullptr), "查询"));
        readWithoutPort(view);
        EXPECT_EQ(boxes, QStringList{"串口未打开 / 确定"});
    }

    UseEnglish();
    std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(131);
    sink.Attach(page->Model());
    page->OnInit();
    PageView view(*page, commands, &window);
    EXPECT_TRUE(Has(Texts(view, (QLabel*)nullptr), "Temperature"));
    EXPECT_TRUE(Has(Texts(view, (QPushButton*)nullptr), "Read"));
    EXPECT_TRUE(Has(Texts(view, (QCheckBox*)nullptr), "Live"));
    readWithoutPort(view);
    EXPECT_EQ(boxes, QStringList{"Port not open / OK"});
    EXPECT_EQ(page->Model().Text(1009), "") << "the model is untouched";
    commands.Stop();
}

#ifdef RAVELTO_SOURCE_DIR
const std::filesystem::path kSource = RAVELTO_SOURCE_DIR;

// The file a person edits: every message has a translation, none left unfinished.
TEST(PagesInEnglish, EveryMessageOfTheTranslationIsFinished) {
    QFile file(QString::fromStdString((kSource / "translations/ravelto_pages_en.ts").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            ++messages;
            const QString type = xml.attributes().value("type").toString();
            const QString translation = xml.readElementText();
            EXPECT_TRUE(type.isEmpty() && !translation.trimmed().isEmpty())
                << "unfinished: " << source.toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 0);
}

// Every text the catalogue and the pages' code can show reads English under the contexts its
// page shows it in: whole, with its numbers, or as a listing's line.
TEST(PagesInEnglish, EveryTextAPageCanShowIsTranslated) {
    UseEnglish();
    std::vector<PageText> texts = CatalogueTexts();
    for (const char* dir : {"configtool/pages", "configtool/modbus"}) {
        std::vector<PageText> more = SourceTexts(kSource / dir);
        EXPECT_FALSE(more.empty()) << dir;
        texts.insert(texts.end(), more.begin(), more.end());
    }
    for (const PageText& t : texts) {
        const TextContexts contexts =
            t.context == "PageCatalog" ? TextContexts{"PageCatalog"} : PageTextContexts(t.resource);
        const std::string shown = TranslateLinesInContexts(contexts, t.text).toStdString();
        EXPECT_FALSE(NeedsTranslation(shown))
            << "page " << t.resource << " (" << t.where << "): " << t.text << " → " << shown;
    }
}
#endif

// Every page as the gallery draws it, read from its simulated device: no text left in
// Chinese, in its controls or its messages, nothing cut, and the index titled in English.
TEST(PagesInEnglish, EveryPageReadFromItsDeviceIsEnglishAndUncut) {
    UseEnglish();
    QTemporaryDir dir;
    std::vector<GalleryEntry> entries = GalleryEntries();
    for (GalleryEntry& entry : entries) {
        for (std::string& title : entry.path)
            title = TranslateCoreText("PageCatalog", title).toStdString();
    }
    auto gallery = MakeGallery(dir.path().toStdString(), entries);
    ASSERT_TRUE(gallery) << gallery.reason();
    ASSERT_EQ(gallery.value().size(), entries.size());
    for (const PageShot& shot : gallery.value()) {
        const GalleryRecord& r = shot.record;
        EXPECT_EQ(r.error, "") << r.entry.resource;
        for (const std::string& text : r.untranslated)
            ADD_FAILURE() << "page " << r.entry.resource << " untranslated: " << text;
        for (const std::string& text : r.cutTexts)
            ADD_FAILURE() << "page " << r.entry.resource << " cut: " << text;
        EXPECT_FALSE(NeedsTranslation(r.entry.PathText())) << r.entry.PathText();
    }
}

// What a page shows for each choice of its drop-downs (another sensor type shows other rows,
// other units): English, and nothing cut, in the window's font (the gallery draws in the
// application's). The choices are made as a user would, without a device; what the page then
// reports is taken up by a recorder.
TEST(PagesInEnglish, EveryChoiceOfEveryPageShowsEnglishUncut) {
    UseEnglish();
    CommandThread commands;
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setFont(DialogFont());
    window.resize(2000, 3000);
    window.show();
    for (const GalleryEntry& entry : GalleryEntries()) {
        std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(entry.resource);
        MessageRecorder messages;
        messages.Attach(page->Model());
        page->OnInit();
        PageView view(*page, commands, &window);
        view.resize(2000, 3000);
        view.show();
        for (const LayoutLine& line : page->Layout().lines) {
            for (const ControlDesc& c : line) {
                if (c.kind != ControlKind::Combo)
                    continue;
                const std::vector<std::string> items = page->Model().Items(c.id);
                for (std::size_t i = 0; i < items.size(); ++i) {
                    page->Model().SetSelection(c.id, static_cast<int>(i));
                    page->Model().SetText(c.id, items[i]);
                    page->OnSelectionChanged(c.id);
                    QApplication::processEvents();
                    for (const std::string& text : ChineseTexts(view))
                        ADD_FAILURE() << "page " << entry.resource << " with " << items[i]
                                      << " untranslated: " << text;
                    for (const std::string& text : CutTexts(view, DropDownItems::Every))
                        ADD_FAILURE() << "page " << entry.resource << " with " << items[i]
                                      << " cut: " << text;
                }
            }
        }
        page->Model().SetMessageSink(nullptr);
        page->Model().SetChangeListener(nullptr);
    }
    commands.Stop();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
