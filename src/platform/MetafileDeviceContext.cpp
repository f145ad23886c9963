/*
 * Builds a Windows metafile in memory while the base device context keeps its own state. Each
 * state or drawing override appends one record to a word buffer and, where the base tracks that
 * state, forwards the call to it. Creating an object goes through the base for a handle;
 * RecordCreate then gives the object the lowest free table slot and writes its create record, and
 * SelectObject and DeleteObject refer to that slot. CloseMetaFile appends the end record and marks
 * the context closed, so AddRecord drops every later record. It then writes a nine-word header and
 * the records as little-endian bytes. PlaceableMetafileHeader builds the separate prefix that a
 * file written to disk begins with.
 */
#include "MetafileDeviceContext.h"

#include "Codepage.h"
#include "FontMap.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// Record functions of the Windows metafile format.
namespace Record {
constexpr std::uint16_t Eof = 0x0000;
constexpr std::uint16_t SetBkColor = 0x0201;
constexpr std::uint16_t SetBkMode = 0x0102;
constexpr std::uint16_t SetMapMode = 0x0103;
constexpr std::uint16_t SetRop2 = 0x0104;
constexpr std::uint16_t SetTextAlign = 0x012E;
constexpr std::uint16_t SetTextColor = 0x0209;
constexpr std::uint16_t SetWindowOrg = 0x020B;
constexpr std::uint16_t SetWindowExt = 0x020C;
constexpr std::uint16_t SetViewportOrg = 0x020D;
constexpr std::uint16_t SetViewportExt = 0x020E;
constexpr std::uint16_t LineTo = 0x0213;
constexpr std::uint16_t MoveTo = 0x0214;
constexpr std::uint16_t SetPixel = 0x041F;
constexpr std::uint16_t Ellipse = 0x0418;
constexpr std::uint16_t Rectangle = 0x041B;
constexpr std::uint16_t Polygon = 0x0324;
constexpr std::uint16_t Polyline = 0x0325;
constexpr std::uint16_t TextOut = 0x0521;
constexpr std::uint16_t SelectObject = 0x012D;
constexpr std::uint16_t DeleteObject = 0x01F0;
constexpr std::uint16_t CreatePenIndirect = 0x02FA;
constexpr std::uint16_t CreateFontIndirect = 0x02FB;
constexpr std::uint16_t CreateBrushIndirect = 0x02FC;
} // namespace Record

constexpr std::uint16_t MemoryMetafile = 1;
// The header length in words, which is also written as the header's own second word; 9 words are
// 18 bytes.
constexpr std::uint16_t HeaderWords = 9;
constexpr std::uint16_t Version300 = 0x0300;
constexpr std::uint16_t BrushSolid = 0;
constexpr std::uint16_t BrushNull = 1;
// The face name field has a fixed size; FontWords keeps at most 31 name bytes, so at least one
// zero byte always ends the name.
constexpr size_t FaceNameBytes = 32;
// Each record starts with a 32-bit size in words (two words) and the function word, so an empty
// record is 3 words, which is why mLargestRecord starts at 3.
constexpr size_t RecordHeaderWords = 3;

// A coordinate as the format's 16-bit word.
std::uint16_t Coord(int value) {
    // Clamping before narrowing makes out-of-range values saturate instead of wrapping: 40000 is
    // stored as 0x7FFF and -40000 as -32768, which is 0x8000.
    return static_cast<std::uint16_t>(std::clamp(value, -32768, 32767));
}

std::uint16_t Low(std::uint32_t value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}
std::uint16_t High(std::uint32_t value) {
    return static_cast<std::uint16_t>(value >> 16);
}

// Bytes packed two to a word, the first in the low byte; an odd count is padded with 0.
void AppendBytes(std::vector<std::uint16_t>& words, const std::string& bytes) {
    // Example: "abc" gives the words 0x6261 and 0x0063, the odd last byte taking a zero high byte.
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint16_t low = static_cast<unsigned char>(bytes[i]);
        const std::uint16_t high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        words.push_back(static_cast<std::uint16_t>(low | (high << 8)));
    }
}

void AppendWord(std::string& bytes, std::uint16_t word) {
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
}

