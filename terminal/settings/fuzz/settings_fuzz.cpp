// libFuzzer target for the settings load: any INI text, however damaged, goes through the
// store into the settings record; saving that record and loading it again must give the same
// record, so that nothing a damaged file holds survives a save in a changed form.
//
// Input: the text of the settings file.

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "settings/settings_store.h"

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString damaged = Folder().filePath("damaged.conf");
    const QString saved = Folder().filePath("saved.conf");
    {
        QFile file(damaged);
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QFile::remove(saved);

    skelmar::TerminalSettings loaded;
    {
        QSettings store(damaged, QSettings::IniFormat);
        skelmar::LoadSettings(store, loaded);
    }
    {
        QSettings store(saved, QSettings::IniFormat);
        store.setAtomicSyncRequired(false);  // no safe-save dance: thousands of files a minute
        skelmar::SaveSettings(store, loaded);
    }
    skelmar::TerminalSettings again;
    {
        QSettings store(saved, QSettings::IniFormat);
        skelmar::LoadSettings(store, again);
    }
    Require(again == loaded);
    return 0;
}
