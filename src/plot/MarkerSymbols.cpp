/*
 * Turns a marker code into device drawing calls. DrawSymbol sorts each code into a single pixel, a
 * text symbol or a shape. For a shape, BuildShapes fills a SymbolShapes with up to three parts;
 * only then are the pen and brush created, and DrawParts issues one polygon, ellipse or line call
 * per part. A text symbol draws an optional white square and then a letter or digit through
 * DrawLabel. Each pen and brush lives in a ScopedPenAndBrush, so the context's old objects return
 * as each scope ends.
 */
#include "MarkerSymbols.h"

#include "DrawPrimitives.h"
#include "DrawingObjects.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

namespace {

constexpr float DegreesPerRadian = 57.29578f;
constexpr int AzimuthTickBase = 1000;
using NamedColor::White;
constexpr std::int16_t FramedLetterHeight = 14;
constexpr std::int16_t NormalWeight = 400;
constexpr int BaselineCenter = 30;

enum class PartKind { Polygon, Ellipse, Line };

// A part's corners: a polygon's, an ellipse's box or a line's ends.
struct SymbolPart {
    PartKind Kind = PartKind::Line;
    int Count = 0;
    std::array<POINT, 4> Points{};
    // Count is how many of the four points are used: 4 for a square or diamond, 3 for a triangle,
    // 2 for an ellipse box or a line.
    std::span<const POINT> Corners() const { return std::span(Points).first(static_cast<size_t>(Count)); }
};

// The shapes of one symbol in device units. Every corner is rounded here, before
// any object is created, so an overflow leaves nothing behind. A symbol has three
// parts at the most; they are kept in place, as symbols are drawn by the ten thousand.
class SymbolShapes {
public:
    // mH is half the full width, so a size of 10 puts the square's corners at x ± 5, y ± 5.
    SymbolShapes(double x, double y, double size) : mX(x), mY(y), mS(size), mH(size / 2) {}

    std::span<const SymbolPart> Parts() const { return std::span(mParts).first(static_cast<size_t>(mCount)); }

    void Diamond() { Polygon({{mX, mY - mH}, {mX + mH, mY}, {mX, mY + mH}, {mX - mH, mY}}); }
    void Square() {
        Polygon({{mX - mH, mY - mH}, {mX - mH, mY + mH}, {mX + mH, mY + mH}, {mX + mH, mY - mH}});
    }
    void Triangle() {
        Polygon({{mX - mH, mY + 0.2887 * mS}, {mX, mY - 0.7113 * mS}, {mX + mH, mY + 0.2887 * mS}});
    }
    void Circle() { Ellipse(mX - mH, mY - mH, mX + mH, mY + mH); }
    void Dot() { Ellipse(mX - 0.1 * mS, mY - 0.1 * mS, mX + 0.1 * mS, mY + 0.1 * mS); }
    void VerticalBar() { Line(mX, mY - mH, mX, mY + mH); }
    void HorizontalBar() { Line(mX - mH, mY, mX + mH, mY); }
    void Plus() {
        VerticalBar();
        HorizontalBar();
    }
    void InnerCross() {
        // Size 10 gives d 3.54, so the arms of this cross stop short of the square's corners at ±
        // 5.
        const double d = 0.354 * mS;
        Line(mX - d, mY - d, mX + d, mY + d);
        Line(mX - d, mY + d, mX + d, mY - d);
    }
    void Cross() {
        Line(mX - mH, mY - mH, mX + mH, mY + mH);
        Line(mX - mH, mY + mH, mX + mH, mY - mH);
    }
    void Line(double x1, double y1, double x2, double y2) { Add(PartKind::Line, {{x1, y1}, {x2, y2}}); }

private:
    struct Corner {
        double x;
        double y;
    };
    void Add(PartKind kind, std::initializer_list<Corner> corners) {
        // Three slots suffice because the largest combinations in BuildShapes, a square or circle
        // with a plus or an inner cross, make exactly three parts.
        SymbolPart& part = mParts[static_cast<size_t>(mCount++)];
        part.Kind = kind;
        for (const Corner& corner : corners)
            part.Points[static_cast<size_t>(part.Count++)] = {DeviceUnits(corner.x), DeviceUnits(corner.y)};
    }
    void Polygon(std::initializer_list<Corner> corners) { Add(PartKind::Polygon, corners); }
    void Ellipse(double x1, double y1, double x2, double y2) { Add(PartKind::Ellipse, {{x1, y1}, {x2, y2}}); }

