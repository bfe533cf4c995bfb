/*
 * Runs the buttons that save, load and clone the parameters of the visible device page and export
 * its register map. A timer polls which page is visible and enables the buttons to match. Saving
 * collects the page's selections and a path on the GUI thread, then posts a job that reads the
 * device, writes the file and reports back through OnGui. Loading and cloning first check the
 * chosen file against the page without a link, then hand it to a dialog that posts the device work
 * itself.
 */
#include "setup_buttons.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include "app/atomic_file.h"
#include "app/command_thread.h"
#include "app/main_dialog.h"
#include "app/page_walk.h"
#include "app/register_csv.h"
#include "app/setup_file.h"
#include "app/setup_transfer.h"
#include "page_words.h"
#include "pages/device_page.h"
#include "pages/register_map.h"
#include "qt/ui_language.h"
#include "setup_clone_dialog.h"
#include "setup_compare_dialog.h"
#include "setup_jobs.h"

namespace {

constexpr const char* kFileFilter = QT_TRANSLATE_NOOP("SetupButtons", "参数文件 (*.json)");

// Takes the last part of the page's path, from the first place in tab order that has one. A
// resource without such a place falls back to its number, so 131 would read "131". The list is
// built on the first call and kept.
std::string PageTitle(int resource) {
    static const std::vector<PagePlace> places = DevicePagesInTabOrder();
    for (const PagePlace& place : places) {
        if (place.resource == resource && !place.path.empty())
            return place.path.back();
    }
    return std::to_string(resource);
}

QString Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

SetupButtons::SetupButtons(CMainDlg& logic, CommandThread& commands, QWidget* parent)
    : QWidget(parent), logic_(logic), commands_(commands) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const auto button = [&](const QString& text, const QString& tip,
                            void (SetupButtons::*action)()) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, action);
        layout->addWidget(b);
        return b;
    };
    save_ = button(tr("保存参数…"), tr("从设备读取本页的全部参数，保存为文件"),
                   &SetupButtons::SaveSetup);
    load_ =
        button(tr("载入参数…"), tr("把参数文件与设备比较，写入不同的行"), &SetupButtons::LoadSetup);
    clone_ = button(tr("克隆到多台…"), tr("把参数文件依次写入总线上的多台设备"),
                    &SetupButtons::CloneSetup);
    registers_ =
        button(tr("寄存器表…"), tr("把本页的寄存器表（寄存器、类型、比例、读写）保存为 CSV"),
               &SetupButtons::SaveRegisterMap);
    auto* follow = new QTimer(this);
    // The visible page is polled, so a change of tab reaches the buttons after about 300 ms with
    // no signal from the tabs.
    connect(follow, &QTimer::timeout, this, &SetupButtons::FollowVisiblePage);
    follow->start(300);
}

CDevicePage* SetupButtons::VisiblePage() const {
    // The page shown was created as its tab came up; nothing is created here.
    return SelectedPage(logic_.Tabs(), logic_.Model(), kTabCategories, PageLookup::CreatedOnly);
}

int SetupButtons::VisibleResource() const {
    const CDevicePage* page = VisiblePage();
    return page ? page->Resource() : 0;
}

// Remembers the answer for each resource, because the timer asks about three times a second.
// Resource 0, meaning no page, is answered first and never enters the cache.
bool SetupButtons::HasRows(int resource) {
    if (resource == 0)
        return false;
    auto it = hasRows_.find(resource);
    if (it == hasRows_.end())
        it = hasRows_.emplace(resource, HasSetupRows(resource)).first;
    return it->second;
}

void SetupButtons::FollowVisiblePage() {
    const bool rows = HasRows(VisibleResource());
    for (QToolButton* b : {save_, load_, clone_})
        b->setEnabled(rows);
    // The register map needs only a page, so this button can be on while the other three are off.
    registers_->setEnabled(VisiblePage() != nullptr);
}

