#pragma once

#include <QAbstractFileIconProvider>
#include <QString>

class QWidget;

namespace skelmar {

// Icons and type names from the file's kind alone. The usual provider guesses a file's type
// from its contents, and reading a file such as /proc/kmsg or a named pipe never ends: the
// dialog, and the window with it, would hang.
class PlainFileIconProvider : public QAbstractFileIconProvider {
  public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// Asks for the name of a file to save (title, filter, default suffix; "Skelmar.<suffix>" is
// offered), asking before an existing file is replaced. Empty when the user cancels.
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                       const QString& suffix);

// Asks for an existing file to open (title, filter). Empty when the user cancels.
QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter);

}  // namespace skelmar
