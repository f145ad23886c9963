/*
 * Checks that SetClipboardPicture puts raw metafile bytes under image/x-wmf and a bitmap on the
 * system clipboard at once, replacing whatever was there before.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>

TEST(Clipboard, PictureGoesOnAsMetafileAndBitmapTogether) {
    // Earlier text is placed first so that 112 can show it was replaced.
    QGuiApplication::clipboard()->setText("earlier text");
    // bytes with a NUL inside: the metafile is binary
    const std::string metafile("\xD7\xCD\xC6\x9A\x00\x00\x01\x02", 8);
    QImage bitmap(30, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    bitmap.setPixel(3, 4, qRgb(255, 0, 0));
    SetClipboardPicture(metafile, bitmap);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/x-wmf"));
    const QByteArray bytes = data->data("image/x-wmf");
    EXPECT_EQ(std::string(bytes.constData(), static_cast<size_t>(bytes.size())), metafile);
    ASSERT_TRUE(data->hasImage());
    // The pasted image is converted to RGB32 so its pixels compare with the bitmap's whatever
    // format the clipboard hands back.
    const QImage pasted = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(pasted.size(), bitmap.size());
    EXPECT_EQ(pasted.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_FALSE(data->hasText()) << "the earlier contents are replaced";
}
