#include "ui/save_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "qt_app.h"

namespace skelmar {
namespace {

// A named pipe with no writer: opening it to read its first bytes, as a type guess by content
// does, would wait for ever. The save dialogs must show such a file by its kind alone.
TEST(PlainFileIconProvider, NamesAFileWithoutReadingIt) {
    testing::EnsureApp();
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.rtf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const PlainFileIconProvider provider;
    EXPECT_EQ(provider.type(QFileInfo(pipe)), "RTF 文件");
    EXPECT_FALSE(provider.icon(QFileInfo(pipe)).isNull());
    EXPECT_EQ(provider.type(QFileInfo("/proc/kmsg")), "文件");
    EXPECT_EQ(provider.type(QFileInfo(dir.path())), "文件夹");
}

}  // namespace
}  // namespace skelmar
