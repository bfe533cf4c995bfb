#include "gallery.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

#include "gallery_device.h"
#include "page_text.h"
#include "page_texts.h"
#include "page_view.h"
#include "pages/generic_page.h"
#include "pages/page_catalog.h"
#include "profile.h"
#include "qt/ui_language.h"
#include "text_fit.h"

namespace {

constexpr int kMinWidth = 640;
constexpr int kMargin = 8;

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The buttons that read from the device, in layout order: those labelled so ("查询", "读取",
// "开始读取" and the like) and those the page's rows read with whatever their label says
// (the visibility meter's coefficient B is read by "校准").
std::vector<int> ReadButtons(const CDevicePage& page) {
    std::set<int> rowReads;
    if (const auto* generic = dynamic_cast<const CGenericPage*>(&page)) {
        for (const RowDesc& row : generic->Description().rows)
            rowReads.insert(row.readButton);
        for (const ReadGroupDesc& group : generic->Description().readGroups)
            rowReads.insert(group.button);
        rowReads.erase(0);
    }
    std::vector<int> ids;
    for (const LayoutLine& line : page.Layout().lines) {
        for (const ControlDesc& c : line) {
            if (c.kind == ControlKind::Button && c.id != 0 &&
                (StartsWith(c.text, "查询") || c.text.find("读") != std::string::npos ||
                 rowReads.count(c.id) != 0))
                ids.push_back(c.id);
        }
    }
    return ids;
}

// Every field of the page as it stands, with the label that leads its line.
std::vector<FieldValue> FieldValues(CDevicePage& page) {
    std::vector<FieldValue> values;
    FormModel& model = page.Model();
    for (const LayoutLine& line : page.Layout().lines) {
        std::string label;
        if (!line.empty() && line.front().kind == ControlKind::Label)
            label = line.front().text;
        for (const ControlDesc& c : line) {
            if (c.id == 0)
                continue;
            if (c.kind == ControlKind::Edit || c.kind == ControlKind::Output)
                values.push_back({c.id, label, model.Text(c.id)});
            else if (c.kind == ControlKind::Combo)
                values.push_back(
                    {c.id, label, model.Selection(c.id) >= 0 ? model.SelectedText(c.id) : ""});
        }
    }
    return values;
}

// Draws what the model changes queued for the GUI thread.
void DrawPendingChanges() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Clicks the read buttons a user could click, as a user would: through the widgets, so that
// the clicks go the way of the view to the command thread.
void ClickReadButtons(QWidget& view, const std::vector<int>& ids) {
    for (int id : ids) {
        auto* button = view.findChild<QAbstractButton*>(QString::number(id));
        if (button && button->isEnabled() && button->isVisibleTo(&view))
            button->click();
    }
}

// The whole page without scroll bars.
void FitToContents(QWidget& view) {
    QSize size = view.sizeHint();
    if (auto* scroll = view.findChild<QScrollArea*>(); scroll && scroll->widget())
        size = scroll->widget()->sizeHint();
    view.resize(std::max(size.width(), kMinWidth) + kMargin, size.height() + kMargin);
    DrawPendingChanges();
}

}  // namespace

PageShot ShootPage(const GalleryEntry& entry, const std::filesystem::path& dir,
                   CommandThread& commands) {
    PageShot shot;
    shot.record.entry = entry;
    shot.page = PageCatalog::Instance().Create(entry.resource);
    MessageRecorder messages;
    messages.Attach(shot.page->Model());
    shot.page->OnInit();

    std::optional<GalleryDevice> device;
    if (const sim::Profile* profile = sim::FindProfileForPage(entry.resource)) {
        device.emplace();
        if (serial::Status s = device->Start(profile->name); s) {
            shot.record.device = profile->name;
            shot.page->AttachLink(&device->Link());
        } else {
            shot.record.error = s.reason();
        }
    }

    {
        PageView view(*shot.page, commands, nullptr);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        DrawPendingChanges();
        if (!shot.record.device.empty()) {
            CDevicePage* page = shot.page.get();
            commands.Post([page] { page->Perform(0); });
            ClickReadButtons(view, ReadButtons(*page));
            commands.WaitIdle();
        }
        FitToContents(view);
        // English must fit every choice; the Chinese layouts stay as they were drawn, where a
        // choice the page does not start with may be wider than its box.
        const bool english = InstalledLanguage() == UiLanguage::English;
        shot.record.cutTexts =
            CutTexts(view, english ? DropDownItems::Every : DropDownItems::Chosen);
        if (english)
            shot.record.untranslated = ChineseTexts(view);
        const QPixmap image = view.grab();
        const std::filesystem::path file = dir / entry.ImageName();
        if (image.save(QString::fromStdString(file.string()), "PNG"))
            shot.record.image = entry.ImageName();
        else if (shot.record.error.empty())
            shot.record.error = "cannot write " + file.string();
    }
    shot.record.values = FieldValues(*shot.page);
    // The page goes on without a sink and without a link; the view and the device are gone.
    shot.page->AttachLink(nullptr);
    shot.page->Model().SetMessageSink(nullptr);
    shot.page->Model().SetChangeListener(nullptr);
    // The messages as a message box shows them (message_box.h), in the language installed.
    const TextContexts contexts = PageTextContexts(entry.resource);
    for (const FormMessage& m : messages.Messages()) {
        const std::string text = TranslateLinesInContexts(contexts, m.text).toStdString();
        if (InstalledLanguage() == UiLanguage::English && NeedsTranslation(text))
            shot.record.untranslated.push_back(text);
        const std::string caption = TranslateCoreText(contexts, m.caption).toStdString();
        shot.record.messages.push_back(caption.empty() ? text : caption + ": " + text);
    }
    return shot;
}

serial::Result<std::vector<PageShot>> MakeGallery(const std::filesystem::path& dir,
                                                  const std::vector<GalleryEntry>& entries) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        return serial::Status::Fail("cannot create " + dir.string() + ": " + error.message());

    CommandThread commands;
    std::vector<PageShot> shots;
    std::vector<GalleryRecord> records;
    for (const GalleryEntry& entry : entries) {
        shots.push_back(ShootPage(entry, dir, commands));
        records.push_back(shots.back().record);
    }
    commands.Stop();
    if (serial::Status s = WriteIndex(dir, records); !s)
        return s;
    return shots;
}
