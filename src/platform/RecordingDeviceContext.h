#pragma once

#include "DeviceContext.h"

#include <string>
#include <vector>

// One call made on a RecordingDeviceContext: its name, its integer arguments in
// order (points as x, y pairs; handles as the number of the object they name, see
// Describe), its text, and the pen, brush and font in effect after the call.
struct DcCall {
    std::string Name;
    std::vector<int> Args;
    std::string Text;
    PenDesc Pen;
    BrushDesc Brush;
    FontDesc Font;
    int TextAlign = 0;
    ColorRef TextColor = 0;
    int BkMode = 0;

    // "Name a,b,c" or "Name a,b,c 'text'": the form tests compare against.
    std::string Describe() const;
};

// The device context of drawing tests: draws nothing, keeps every call, and checks
// the object discipline of the drawing code (every object created is deleted, every
// selection is restored, nothing selected is deleted).
// Created objects are numbered 1, 2, ... in creation order; stock objects are named
// by 1000 + their stock index. These numbers are what SelectObject and DeleteObject
// record as their argument.
// Text is measured by a fixed metric, so that drawing tests do not depend on the
// fonts installed: every character (byte) advances half the font's height rounded
// up, (|Height| + 1) / 2, with a height of 0 taken as 16. TextWidth is not recorded.
class RecordingDeviceContext : public DeviceContext {
public:
    RecordingDeviceContext();

    GdiHandle CreatePen(int style, int width, ColorRef color) override;
    GdiHandle CreateSolidBrush(ColorRef color) override;
    GdiHandle CreateFontIndirect(const FontDesc& font) override;
    GdiHandle GetStockObject(int index) override;
    GdiHandle SelectObject(GdiHandle object) override;
    bool DeleteObject(GdiHandle object) override;

    int SetTextAlign(int flags) override;
    ColorRef SetTextColor(ColorRef color) override;
    ColorRef SetBkColor(ColorRef color) override;
    int SetBkMode(int mode) override;
    int SetROP2(int mode) override;
    int SetMapMode(int mode) override;
    SIZE SetWindowExtEx(int cx, int cy) override;
    POINT SetWindowOrgEx(int x, int y) override;
    SIZE SetViewportExtEx(int cx, int cy) override;
    POINT SetViewportOrgEx(int x, int y) override;
    POINT MoveToEx(int x, int y) override;

    bool LineTo(int x, int y) override;
    bool Polyline(std::span<const POINT> points) override;
    bool Polygon(std::span<const POINT> points) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    ColorRef SetPixel(int x, int y, ColorRef color) override;
    bool TextOut(int x, int y, const std::string& text) override;
    bool BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX, int sourceY,
                std::uint32_t rop) override;

    int TextWidth(const FontDesc& font, const std::string& text) const override;

    const std::vector<DcCall>& Calls() const { return mCalls; }
    // The calls of one name, in order.
    std::vector<DcCall> Calls(const std::string& name) const;
    // Describe() of every call, in order.
    std::vector<std::string> Described() const;
    // Describe() of the drawing calls only (no object or state calls).
    std::vector<std::string> Drawing() const;
    // Faults of the object discipline so far: objects not deleted, default objects
    // not selected back, refused deletes and selects. Empty when all is well.
    std::vector<std::string> Problems() const;
    void Clear();

private:
    void Record(const std::string& name, std::vector<int> args, const std::string& text = {});
    int Number(GdiHandle handle) const;

    std::vector<DcCall> mCalls;
    std::vector<std::string> mRefused;
    GdiHandle mDefaultPen = 0;
    GdiHandle mDefaultBrush = 0;
    GdiHandle mDefaultFont = 0;
    std::vector<GdiHandle> mCreated;
};
