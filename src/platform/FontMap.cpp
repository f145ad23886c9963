#include "FontMap.h"

#include <cmath>

namespace {

constexpr double PixelsPerPoint = 9.0 / 8.0;

} // namespace

QFont MappedFont(const std::string& face, double points, bool bold) {
    bool standIn = face == "MS Sans Serif" || face == "Arial";
    QFont font(standIn ? QStringLiteral("Liberation Sans") : QString::fromStdString(face));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * PixelsPerPoint))));
    font.setBold(bold);
    return font;
}
