/*
 * Checks that the packaged PNG and the program's own icon agree pixel by pixel at 32x32.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "platform/WindowLook.h"

namespace lomivka {
namespace {

TEST(ProgramIcon, InstalledPictureMatchesTheBuiltInOne) {
    const QImage builtIn = programIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage installed = QImage(QStringLiteral(LOMIVKA_SOURCE_DIR "/packaging/lomivka.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(builtIn.size(), QSize(32, 32));
    // A file that fails to load has size 0x0 and stops here, before the loop reads pixels.
    ASSERT_EQ(installed.size(), builtIn.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(installed.pixel(x, y), builtIn.pixel(x, y)) << x << "," << y;
    // Loaded afresh because the RGB32 copy has no colour table to count.
    EXPECT_LE(QImage(QStringLiteral(LOMIVKA_SOURCE_DIR "/packaging/lomivka.png")).colorCount(), 16);
}

}  // namespace
}  // namespace lomivka
