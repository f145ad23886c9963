#pragma once

#include "DeviceContext.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The device context of a Windows metafile in memory: every object and state call
// and every drawing call becomes one standard WMF record (little-endian words),
// objects live in the metafile's object table (lowest free slot first), and
// CloseMetaFile ends the record list and gives the bytes: the 18-byte header, the
// records and the end record. Coordinates are 16-bit in the format; values beyond
// -32768..32767 are clamped. Selecting a stock object records it once as a created
// object that stays in the table. BitBlt is not recorded (returns false).
// A metafile has no device to measure text on: TextWidth gives the advance in the
// font a reader is expected to draw with, the Qt font that QtFont (FontMap.h)
// maps the logical font to, at the logical height (Qt's metrics for the screen).
class MetafileDeviceContext : public DeviceContext {
public:
    MetafileDeviceContext();

    GdiHandle CreatePen(int style, int width, ColorRef color) override;
    GdiHandle CreateSolidBrush(ColorRef color) override;
    GdiHandle CreateFontIndirect(const FontDesc& font) override;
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

    // Ends the metafile and returns its bytes; later calls add nothing. Calling it
    // again returns the same bytes.
    std::string CloseMetaFile();

private:
    void AddRecord(std::uint16_t function, const std::vector<std::uint16_t>& words);
    // Records the creation of an object and returns its table slot.
    int RecordCreate(GdiHandle object);
    bool AddPolyRecord(std::uint16_t function, std::span<const POINT> points);

    std::vector<std::uint16_t> mRecords;
    std::uint32_t mLargestRecord = 3;
    std::vector<bool> mSlotUsed;
    std::map<GdiHandle, int> mSlots;
    bool mClosed = false;
    std::string mBits;
};

// The 22-byte header of a placeable metafile file: the key 0x9AC6CDD7, handle 0,
// the bounding box in logical units, the logical units per inch, 0, and the
// checksum (exclusive or of the ten words before it). The file is this header
// followed by the metafile's bytes.
std::string PlaceableMetafileHeader(std::int16_t left, std::int16_t top, std::int16_t right,
                                    std::int16_t bottom, std::uint16_t unitsPerInch);