    double mX;
    double mY;
    double mS;
    double mH;
    std::array<SymbolPart, 3> mParts{};
    int mCount = 0;
};

// The shapes of a code of the table; false for a code that draws no shape.
bool BuildShapes(int code, double x, double y, double size, SymbolShapes& shapes) {
    // h serves the half-length ticks 41, 42, 61 and 62, which start at the centre instead of
    // crossing it.
    const double h = size / 2;
    switch (code) {
    case 0:
        shapes.Diamond();
        return true;
    case 1:
        shapes.Square();
        return true;
    case 11:
        shapes.Square();
        shapes.Dot();
        return true;
    case 12:
        shapes.Square();
        shapes.Plus();
        return true;
    case 13:
        shapes.Square();
        shapes.InnerCross();
        return true;
    case 14:
        shapes.Square();
        shapes.VerticalBar();
        return true;
    case 15:
        shapes.Square();
        shapes.HorizontalBar();
        return true;
    case 2:
        shapes.Triangle();
        return true;
    case 21:
        shapes.Triangle();
        shapes.Dot();
        return true;
    case 3:
        shapes.Circle();
        return true;
    case 31:
        shapes.Circle();
        shapes.Dot();
        return true;
    case 32:
        shapes.Circle();
        shapes.Plus();
        return true;
    case 33:
        shapes.Circle();
        shapes.InnerCross();
        return true;
    case 34:
        shapes.Circle();
        shapes.VerticalBar();
        return true;
    case 35:
        shapes.Circle();
        shapes.HorizontalBar();
        return true;
    case 4:
        shapes.HorizontalBar();
        return true;
    case 41:
        shapes.Line(x, y, x - h, y);
        return true;
    case 42:
        shapes.Line(x, y, x + h, y);
        return true;
    case 6:
        shapes.VerticalBar();
        return true;
    case 61:
        // 61 runs from the centre toward larger y and 62 toward smaller y, the direction the
        // azimuth ticks treat as up.
        shapes.Line(x, y, x, y + h);
        return true;
    case 62:
        shapes.Line(x, y, x, y - h);
        return true;
    case 7:
        shapes.Plus();
        return true;
    case 8:
        shapes.Cross();
        return true;
    default:
        break;
    }
    // Example: code 1090 gives 90 degrees, with sin 1 and cos near 0, so the line runs from the
    // centre to about (x + size, y); code 1000 points straight to (x, y - size).
    if (code >= AzimuthTickBase) {
        // float on purpose: the angle is converted in single precision.
        const float radians = static_cast<float>(code - AzimuthTickBase) / DegreesPerRadian;
        shapes.Line(x, y, x + size * std::sin(double(radians)), y - size * std::cos(double(radians)));
        return true;
    }
    // Codes outside the table, such as 5 or 999, return false, and DrawSymbol then draws nothing.
    return false;
}

void DrawParts(DeviceContext& dc, std::span<const SymbolPart> parts) {
    for (const SymbolPart& part : parts) {
        const std::array<POINT, 4>& p = part.Points;
        switch (part.Kind) {
        case PartKind::Polygon:
            dc.Polygon(part.Corners());
            break;
        case PartKind::Ellipse:
            dc.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y);
            break;
        case PartKind::Line:
            // The pen position that MoveToEx reports is kept in LastPoint before the line is
            // drawn.
            LastPoint = dc.MoveToEx(p[0].x, p[0].y);
            dc.LineTo(p[1].x, p[1].y);
            break;
        }
    }
}

// The letter or digit of codes 91 to 99, or null.
const char* SymbolText(int code) {
    static const char* const texts[] = {"X", "Y", "Z", "N", "E", "D", "1", "2", "3"};
    // 91 maps to "X" and 99 to "3"; DrawSymbol also uses a non-null result as its test for the
    // text path.
    return code >= 91 && code <= 99 ? texts[code - 91] : nullptr;
}

void DrawTextSymbol(DeviceContext& dc, int code, double x, double y, std::int16_t size, ColorRef fillColor,
                    ColorRef lineColor, std::int32_t penWidth, std::int32_t penStyle) {
    const double h = size / 2.0;
    SymbolShapes box(x, y, size);
    box.Square();
    DeviceUnits(y + h);
    // Codes 91 to 96, the letters, get the white frame; the digits 97 to 99 do not.
    const bool framed = code <= 96;
    if (framed) {
        // This sits in its own block so the white pen and brush are put back and deleted before
        // the objects below are created, keeping the restores in reverse order of selection.
        ScopedPenAndBrush white(dc, penStyle, 1, White, White, false);
        DrawParts(dc, box.Parts());
    }
    ScopedPenAndBrush objects(dc, penStyle, penWidth, lineColor, fillColor, false);
    // Framed letters use the fixed height 14 whatever the symbol size, while digits take the
    // symbol size; both are placed at (x, y + h).
    DrawLabel(dc, SymbolText(code), x, y + h, framed ? FramedLetterHeight : size, "Arial", NormalWeight,
              lineColor, BaselineCenter);
}

} // namespace

void DrawSymbol(DeviceContext& dc, std::int16_t code, float x, float y, std::int16_t size, ColorRef fillColor,
                ColorRef lineColor, std::int32_t& penWidth, std::int32_t penStyle) {
    if (penWidth == 0)
        penWidth = 1;
    if (code == -1) {
        dc.SetPixel(DeviceUnits(x), DeviceUnits(y), fillColor);
        return;
    }
    if (SymbolText(code)) {
        DrawTextSymbol(dc, code, x, y, size, fillColor, lineColor, penWidth, penStyle);
        return;
    }
    SymbolShapes shapes(x, y, size);
    if (!BuildShapes(code, x, y, size, shapes))
        return;
    // The fill brush is always selected, never hollow, so every outlined polygon and ellipse is
    // also filled.
    ScopedPenAndBrush objects(dc, penStyle, penWidth, lineColor, fillColor, false);
    DrawParts(dc, shapes.Parts());
}
