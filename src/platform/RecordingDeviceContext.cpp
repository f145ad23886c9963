/*
 * Implements a device context that draws nothing and logs every call it receives. Object and state
 * calls go to the base DeviceContext first, then the call is recorded with a snapshot of the pen,
 * brush, font, text alignment, text colour and background mode. Drawing calls skip the base and
 * only record, apart from LineTo, which moves the current position. Created handles, refused
 * selects and deletes, and the defaults captured at construction feed Problems; Clear empties only
 * the call log and the refusals.
 */
#include "RecordingDeviceContext.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Stock objects are logged as this base plus their stock index, so stock index 5 becomes 1005,
// keeping them apart from created handles.
constexpr int StockNumberBase = 1000;
constexpr int DefaultFontHeight = 16;

// Interleaves the points as x, y pairs, so {(1,2),(3,4)} becomes {1,2,3,4}; an empty span gives no
// arguments.
std::vector<int> Flatten(std::span<const POINT> points) {
    std::vector<int> args;
    args.reserve(points.size() * 2);
    for (const POINT& point : points) {
        args.push_back(point.x);
        args.push_back(point.y);
    }
    return args;
}

// Names that Drawing() keeps; every other call, such as CreatePen or SelectObject, counts as
// object or state handling and is filtered out.
bool IsDrawingCall(const std::string& name) {
    static const char* const names[] = {"MoveToEx", "LineTo",   "Polyline", "Polygon", "Rectangle",
                                        "Ellipse",  "SetPixel", "TextOut",  "BitBlt"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

} // namespace

// Puts a space before the first argument and commas between the rest: LineTo with {3,4} gives
// "LineTo 3,4", TextOut with {1,2} and "hi" gives "TextOut 1,2 'hi'", and a call with no arguments
// leaves just the name.
std::string DcCall::Describe() const {
    std::string text = Name;
    for (size_t i = 0; i < Args.size(); ++i) {
        text += i == 0 ? " " : ",";
        text += std::to_string(Args[i]);
    }
    if (!Text.empty())
        text += " '" + Text + "'";
    return text;
}

// Takes the selections present before any call as the defaults that Problems expects to find
// selected again at the end.
RecordingDeviceContext::RecordingDeviceContext() {
    mDefaultPen = SelectedPen();
    mDefaultBrush = SelectedBrush();
    mDefaultFont = SelectedFont();
}

// Non-stock handles, and handles FindObject does not know, are logged as the handle value itself.
int RecordingDeviceContext::Number(GdiHandle handle) const {
    const GdiObject* object = FindObject(handle);
    if (object && object->StockIndex >= 0)
        return StockNumberBase + object->StockIndex;
    return handle;
}

// Every wrapper calls this after its base call, so the snapshot holds the state the call left
// behind rather than the state before it.
void RecordingDeviceContext::Record(const std::string& name, std::vector<int> args, const std::string& text) {
    DcCall call;
    call.Name = name;
    call.Args = std::move(args);
    call.Text = text;
    call.Pen = CurrentPen();
    call.Brush = CurrentBrush();
    call.Font = CurrentFont();
    call.TextAlign = TextAlignFlags();
    call.TextColor = TextColor();
    call.BkMode = BkModeValue();
    mCalls.push_back(std::move(call));
}

GdiHandle RecordingDeviceContext::CreatePen(int style, int width, ColorRef color) {
    const GdiHandle handle = DeviceContext::CreatePen(style, width, color);
    // Kept so that Problems can report the handle if the object still exists when it is asked.
    mCreated.push_back(handle);
    Record("CreatePen", {style, width, color});
    return handle;
}

GdiHandle RecordingDeviceContext::CreateSolidBrush(ColorRef color) {
    const GdiHandle handle = DeviceContext::CreateSolidBrush(color);
    mCreated.push_back(handle);
    Record("CreateSolidBrush", {color});
    return handle;
}

GdiHandle RecordingDeviceContext::CreateFontIndirect(const FontDesc& font) {
    const GdiHandle handle = DeviceContext::CreateFontIndirect(font);
    mCreated.push_back(handle);
    Record("CreateFont",
           {font.Height, font.Width, font.Escapement, font.Orientation, font.Weight, font.Italic,
            font.Underline, font.StrikeOut, font.CharSet},
           font.FaceName);
    return handle;
}

GdiHandle RecordingDeviceContext::GetStockObject(int index) {
    const GdiHandle handle = DeviceContext::GetStockObject(index);
    // The stock index is logged raw here; the returned handle shows up in later SelectObject calls
    // as 1000 plus that index.
    Record("GetStockObject", {index});
    return handle;
}

GdiHandle RecordingDeviceContext::SelectObject(GdiHandle object) {
    const GdiHandle previous = DeviceContext::SelectObject(object);
    // A zero previous handle is taken as a refused selection; the call is still recorded.
    if (previous == 0)
        mRefused.push_back("SelectObject of unknown object " + std::to_string(Number(object)));
    Record("SelectObject", {Number(object)});
    return previous;
}

bool RecordingDeviceContext::DeleteObject(GdiHandle object) {
    // The number is taken before the base delete, so it is looked up while the object still stands
    // as it was.
    const int number = Number(object);
    const bool deleted = DeviceContext::DeleteObject(object);
    if (!deleted)
        mRefused.push_back("DeleteObject refused for object " + std::to_string(number));
    Record("DeleteObject", {number});
    return deleted;
}

int RecordingDeviceContext::SetTextAlign(int flags) {
    const int previous = DeviceContext::SetTextAlign(flags);
    Record("SetTextAlign", {flags});
    return previous;
}

ColorRef RecordingDeviceContext::SetTextColor(ColorRef color) {
    const ColorRef previous = DeviceContext::SetTextColor(color);
    Record("SetTextColor", {color});
    return previous;
}

ColorRef RecordingDeviceContext::SetBkColor(ColorRef color) {
    const ColorRef previous = DeviceContext::SetBkColor(color);
    Record("SetBkColor", {color});
    return previous;
}

int RecordingDeviceContext::SetBkMode(int mode) {
    const int previous = DeviceContext::SetBkMode(mode);
    Record("SetBkMode", {mode});
    return previous;
}

int RecordingDeviceContext::SetROP2(int mode) {
    const int previous = DeviceContext::SetROP2(mode);
    Record("SetROP2", {mode});
    return previous;
}

int RecordingDeviceContext::SetMapMode(int mode) {
    const int previous = DeviceContext::SetMapMode(mode);
    Record("SetMapMode", {mode});
    return previous;
}

SIZE RecordingDeviceContext::SetWindowExtEx(int cx, int cy) {
    const SIZE previous = DeviceContext::SetWindowExtEx(cx, cy);
    Record("SetWindowExtEx", {cx, cy});
    return previous;
}

POINT RecordingDeviceContext::SetWindowOrgEx(int x, int y) {
    const POINT previous = DeviceContext::SetWindowOrgEx(x, y);
    Record("SetWindowOrgEx", {x, y});
    return previous;
}

SIZE RecordingDeviceContext::SetViewportExtEx(int cx, int cy) {
    const SIZE previous = DeviceContext::SetViewportExtEx(cx, cy);
    Record("SetViewportExtEx", {cx, cy});
    return previous;
}

POINT RecordingDeviceContext::SetViewportOrgEx(int x, int y) {
    const POINT previous = DeviceContext::SetViewportOrgEx(x, y);
    Record("SetViewportOrgEx", {x, y});
    return previous;
}

POINT RecordingDeviceContext::MoveToEx(int x, int y) {
    const POINT previous = DeviceContext::MoveToEx(x, y);
    Record("MoveToEx", {x, y});
    return previous;
}

bool RecordingDeviceContext::LineTo(int x, int y) {
    // Only the current position moves and the base is not called, so a following LineTo starts
    // from here without anything being drawn.
    SetCurrentPosition({x, y});
    Record("LineTo", {x, y});
    return true;
}

bool RecordingDeviceContext::Polyline(std::span<const POINT> points) {
    Record("Polyline", Flatten(points));
    // Reports success only for two or more points; the call is logged either way.
    return points.size() >= 2;
}

bool RecordingDeviceContext::Polygon(std::span<const POINT> points) {
    Record("Polygon", Flatten(points));
    return points.size() >= 2;
}

bool RecordingDeviceContext::Rectangle(int left, int top, int right, int bottom) {
    Record("Rectangle", {left, top, right, bottom});
    return true;
}

bool RecordingDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    Record("Ellipse", {left, top, right, bottom});
    return true;
}

