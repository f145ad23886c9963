/*
 * Tests SavePictureAs, which writes a Canvas's picture in the format named by the file extension,
 * in any letter case. A sample drawn with the plot primitives is saved as PNG, GIF, JPEG, TIFF and
 * BMP. Each file is checked by its first bytes and then read back with QImage: it must match
 * exactly for the lossless formats, and closely by mean channel difference for JPEG. A 64 by 64
 * gradient checks GIF palette reduction. Bad names, a missing folder, a folder taking the file
 * name and a failing rename must all return false and leave the folder as it was.
 */
#include "ImageExport.h"
#include "SafeWrite.h"
#include "Canvas.h"
#include "DrawPrimitives.h"
#include "TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A picture of a few colours: background, a filled circle, a rectangle, text.
void DrawSample(Canvas& canvas) {
    canvas.SetSizePixels(120, 80);
    canvas.SetBackColor(0xF0F0F0);
    canvas.Cls();
    DrawCircle(canvas.hDC(), 40, 40, 25, 0, 0x0000FF, 0xFF8000, 2);
    FillRectangle(canvas.hDC(), 70, 10, 110, 70, 0, 0x008000, 0x00FFFF, 1);
    DrawLabel(canvas.hDC(), "Kmax", 60, 78, 14, "Arial", 700, 0x000000, 30);
    // SavePictureAs writes the Picture, not the drawn Image, so the drawing is copied across here.
    // A canvas without this step has no picture and cannot be saved.
    canvas.SetPicture(canvas.Image());
}

std::string Path(const fs::path& path) {
    return path.string();
}

} // namespace

TEST(ImageExport, EveryBitmapFormatIsWrittenAndReadsBack) {
    // GdipStarted must be set after this start and must still be set after the StopGdiPlus call at
    // the end.
    StartGdiPlus(1);
    EXPECT_TRUE(GdipStarted);
    Canvas canvas;
    DrawSample(canvas);
    const fs::path folder = FreshTestFolder("ImageExport");
    struct Case {
        const char* name;
        const char* fileName;
        const char* magic; // first bytes of the format
        bool exact;
    };
    const Case cases[] = {
        {"Png", "plot.png", "\x89PNG", true},
        {"PngUpperCase", "PLOT2.PNG", "\x89PNG", true},
        // Seven colours: a palette shorter than its table of eight (once read past its end).
        {"Gif", "plot.gif", "GIF8", true},
        {"Jpg", "plot.jpg", "\xFF\xD8\xFF", false},
        {"Jpeg", "plot.jpeg", "\xFF\xD8\xFF", false},
        {"Tif", "plot.tif", "II*", true},
        {"Tiff", "plot.Tiff", "II*", true},
        {"Bmp", "plot.bmp", "BM", true},
    };
    // Both images are converted to RGB32 so that == compares pixels rather than storage formats.
    const QImage original = canvas.Picture().convertToFormat(QImage::Format_RGB32);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const fs::path file = folder / row.fileName;
        ASSERT_TRUE(SavePictureAs(canvas, Path(file)));
        // The leading bytes prove the format follows the extension alone; "II*" is the
        // little-endian TIFF header.
        EXPECT_TRUE(ReadFileBytes(file).starts_with(row.magic));
        const QImage back = QImage(QString::fromStdString(Path(file))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), original.size());
        if (row.exact) {
            EXPECT_EQ(back, original);
            continue;
        }
        // JPEG is lossy: the mean difference per channel stays small.
        double difference = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const QRgb a = back.pixel(x, y);
                const QRgb b = original.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        // This is the mean absolute error per channel, taken over 3 times width times height
        // values, and it must stay under 8 out of 255.
        EXPECT_LT(difference / (3.0 * back.width() * back.height()), 8);
    }
    // Kept for a person to look at.
    SavePictureAs(canvas, Path(TestOutputFolder() / "ImageExportSample.png"));
    StopGdiPlus();
    EXPECT_TRUE(GdipStarted) << "the flag keeps its value after the stop";
}

TEST(ImageExport, GifOfManyColoursIsReducedToOnePalette) {
    Canvas canvas;
    canvas.SetSizePixels(64, 64);
    QImage gradient(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            gradient.setPixel(x, y, qRgb(x * 4, y * 4, 128));
    canvas.SetPicture(gradient);
    const fs::path file = FreshTestFolder("ImageExportGif") / "gradient.gif";
    ASSERT_TRUE(SavePictureAs(canvas, Path(file)));
    const QImage back(QString::fromStdString(Path(file)));
    ASSERT_EQ(back.size(), gradient.size());
    // A GIF can hold at most 256 palette entries, while the gradient has 4096 distinct colours,
    // since red and green each step by 4.
    EXPECT_LE(back.colorCount(), 256);
    // giflib's median cut works on 5 bits per channel: a few steps of 8 at worst.
    int worst = 0;
    double total = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb a = back.pixel(x, y);
            const QRgb b = gradient.pixel(x, y);
            const int red = std::abs(qRed(a) - qRed(b));
            const int green = std::abs(qGreen(a) - qGreen(b));
            const int blue = std::abs(qBlue(a) - qBlue(b));
            worst = std::max({worst, red, green, blue});
            total += red + green + blue;
        }
    EXPECT_LE(worst, 40);
    EXPECT_LT(total / (3 * 64 * 64), 8);
}

TEST(ImageExport, FailuresReturnFalseAndWriteNothing) {
    Canvas canvas;
    DrawSample(canvas);
    const fs::path folder = FreshTestFolder("ImageExportFailures");
    // Names with no supported raster extension are refused and no file is created. These include
    // the emf and wmf vector formats, a doubled extension and a bare "png".
    for (const char* name : {"plot.txt", "plot", "plot.emf", "plot.wmf", "plot.png.bak", "png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SavePictureAs(canvas, Path(folder / name)));
        EXPECT_FALSE(fs::exists(folder / name));
    }
    EXPECT_FALSE(SavePictureAs(canvas, Path(folder / "missing" / "plot.png"))) << "folder does not exist";
    fs::create_directory(folder / "taken.png");
    // The existing folder is refused as a target and must still be a folder afterwards.
    EXPECT_FALSE(SavePictureAs(canvas, Path(folder / "taken.png"))) << "a folder of that name";
    EXPECT_TRUE(fs::is_directory(folder / "taken.png"));

    // A write whose last step, the rename, fails leaves the old file as it was.
    WriteFileBytes(folder / "old.png", "old picture");
    {
        // For this scope the rename step of the write fails, so the save gets as far as its
        // temporary file but never replaces old.png.
        ScopedWriteFault fault(WriteStep::Rename);
        EXPECT_FALSE(SavePictureAs(canvas, Path(folder / "old.png")));
    }
    EXPECT_EQ(ReadFileBytes(folder / "old.png"), "old picture");

    Canvas empty;
    empty.SetSizePixels(10, 10);
    EXPECT_FALSE(SavePictureAs(empty, Path(folder / "empty.png"))) << "no picture";
    EXPECT_FALSE(fs::exists(folder / "empty.png"));
    // Only old.png and the taken.png folder may remain; a leftover temporary file would make the
    // count 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}