// Five clamped words, then 8 bytes for the flags, the character set and the defaults, then 32 face
// bytes, packed two to a word: 5 + 20 = 25 parameter words.
std::vector<std::uint16_t> FontWords(const FontDesc& font) {
    std::vector<std::uint16_t> words{Coord(font.Height), Coord(font.Width), Coord(font.Escapement),
                                     Coord(font.Orientation), Coord(font.Weight)};
    std::string bytes;
    bytes.push_back(font.Italic ? 1 : 0);
    bytes.push_back(font.Underline ? 1 : 0);
    bytes.push_back(font.StrikeOut ? 1 : 0);
    bytes.push_back(static_cast<char>(font.CharSet));
    bytes.append(4, '\0'); // output and clip precision, quality, pitch and family: defaults
    // Truncate to 31 bytes, then pad to 32 with zeros; a 5-byte name gets 27 zero bytes.
    std::string face = font.FaceName.substr(0, FaceNameBytes - 1);
    face.resize(FaceNameBytes, '\0');
    bytes += face;
    AppendBytes(words, bytes);
    return words;
}

} // namespace

MetafileDeviceContext::MetafileDeviceContext() = default;

// After CloseMetaFile nothing is appended, so later calls change neither the buffer nor the
// header's largest-record value. The size counts the three header words plus the parameters: a
// MoveTo with 2 parameter words has size 5.
void MetafileDeviceContext::AddRecord(std::uint16_t function, const std::vector<std::uint16_t>& words) {
    if (mClosed)
        return;
    const std::uint32_t size = static_cast<std::uint32_t>(RecordHeaderWords + words.size());
    mRecords.push_back(Low(size));
    mRecords.push_back(High(size));
    mRecords.push_back(function);
    mRecords.insert(mRecords.end(), words.begin(), words.end());
    mLargestRecord = std::max(mLargestRecord, size);
}

// Returns -1 and records nothing for a handle the base does not know, or once the context is
// closed.
int MetafileDeviceContext::RecordCreate(GdiHandle object) {
    const GdiObject* found = FindObject(object);
    if (!found || mClosed)
        return -1;
    // The lowest free slot is reused first. With slots [used, free, used] the object gets slot 1;
    // with [used, used] it gets 2 and the vector grows. Its length is the table size written in
    // the header.
    const auto freeSlot = std::find(mSlotUsed.begin(), mSlotUsed.end(), false);
    const int slot = static_cast<int>(freeSlot - mSlotUsed.begin());
    if (freeSlot == mSlotUsed.end())
        mSlotUsed.push_back(true);
    else
        *freeSlot = true;
    // SelectObject and DeleteObject find the slot here; the records carry slot indexes, not
    // handles.
    mSlots[object] = slot;
    switch (found->Kind) {
    case ObjectKind::Pen:
        // The record holds the style, the width, a zero word, and the colour split into low and
        // high words.
        AddRecord(Record::CreatePenIndirect, {Coord(found->Pen.Style), Coord(found->Pen.Width), 0,
                                              Low(found->Pen.Color), High(found->Pen.Color)});
        break;
    case ObjectKind::Brush:
        // The record holds the brush style word (null or solid), the colour as two words, and a
        // trailing zero word.
        AddRecord(Record::CreateBrushIndirect, {found->Brush.Null ? BrushNull : BrushSolid,
                                                Low(found->Brush.Color), High(found->Brush.Color), 0});
        break;
    case ObjectKind::Font:
        AddRecord(Record::CreateFontIndirect, FontWords(found->Font));
        break;
    case ObjectKind::None:
        break;
    }
    return slot;
}

GdiHandle MetafileDeviceContext::CreatePen(int style, int width, ColorRef color) {
    // The base call comes first so that FindObject inside RecordCreate can see the new handle. The
    // handle is returned even when nothing is recorded because the context is closed.
    const GdiHandle handle = DeviceContext::CreatePen(style, width, color);
    RecordCreate(handle);
    return handle;
}

GdiHandle MetafileDeviceContext::CreateSolidBrush(ColorRef color) {
    const GdiHandle handle = DeviceContext::CreateSolidBrush(color);
    RecordCreate(handle);
    return handle;
}

GdiHandle MetafileDeviceContext::CreateFontIndirect(const FontDesc& font) {
    const GdiHandle handle = DeviceContext::CreateFontIndirect(font);
    RecordCreate(handle);
    return handle;
}

GdiHandle MetafileDeviceContext::SelectObject(GdiHandle object) {
    const GdiHandle previous = DeviceContext::SelectObject(object);
    // A zero from the base means the selection failed; no record is written.
    if (previous == 0)
        return 0;
    // A stock object enters the table when first selected and stays there.
    auto slot = mSlots.find(object);
    // A handle without a slot, such as a stock object, gets its create record here on first
    // selection.
    if (slot == mSlots.end()) {
        // The base has already selected the object; only the record is skipped when the slot
        // cannot be made, as after closing.
        if (RecordCreate(object) < 0)
            return previous;
        slot = mSlots.find(object);
    }
    AddRecord(Record::SelectObject, {static_cast<std::uint16_t>(slot->second)});
    return previous;
}

