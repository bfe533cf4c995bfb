#include "save_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

namespace skelmar {

QIcon PlainFileIconProvider::icon(IconType type) const {
    const QStyle* style = QApplication::style();
    switch (type) {
        case Folder:
            return style->standardIcon(QStyle::SP_DirIcon);
        case Drive:
            return style->standardIcon(QStyle::SP_DriveHDIcon);
        case Computer:
            return style->standardIcon(QStyle::SP_ComputerIcon);
        default:
            return style->standardIcon(QStyle::SP_FileIcon);
    }
}

QIcon PlainFileIconProvider::icon(const QFileInfo& info) const {
    return icon(info.isDir() ? Folder : File);
}

QString PlainFileIconProvider::type(const QFileInfo& info) const {
    if (info.isDir())
        return QCoreApplication::translate("skelmar::SaveDialog", "文件夹");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QCoreApplication::translate("skelmar::SaveDialog", "文件")
                            : QCoreApplication::translate("skelmar::SaveDialog", "%1 文件")
                                  .arg(suffix.toUpper());
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                       const QString& suffix) {
    static PlainFileIconProvider provider;
    QFileDialog dialog(parent, title);
    dialog.setIconProvider(&provider);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile("Skelmar." + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter) {
    static PlainFileIconProvider provider;
    QFileDialog dialog(parent, title);
    dialog.setIconProvider(&provider);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace skelmar
