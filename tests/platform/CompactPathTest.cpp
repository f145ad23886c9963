/*
 * Tests CompactPath, which shortens a path to a pixel width in a given font. It keeps the file
 * name and as much of the folder start as fits, with "..." between them. It falls back to a cut
 * file name when even that is too wide.
 */
#include "CompactPath.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

int Width(const QFont& font, const std::string& text) {
    return QFontMetrics(font).horizontalAdvance(QString::fromLatin1(text.c_str()));
}

// A fixed pixel size makes the widths independent of screen resolution.
QFont CaptionFont() {
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    return font;
}

} // namespace

TEST(CompactPath, KeepsTheFileNameAndTheLongestFolderStart) {
    const QFont font = CaptionFont();
    // The expected strings depend on this font's metrics, so a substituted font stops the test
    // here.
    ASSERT_EQ(QFontInfo(font).family(), "Liberation Sans");
    const std::string path = "/home/geologist/data/2024/site-17/specimens.ams";
    const int full = Width(font, path);

    EXPECT_EQ(CompactPath(path, full, font), path);
    // Everything from the embedded NUL on is ignored.
    EXPECT_EQ(CompactPath(path + std::string(1, '\0') + "junk", full, font), path);

    // The width is exactly that of the expected result, so the result must match it to the
    // character.
    const int narrow = Width(font, "/home/geo.../specimens.ams");
    const std::string compact = CompactPath(path, narrow, font);
    EXPECT_EQ(compact, "/home/geo.../specimens.ams");
    // one more folder character would not fit
    EXPECT_GT(Width(font, "/home/geol.../specimens.ams"), narrow);

    for (int width : {full - 1, full / 2, Width(font, ".../specimens.ams")}) {
        SCOPED_TRACE(width);
        const std::string shorter = CompactPath(path, width, font);
        EXPECT_LE(Width(font, shorter), width);
        // "/specimens.ams" is 14 characters, so the last 14 characters must always be the file
        // name.
        EXPECT_EQ(shorter.substr(shorter.size() - 14), "/specimens.ams");
        const size_t ellipsis = shorter.find("...");
        ASSERT_NE(ellipsis, std::string::npos);
        // The part before the ellipsis is a true prefix of the path.
        EXPECT_EQ(path.substr(0, ellipsis), shorter.substr(0, ellipsis));
    }
}

TEST(CompactPath, NarrowerThanTheFileNameCutsTheName) {
    const QFont font = CaptionFont();
    const std::string path = "/data/specimens.ams";
    const int width = Width(font, "speci...");
    EXPECT_EQ(CompactPath(path, width, font), "speci...");
    // At width 1 nothing fits, and only the ellipsis comes back.
    EXPECT_EQ(CompactPath(path, 1, font), "...");
    EXPECT_EQ(CompactPath("noslash.ams", Width(font, "nos..."), font), "nos...");
}
