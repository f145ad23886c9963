#include "PicsIcons.h"

#include "ProgramFolder.h"
#include "TestSupport.h"

#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A 16 x 16 picture of one colour, written as PNG under the given name.
void WritePicture(const std::filesystem::path& path, QRgb color) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(color);
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
}

QRgb CentreOf(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

} // namespace

// Names match whatever their case; the contents decide the format, so a PNG
// under an .ico name reads; a missing file gives a null icon.
TEST(PicsIcons, FindsNamesInAnyCaseAndReadsByContents) {
    const std::filesystem::path folder = FreshTestFolder("PicsIcons");
    ScopedProgramFolder scope(folder, folder / "home");
    std::filesystem::create_directories(folder / "pics");
    WritePicture(folder / "pics" / "Arw01Up16.ICO", qRgb(255, 0, 0));
    WriteFileBytes(folder / "pics" / "broken.ico", "not a picture");

    EXPECT_EQ(CentreOf(PicsIcon("ARW01UP16.ico")), qRgb(255, 0, 0));
    EXPECT_EQ(CentreOf(PicsIcon("arw01up16.ico")), qRgb(255, 0, 0));
    EXPECT_TRUE(PicsIcon("ARW01DN16.ico").isNull());
    EXPECT_TRUE(PicsIcon("broken.ico").isNull());
}

// A button shows the file's picture, or the plain arrow when the file is gone.
TEST(PicsIcons, ButtonFallsBackToArrow) {
    const std::filesystem::path folder = FreshTestFolder("PicsIconsButton");
    ScopedProgramFolder scope(folder, folder / "home");
    std::filesystem::create_directories(folder / "pics");
    WritePicture(folder / "pics" / "up.ico", qRgb(0, 0, 255));
    QToolButton button;
    SetButtonPicture(button, "UP.ico", Qt::UpArrow);
    EXPECT_EQ(button.arrowType(), Qt::NoArrow);
    EXPECT_EQ(CentreOf(button.icon()), qRgb(0, 0, 255));
    SetButtonPicture(button, "down.ico", Qt::DownArrow);
    EXPECT_EQ(button.arrowType(), Qt::DownArrow);
    EXPECT_TRUE(button.icon().isNull());
}