ColorRef RecordingDeviceContext::SetPixel(int x, int y, ColorRef color) {
    Record("SetPixel", {x, y, color});
    return color;
}

bool RecordingDeviceContext::TextOut(int x, int y, const std::string& text) {
    Record("TextOut", {x, y}, text);
    return true;
}

bool RecordingDeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext&, int sourceX,
                                    int sourceY, std::uint32_t rop) {
    Record("BitBlt", {x, y, width, height, sourceX, sourceY, static_cast<int>(rop)});
    return true;
}

int RecordingDeviceContext::TextWidth(const FontDesc& font, const std::string& text) const {
    // Each byte advances half the height rounded up: Height -20 gives (20+1)/2 = 10 per character,
    // so "abc" measures 30, and Height 0 uses 16, giving 8.
    const int height = font.Height == 0 ? DefaultFontHeight : std::abs(font.Height);
    return static_cast<int>(text.size()) * ((height + 1) / 2);
}

std::vector<DcCall> RecordingDeviceContext::Calls(const std::string& name) const {
    std::vector<DcCall> calls;
    std::copy_if(mCalls.begin(), mCalls.end(), std::back_inserter(calls),
                 [&](const DcCall& call) { return call.Name == name; });
    return calls;
}

std::vector<std::string> RecordingDeviceContext::Described() const {
    std::vector<std::string> lines;
    for (const DcCall& call : mCalls)
        lines.push_back(call.Describe());
    return lines;
}

std::vector<std::string> RecordingDeviceContext::Drawing() const {
    std::vector<std::string> lines;
    for (const DcCall& call : mCalls)
        if (IsDrawingCall(call.Name))
            lines.push_back(call.Describe());
    return lines;
}

std::vector<std::string> RecordingDeviceContext::Problems() const {
    // Refusals come first, then created objects still found, then unrestored defaults; leaked
    // objects are printed by raw handle, not by Number.
    std::vector<std::string> problems = mRefused;
    for (GdiHandle handle : mCreated)
        if (FindObject(handle))
            problems.push_back("object " + std::to_string(handle) + " never deleted");
    if (SelectedPen() != mDefaultPen)
        problems.emplace_back("default pen not selected back");
    if (SelectedBrush() != mDefaultBrush)
        problems.emplace_back("default brush not selected back");
    if (SelectedFont() != mDefaultFont)
        problems.emplace_back("default font not selected back");
    return problems;
}

void RecordingDeviceContext::Clear() {
    // Created handles and defaults are kept, so objects created before Clear still count as leaks
    // afterwards.
    mCalls.clear();
    mRefused.clear();
}