bool MetafileDeviceContext::DeleteObject(GdiHandle object) {
    const GdiObject* found = FindObject(object);
    // The stock flag is read before the base call deletes the object.
    const bool stock = found && found->StockIndex >= 0;
    if (!DeviceContext::DeleteObject(object))
        return false;
    const auto slot = mSlots.find(object);
    // Stock objects keep their slot for the rest of the metafile, and an object that never got a
    // slot has no delete record.
    if (stock || slot == mSlots.end())
        return true;
    AddRecord(Record::DeleteObject, {static_cast<std::uint16_t>(slot->second)});
    // Freeing the slot lets the next RecordCreate reuse it; the header's table size, taken from
    // mSlotUsed.size(), does not shrink.
    mSlotUsed[static_cast<size_t>(slot->second)] = false;
    mSlots.erase(slot);
    return true;
}

int MetafileDeviceContext::SetTextAlign(int flags) {
    AddRecord(Record::SetTextAlign, {static_cast<std::uint16_t>(flags)});
    return DeviceContext::SetTextAlign(flags);
}

ColorRef MetafileDeviceContext::SetTextColor(ColorRef color) {
    // The top byte is masked off: 0x02123456 is recorded as low 0x3456 and high 0x0012.
    AddRecord(Record::SetTextColor, {Low(color & 0xFFFFFF), High(color & 0xFFFFFF)});
    return DeviceContext::SetTextColor(color);
}

ColorRef MetafileDeviceContext::SetBkColor(ColorRef color) {
    AddRecord(Record::SetBkColor, {Low(color & 0xFFFFFF), High(color & 0xFFFFFF)});
    return DeviceContext::SetBkColor(color);
}

int MetafileDeviceContext::SetBkMode(int mode) {
    AddRecord(Record::SetBkMode, {static_cast<std::uint16_t>(mode)});
    return DeviceContext::SetBkMode(mode);
}

int MetafileDeviceContext::SetROP2(int mode) {
    AddRecord(Record::SetRop2, {static_cast<std::uint16_t>(mode)});
    return DeviceContext::SetROP2(mode);
}

int MetafileDeviceContext::SetMapMode(int mode) {
    AddRecord(Record::SetMapMode, {static_cast<std::uint16_t>(mode)});
    return DeviceContext::SetMapMode(mode);
}

// The format stores the y value before the x value in these records.
SIZE MetafileDeviceContext::SetWindowExtEx(int cx, int cy) {
    AddRecord(Record::SetWindowExt, {Coord(cy), Coord(cx)});
    return DeviceContext::SetWindowExtEx(cx, cy);
}

POINT MetafileDeviceContext::SetWindowOrgEx(int x, int y) {
    AddRecord(Record::SetWindowOrg, {Coord(y), Coord(x)});
    return DeviceContext::SetWindowOrgEx(x, y);
}

SIZE MetafileDeviceContext::SetViewportExtEx(int cx, int cy) {
    AddRecord(Record::SetViewportExt, {Coord(cy), Coord(cx)});
    return DeviceContext::SetViewportExtEx(cx, cy);
}

POINT MetafileDeviceContext::SetViewportOrgEx(int x, int y) {
    AddRecord(Record::SetViewportOrg, {Coord(y), Coord(x)});
    return DeviceContext::SetViewportOrgEx(x, y);
}

POINT MetafileDeviceContext::MoveToEx(int x, int y) {
    AddRecord(Record::MoveTo, {Coord(y), Coord(x)});
    return DeviceContext::MoveToEx(x, y);
}

bool MetafileDeviceContext::LineTo(int x, int y) {
    AddRecord(Record::LineTo, {Coord(y), Coord(x)});
    // The base is not called; only the current position moves. The result is false once the
    // context is closed.
    SetCurrentPosition({x, y});
    return !mClosed;
}

bool MetafileDeviceContext::AddPolyRecord(std::uint16_t function, std::span<const POINT> points) {
    // The count word must fit a signed 16-bit value, and a single point draws nothing.
    // Out-of-range counts give false with no record. Each point is stored x then y, unlike the
    // single-point records.
    if (points.size() < 2 || points.size() > 32767)
        return false;
    std::vector<std::uint16_t> words{static_cast<std::uint16_t>(points.size())};
    for (const POINT& point : points) {
        words.push_back(Coord(point.x));
        words.push_back(Coord(point.y));
    }
    AddRecord(function, words);
    return !mClosed;
}

