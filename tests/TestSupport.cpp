/*
 * File, folder, image and list helpers shared by the tests. The output and fixture folders come
 * from the FABRILO_TEST_OUTPUT and FABRILO_FIXTURES environment variables, falling back to
 * build-time defaults, and FreshTestFolder builds its folders under the output folder. The image
 * helpers compare renderings pixel by pixel, with a fixed tolerance of 60 on channel sums or
 * components. DefaultSettingsFile holds the exact text that the default settings must write.
 */
#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path TestOutputFolder() {
    const char* out = std::getenv("FABRILO_TEST_OUTPUT");
    fs::path folder = out ? fs::path(out) : fs::path(FABRILO_TEST_OUTPUT_DEFAULT);
    // Created on each call, so a caller can write into it at once; an existing folder is left as
    // it is.
    fs::create_directories(folder);
    return folder;
}

fs::path FreshTestFolder(const std::string& name) {
    // The process id keeps parallel test processes apart.
    fs::path folder = TestOutputFolder() / "tmp" / (name + "-" + std::to_string(::getpid()));
    // Clears whatever an earlier run with the same name and process id left behind.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void FlushDeletes() {
    // A null receiver delivers the pending DeferredDelete events of every object, which are the
    // ones deleteLater posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

fs::path FixtureFolder() {
    const char* dir = std::getenv("FABRILO_FIXTURES");
    // Unlike the output folder, this one is never created.
    return dir ? fs::path(dir) : fs::path(FABRILO_FIXTURES_DEFAULT);
}

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, because the failed stream makes both
    // iterators equal from the start.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    // trunc replaces any earlier content, so a shorter write leaves no old bytes behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Thirteen lines: P1..P4, DemagFac, then eight factor lines, each a value and its label.
const char* const DefaultSettingsFile = " 6     P1        |\r\n"
                                        " 0     P2        |\r\n"
                                        " 6     P3        |\r\n"
                                        " 0     P4        |\r\n"
                                        " 1     DemagFac  |\r\n"
                                        " 9     L         |\r\n"
                                        " 13    F         |\r\n"
                                        " 4     P         |\r\n"
                                        " 2     Pj        |\r\n"
                                        " 31    T         |\r\n"
                                        " 32    U         |\r\n"
                                        " 24    Q         |\r\n"
                                        " 28    E         |\r\n";

std::string HexBytes(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        if (!text.empty())
            text += ' ';
        // High nibble first, then low: byte 0xD7 gives "D7".
        text += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        text += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return text;
}

std::uint32_t DWordAt(const std::string& bytes, size_t offset) {
    std::uint32_t value = 0;
    // Walks from offset + 3 down to offset, so the byte at offset ends up lowest: bytes 01 02 00
    // 00 give 0x201 = 513. at() throws std::out_of_range when fewer than four bytes remain.
    for (size_t i = 4; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

namespace {

bool IsInk(QRgb pixel) {
    // A channel sum below 705, that is, more than 60 below white's 765.
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 255 - 60;
}

bool IsBlack(QRgb pixel) {
    // A channel sum below 180.
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 60;
}

bool SameColour(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 60 && std::abs(qGreen(a) - qGreen(b)) <= 60 &&
           std::abs(qBlue(a) - qBlue(b)) <= 60;
}

} // namespace

double MatchedInkShare(const QImage& from, const QImage& to, int radius, bool blackOnly,
                       const std::function<bool(int x, int y)>& ignored, int& inkCount) {
    int ink = 0;
    int matched = 0;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            const QRgb pixel = from.pixel(x, y);
            // Pixels that are not ink, that are not black when blackOnly is set, or that ignored
            // excludes are neither counted nor matched.
            if (!IsInk(pixel) || (blackOnly && !IsBlack(pixel)) || ignored(x, y))
                continue;
            ++ink;
            bool found = false;
            // The search stops at the first like pixel; valid skips neighbours outside `to`, so
            // the two images may differ in size.
            for (int dy = -radius; dy <= radius && !found; ++dy)
                for (int dx = -radius; dx <= radius && !found; ++dx)
                    found = to.valid(x + dx, y + dy) && SameColour(pixel, to.pixel(x + dx, y + dy));
            matched += found;
        }
    }
    inkCount = ink;
    // Example: 8 matched out of 10 ink pixels gives 0.8.
    return ink == 0 ? 0 : double(matched) / ink;
}

QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::vector<std::string> Entries(const QComboBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.itemText(i).toStdString());
    return out;
}

std::vector<std::string> Entries(const QListWidget& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.item(i)->text().toStdString());
    return out;
}
