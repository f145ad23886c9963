/*
 * Saves a canvas picture as a bitmap file whose format follows the file name's ending.
 * SavePictureAs maps the ending to a MIME type through Extensions and the MIME type to an encoder
 * through FindEncoder. It encodes the whole image into an in-memory byte array and only then hands
 * the bytes to WriteFileAtomically. PNG, JPEG, TIFF and BMP go through a QImageWriter on a
 * QBuffer; GIF is built with giflib from the palette indexes that IndexPixels makes. StartGdiPlus
 * only sets GdipStarted, and StopGdiPlus does nothing.
 */
#include "ImageExport.h"

#include "Canvas.h"
#include "Codepage.h"
#include "SafeWrite.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gif_lib.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

bool GdipStarted = false;

namespace {

struct Extension {
    const char* Ending;
    const char* MimeType;
};

// Each ending is tested in table order as a suffix of the lowercased name, and the first match
// wins.
const Extension Extensions[] = {
    {".png", "image/png"},   {".gif", "image/gif"},   {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"}, {".tif", "image/tiff"},  {".tiff", "image/tiff"},
    {".bmp", "image/bmp"},   {".emf", "image/x-emf"}, {".wmf", "image/x-wmf"},
};

using Encoder = bool (*)(const QImage&, QByteArray&);

bool EncodeWithQt(const QImage& image, QByteArray& bytes, const char* format) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // The QBuffer writes into bytes, and the result is QImageWriter's own success flag.
    return writer.write(image);
}

bool EncodePng(const QImage& image, QByteArray& bytes) {
    return EncodeWithQt(image, bytes, "png");
}
bool EncodeJpeg(const QImage& image, QByteArray& bytes) {
    return EncodeWithQt(image, bytes, "jpeg");
}
bool EncodeTiff(const QImage& image, QByteArray& bytes) {
    return EncodeWithQt(image, bytes, "tiff");
}
bool EncodeBmp(const QImage& image, QByteArray& bytes) {
    return EncodeWithQt(image, bytes, "bmp");
}

int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
    // UserData is the QByteArray that EncodeGif passed to EGifOpen; returning the full length
    // tells giflib that every byte was taken.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Palette indexes of every pixel and the palette: the exact colours when there are
// at most 256, else giflib's median-cut reduction to 256.
bool IndexPixels(const QImage& image, std::vector<GifByteType>& indexes, std::vector<GifColorType>& palette) {
    const int width = image.width();
    const int height = image.height();
    indexes.resize(static_cast<size_t>(width) * height);
    std::unordered_map<QRgb, int> colourSlots;
    for (int y = 0; y < height && colourSlots.size() <= 256; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Alpha is masked off, so pixels that differ only in transparency share a slot.
            const QRgb rgb = line[x] & 0xFFFFFF;
            // A new colour gets the next slot number, so slots run 0, 1, 2 in order of first
            // appearance. The 257th colour breaks out of the row and the outer test ends the scan;
            // the quantizer below then rewrites every index.
            auto [slot, added] = colourSlots.try_emplace(rgb, static_cast<int>(colourSlots.size()));
            if (added && colourSlots.size() > 256)
                break;
            indexes[static_cast<size_t>(y) * width + x] = static_cast<GifByteType>(slot->second);
        }
    }
    if (colourSlots.size() <= 256) {
        palette.resize(colourSlots.size());
        for (const auto& [rgb, slot] : colourSlots)
            palette[slot] = {static_cast<GifByteType>(qRed(rgb)), static_cast<GifByteType>(qGreen(rgb)),
                             static_cast<GifByteType>(qBlue(rgb))};
        return true;
    }
    // With more than 256 colours, each pixel's channels are copied into three planes for
    // GifQuantizeBuffer. It writes all indexes and at most 256 palette entries and reports the
    // count it used in size.
    std::vector<GifByteType> red, green, blue;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            red.push_back(static_cast<GifByteType>(qRed(line[x])));
            green.push_back(static_cast<GifByteType>(qGreen(line[x])));
            blue.push_back(static_cast<GifByteType>(qBlue(line[x])));
        }
    }
    int size = 256;
    palette.resize(256);
    if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &size, red.data(),
                          green.data(), blue.data(), indexes.data(), palette.data()) != GIF_OK)
        return false;
    palette.resize(static_cast<size_t>(size));
    return true;
}

bool EncodeGif(const QImage& picture, QByteArray& bytes) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // GIF stores width and height in 16 bits.
    if (image.width() > 65535 || image.height() > 65535)
        return false;
    std::vector<GifByteType> indexes;
    std::vector<GifColorType> palette;
    if (!IndexPixels(image, indexes, palette))
        return false;
    // The colour table holds a power of two of entries; the rest are black.
    const int tableSize = 1 << GifBitSize(static_cast<int>(std::max<size_t>(palette.size(), 2)));
    palette.resize(static_cast<size_t>(tableSize), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(tableSize, palette.data());
    if (!map)
        return false;
    int error = 0;
    // EGifOpen writes through AppendGifBytes into bytes; each later step runs only while the
    // earlier ones succeeded.
    GifFileType* gif = EGifOpen(&bytes, AppendGifBytes, &error);
    bool written =
        gif && EGifPutScreenDesc(gif, image.width(), image.height(), map->BitsPerPixel, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; written && y < image.height(); ++y)
        written = EGifPutLine(gif, indexes.data() + static_cast<size_t>(y) * image.width(), image.width()) ==
                  GIF_OK;
    // The file is closed whenever it was opened, even after a failed step, and a failed close also
    // fails the encode.
    if (gif && EGifCloseFile(gif, &error) != GIF_OK)
        written = false;
    GifFreeMapObject(map);
    return written;
}

// The encoder of a MIME type, or null: the encoder list holds the bitmap formats only.
Encoder FindEncoder(const std::string& mimeType) {
    // Keys are the exact MIME strings of Extensions, so both JPEG endings reach one encoder.
    static const std::pair<const char*, Encoder> encoders[] = {
        {"image/bmp", EncodeBmp},   {"image/jpeg", EncodeJpeg}, {"image/gif", EncodeGif},
        {"image/tiff", EncodeTiff}, {"image/png", EncodePng},
    };
    for (const auto& [mime, encoder] : encoders)
        if (mimeType == mime)
            return encoder;
    return nullptr;
}

const char* MimeTypeOf(const std::string& fileName) {
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const Extension& extension : Extensions)
        if (lower.ends_with(extension.Ending))
            return extension.MimeType;
    return nullptr;
}

} // namespace

bool StartGdiPlus(std::int32_t) {
    GdipStarted = true;
    return GdipStarted;
}

void StopGdiPlus() {}

bool SavePictureAs(const Canvas& box, const std::string& fileName) {
    const char* mimeType = MimeTypeOf(fileName);
    // A name with no known ending, or an empty picture, returns before anything is encoded.
    if (!mimeType || box.Picture().isNull())
        return false;
    const Encoder encoder = FindEncoder(mimeType);
    if (!encoder)
        return false;
    QByteArray bytes;
    if (!encoder(box.Picture(), bytes))
        return false;
    // A failed write leaves no part file and an old file whole.
    std::string error;
    return WriteFileAtomically(std::filesystem::path(FromCp1252(fileName).toStdString()),
                               std::string(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}