void SetupButtons::SaveRegisterMap() {
    CDevicePage* page = VisiblePage();
    if (!page)
        return;
    const int resource = page->Resource();
    const std::string title = TranslateCoreText("PageCatalog", PageTitle(resource)).toStdString();
    const QString name = tr("%1_寄存器表.csv").arg(QString::fromStdString(title).trimmed());
    const QString path = QFileDialog::getSaveFileName(
        this, tr("寄存器表"), QDir(Folder()).filePath(name), tr("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    // The rows are data of the page's kind, not of what it shows: read on the GUI thread.
    const std::string error =
        WriteFileAtomically(path.toStdString(), RegisterMapCsv(RegisterMapOf(page->Rows())));
    if (!error.empty())
        QMessageBox::warning(this, tr("寄存器表"), QString::fromStdString(error));
}

void SetupButtons::SaveSetup() {
    CDevicePage* page = VisiblePage();
    // The button state can be one tick old and this method is public, so the page is checked
    // again.
    if (!page || !HasRows(page->Resource()))
        return;
    const int resource = page->Resource();
    // The page's title as the window shows it: the file's words for a person follow the
    // window's language, what is read back (row labels, items) stays the page's own.
    const std::string title = TranslateCoreText("PageCatalog", PageTitle(resource)).toStdString();
    CLink* link = &logic_.Link();
    // The address in the proposed name is the text of the address field, while the one stored in
    // the file comes from the link when the job runs. The time goes down to the minute, so two
    // saves within one minute propose the same name.
    const QString name = tr("%1_地址%2_%3.json")
                             .arg(QString::fromStdString(title).trimmed())
                             .arg(QString::fromStdString(logic_.Model().Text(kEditLinkAddress)))
                             .arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmm"));
    const QString path = QFileDialog::getSaveFileName(
        this, tr("保存参数"), QDir(Folder()).filePath(name), tr(kFileFilter));
    if (path.isEmpty())
        return;

    // The range 0 to 0 shows a busy bar until the first progress report sets a total, and the null
    // cancel text leaves out the cancel button.
    auto* progress = new QProgressDialog(tr("正在读取参数…"), QString(), 0, 0, window());
    progress->setWindowTitle(tr("保存参数"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setMinimumDuration(0);
    progress->setWindowModality(Qt::WindowModal);
    progress->show();
    // A QPointer turns null when its widget is deleted, so the job can outlast the progress
    // dialog, which deletes itself on closing.
    QPointer<QProgressDialog> shown(progress);
    QPointer<SetupButtons> self(this);
    // Taken here on the GUI thread, so that the job gets a copy of the selections and does not
    // touch the page.
    const std::vector<SetupSelection> selections = SelectionsOf(*page);
    const std::string file = path.toStdString();
    commands_.Post([self, shown, link, resource, title, selections, file] {
        SetupSession session(resource, link);
        session.Select(selections);
        const SetupSave save =
            ReadSetup(session, {title, link->Address(), static_cast<int>(link->Port().BaudRate())},
                      [&](int done, int total, const std::string& what) {
                          const QString text = TextAboutPage("Setup", resource, what);
                          OnGui(shown, [=](QProgressDialog* p) {
                              p->setMaximum(total);
                              p->setValue(done);
                              p->setLabelText(tr("正在读取 %1").arg(text));
                          });
                      });
        // A read that gives no file keeps its own error and nothing is written. Otherwise the
        // outcome of writing the file decides, with empty meaning success.
        std::string error = save.error;
        if (save.file)
            error = SaveSetupFile(file, *save.file);
        const int rows = save.file ? static_cast<int>(save.file->rows.size()) : 0;
        OnGui(self, [shown, error, rows, file, resource](SetupButtons* b) {
            if (shown)
                shown->close();
            if (error.empty())
                QMessageBox::information(
                    b->window(), "Ravelto",
                    tr("已保存 %1 行参数：\n%2").arg(rows).arg(QString::fromStdString(file)));
            else
                QMessageBox::warning(
                    b->window(), "Ravelto",
                    tr("参数未保存：%1").arg(TextAboutPage("Setup", resource, error)));
        });
    });
}

// A cancelled file dialog returns false without a message. The caller's file is set only on
// success, its path as soon as the file dialog returns.
bool SetupButtons::ChooseFile(int resource, SetupFile& file, QString& path) {
    path = QFileDialog::getOpenFileName(this, tr("载入参数"), Folder(), tr(kFileFilter));
    if (path.isEmpty())
        return false;
    SetupFileParse parse = LoadSetupFile(path.toStdString());
    std::string error = parse.error;
    if (parse.file) {
        // The file is checked against the page before anything is sent: with no link the
        // page's own checks run and nothing can go out.
        SetupSession session(resource, nullptr);
        // Passing true takes the calibration rows into the check, whatever the user leaves out
        // later.
        error = PlanSetup(session, *parse.file, true).error;
    }
    if (!error.empty()) {
        QMessageBox::warning(window(), "Ravelto",
                             tr("无法载入参数文件：%1\n未发送任何数据。")
                                 .arg(TextAboutPage("Setup", resource, error)));
        return false;
    }
    // Needs parse.file to be set, so LoadSetupFile must give an error whenever it gives no file.
    file = std::move(*parse.file);
    return true;
}

void SetupButtons::LoadSetup() {
    // Read once, before the file dialog, so that the file is checked and compared for the same
    // page even if the tab changes meanwhile. HasRows is tested first, so a page without rows
    // opens no file dialog.
    const int resource = VisibleResource();
    SetupFile file;
    QString path;
    if (!HasRows(resource) || !ChooseFile(resource, file, path))
        return;
    auto* dialog =
        new SetupCompareDialog(logic_, commands_, resource, std::move(file), path, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->Compare();
}

void SetupButtons::CloneSetup() {
    const int resource = VisibleResource();
    SetupFile file;
    QString path;
    if (!HasRows(resource) || !ChooseFile(resource, file, path))
        return;
    // Nothing is sent yet: the clone begins when the user starts it in this dialog, after giving
    // addresses.
    auto* dialog =
        new SetupCloneDialog(logic_, commands_, resource, std::move(file), path, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
