/*
 * Turns the program's font descriptions into Qt fonts: MappedFont sizes a form font from points,
 * QtFont a device-context font from its logical height; Arial-like faces (and, for QtFont, System
 * or no face) map to Liberation Sans.
 */
#include "FontMap.h"

#include "Codepage.h"
#include "DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PixelsPerPoint = 9.0 / 8.0;
// Arial's em square over its ascent plus descent: a cell height of 2288 units is 2048 em units.
constexpr double EmPerCell = 2048.0 / 2288.0;
constexpr int DefaultCellHeight = 16;

const QString ArialStandIn = QStringLiteral("Liberation Sans");

bool IsArialLike(const std::string& face) {
    return face == "Arial" || face == "MS Sans Serif";
}

} // namespace

QFont MappedFont(const std::string& face, double points, bool bold) {
    QFont font(IsArialLike(face) ? ArialStandIn : QString::fromStdString(face));
    // Points become pixels at 9/8, never below 1 px: 12 pt is 13.5, rounded to 14.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * PixelsPerPoint))));
    font.setBold(bold);
    return font;
}

QFont QtFont(const FontDesc& font) {
    QFont qfont;
    const std::string& face = font.FaceName;
    if (face.empty() || face == "System" || IsArialLike(face))
        qfont.setFamily(ArialStandIn);
    else
        qfont.setFamily(FromCp1252(face));
    const int height = font.Height == 0 ? DefaultCellHeight : font.Height;
    // A cell of 16 (also what Height 0 gives) becomes 16 x 2048/2288 = 14.3, so 14 px; a negative
    // Height such as -12 is the em itself, 12 px.
    const int pixels = height > 0 ? static_cast<int>(std::nearbyint(height * EmPerCell)) : -height;
    qfont.setPixelSize(std::max(1, pixels));
    // Weight 0 means the normal 400.
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight == 0 ? 400 : font.Weight, 1, 1000)));
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    qfont.setStyleStrategy(QFont::NoAntialias);
    qfont.setHintingPreference(QFont::PreferFullHinting);
    return qfont;
}