bool MetafileDeviceContext::Polyline(std::span<const POINT> points) {
    return AddPolyRecord(Record::Polyline, points);
}

bool MetafileDeviceContext::Polygon(std::span<const POINT> points) {
    return AddPolyRecord(Record::Polygon, points);
}

bool MetafileDeviceContext::Rectangle(int left, int top, int right, int bottom) {
    // The corners are stored in reverse order: bottom, right, top, left.
    AddRecord(Record::Rectangle, {Coord(bottom), Coord(right), Coord(top), Coord(left)});
    return !mClosed;
}

bool MetafileDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    AddRecord(Record::Ellipse, {Coord(bottom), Coord(right), Coord(top), Coord(left)});
    return !mClosed;
}

ColorRef MetafileDeviceContext::SetPixel(int x, int y, ColorRef color) {
    color &= 0xFFFFFF;
    AddRecord(Record::SetPixel, {Low(color), High(color), Coord(y), Coord(x)});
    // Returns the colour without its top byte, or -1 once closed.
    return mClosed ? -1 : color;
}

bool MetafileDeviceContext::TextOut(int x, int y, const std::string& text) {
    // The count word must fit 16 bits, so longer text is cut to 32767 bytes. "Hi" gives the words
    // 2, 0x6948, y, x: a record of size 3 + 4 = 7.
    const std::string bytes = text.substr(0, 32767);
    std::vector<std::uint16_t> words{static_cast<std::uint16_t>(bytes.size())};
    AppendBytes(words, bytes);
    words.push_back(Coord(y));
    words.push_back(Coord(x));
    AddRecord(Record::TextOut, words);
    return !mClosed;
}

int MetafileDeviceContext::TextWidth(const FontDesc& font, const std::string& text) const {
    // The text is taken as Windows-1252 bytes, converted by FromCp1252, and measured with the Qt
    // font that QtFont chooses.
    return QFontMetrics(QtFont(font)).horizontalAdvance(FromCp1252(text));
}

bool MetafileDeviceContext::BitBlt(int, int, int, int, const DeviceContext&, int, int, std::uint32_t) {
    return false;
}

std::string MetafileDeviceContext::CloseMetaFile() {
    // A repeated call returns the bytes built by the first call.
    if (mClosed)
        return mBits;
    // The end record must be added before mClosed is set, because AddRecord drops everything once
    // closed.
    AddRecord(Record::Eof, {});
    mClosed = true;
    // Counts the header plus every record, including the end record: an empty metafile is 9 + 3 =
    // 12 words, 24 bytes.
    const std::uint32_t totalWords = static_cast<std::uint32_t>(HeaderWords + mRecords.size());
    // In order: the memory type, the header length, the version, the total size (low, high), the
    // object table size, the largest record (low, high), and a zero word.
    const std::uint16_t header[HeaderWords] = {
        MemoryMetafile,      HeaderWords,          Version300,
        Low(totalWords),     High(totalWords),     static_cast<std::uint16_t>(mSlotUsed.size()),
        Low(mLargestRecord), High(mLargestRecord), 0};
    mBits.reserve(totalWords * 2);
    for (std::uint16_t word : header)
        AppendWord(mBits, word);
    for (std::uint16_t word : mRecords)
        AppendWord(mBits, word);
    // The word buffer is no longer needed; mBits keeps the result for later calls.
    mRecords.clear();
    return mBits;
}

// Ten words and their exclusive-or checksum, each written low byte first: 22 bytes.
std::string PlaceableMetafileHeader(std::int16_t left, std::int16_t top, std::int16_t right,
                                    std::int16_t bottom, std::uint16_t unitsPerInch) {
    constexpr std::uint32_t Key = 0x9AC6CDD7;
    const std::uint16_t words[10] = {Low(Key),
                                     High(Key),
                                     0,
                                     static_cast<std::uint16_t>(left),
                                     static_cast<std::uint16_t>(top),
                                     static_cast<std::uint16_t>(right),
                                     static_cast<std::uint16_t>(bottom),
                                     unitsPerInch,
                                     0,
                                     0};
    std::uint16_t checksum = 0;
    std::string bytes;
    for (std::uint16_t word : words) {
        checksum ^= word;
        AppendWord(bytes, word);
    }
    AppendWord(bytes, checksum);
    return bytes;
}
