/*
 * Models the objects and state of a GDI device context without drawing anything. Pens, brushes and
 * fonts get integer handles; the context selects one pen, one brush and one font and keeps text,
 * background, raster and mapping settings, each setter returning the value it replaces. Created
 * objects live in slots held through unique_ptr and reused through a free list. A handle table
 * maps each handle to its slot plus one. Seven stock objects sit in a separate array at fixed
 * handles from StockHandleBase up. Selected objects are cached as pointers, which stay valid when
 * the slot vector grows.
 */
#include "DeviceContext.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Stock objects have fixed handles, apart from the handles of created objects.
constexpr GdiHandle StockHandleBase = 0x10000;

} // namespace

// mStock gets one entry for each stock index up to SystemFont.
DeviceContext::DeviceContext() : mStock(StockObject::SystemFont + 1) {
    const auto addStock = [this](int index, GdiObject object) {
        object.StockIndex = index;
        mStock[static_cast<size_t>(index)] = object;
    };
    GdiObject object;
    object.Kind = ObjectKind::Brush;
    object.Brush = {false, 0xFFFFFF};
    addStock(StockObject::WhiteBrush, object);
    object.Brush = {false, 0};
    addStock(StockObject::BlackBrush, object);
    object.Brush = {true, 0};
    addStock(StockObject::NullBrush, object);
    object.Kind = ObjectKind::Pen;
    object.Pen = {PenStyle::Solid, 1, 0xFFFFFF};
    addStock(StockObject::WhitePen, object);
    object.Pen = {PenStyle::Solid, 1, 0};
    addStock(StockObject::BlackPen, object);
    object.Pen = {PenStyle::Null, 1, 0};
    addStock(StockObject::NullPen, object);
    object.Kind = ObjectKind::Font;
    object.Font = FontDesc{};
    object.Font.Height = 16;
    object.Font.Weight = 700;
    object.Font.FaceName = "System";
    addStock(StockObject::SystemFont, object);
    // Selects a default pen, brush and font, so the Current accessors have an object to read from
    // the start.
    DeviceContext::SelectObject(StockHandleBase + StockObject::BlackPen);
    DeviceContext::SelectObject(StockHandleBase + StockObject::WhiteBrush);
    DeviceContext::SelectObject(StockHandleBase + StockObject::SystemFont);
}

DeviceContext::~DeviceContext() = default;

// Handles come round again below the stock handles: one redraw of a large
// data set creates more objects than there are handles below them, and a
// pane's context lives as long as its window. A handle still in use is passed
// over; with none free the creation fails, as in GDI.
GdiHandle DeviceContext::FreeHandle() {
    // Tries at most one full round of handles, starting where the last search stopped. After
    // 0xFFFF the next handle wraps to 1, so it is never 0 nor a stock handle.
    for (GdiHandle tried = 1; tried < StockHandleBase; ++tried) {
        const GdiHandle handle = mNextHandle;
        mNextHandle = handle + 1 < StockHandleBase ? handle + 1 : 1;
        const auto at = static_cast<size_t>(handle);
        // A handle beyond the table has never been used, so it is free.
        if (at >= mSlotOfHandle.size() || mSlotOfHandle[at] == 0)
            return handle;
    }
    // 0 is the failure value; FindObject never accepts it.
    return 0;
}

DeviceContext::GdiObject* DeviceContext::AddObject(ObjectKind kind, GdiHandle& handle) {
    handle = FreeHandle();
    if (handle == 0)
        return nullptr;
    std::uint32_t slot = 0;
    // A freed slot is reused before a new one is allocated, so mSlots grows only to the most
    // objects alive at once.
    if (mFreeSlots.empty()) {
        slot = static_cast<std::uint32_t>(mSlots.size());
        mSlots.push_back(std::make_unique<GdiObject>());
    } else {
        slot = mFreeSlots.back();
        mFreeSlots.pop_back();
    }
    const auto at = static_cast<size_t>(handle);
    if (at >= mSlotOfHandle.size())
        mSlotOfHandle.resize(std::max(at + 1, 2 * mSlotOfHandle.size()), 0);
    // Stored as slot + 1 so that 0 can mean no object.
    mSlotOfHandle[at] = slot + 1;
    GdiObject& object = *mSlots[slot];
    object.Kind = kind;
    // -1 marks a created object, which DeleteObject tells apart from stock objects.
    object.StockIndex = -1;
    return &object;
}

GdiHandle DeviceContext::CreatePen(int style, int width, ColorRef color) {
    GdiHandle handle = 0;
    // When AddObject fails, handle is already 0 and nothing is created, so 0 is returned.
    if (GdiObject* object = AddObject(ObjectKind::Pen, handle))
        object->Pen = {style, width, color & 0xFFFFFF};
    return handle;
}

GdiHandle DeviceContext::CreateSolidBrush(ColorRef color) {
    GdiHandle handle = 0;
    if (GdiObject* object = AddObject(ObjectKind::Brush, handle))
        object->Brush = {false, color & 0xFFFFFF};
    return handle;
}

GdiHandle DeviceContext::CreateFontIndirect(const FontDesc& font) {
    GdiHandle handle = 0;
    if (GdiObject* object = AddObject(ObjectKind::Font, handle))
        object->Font = font;
    return handle;
}

GdiHandle DeviceContext::GetStockObject(int index) {
    const GdiHandle handle = StockHandleBase + index;
    // Stock handles are StockHandleBase plus the index; an index with no stock object gives 0.
    return FindObject(handle) ? handle : 0;
}

GdiHandle DeviceContext::SelectObject(GdiHandle object) {
    const GdiObject* found = FindObject(object);
    // An unknown or deleted handle falls to None and changes nothing. Otherwise the cached pointer
    // is set along with the handle, so the Current accessors need no lookup, and the handle
    // selected before of the same kind is returned.
    switch (found ? found->Kind : ObjectKind::None) {
    case ObjectKind::Pen:
        mPenObject = found;
        return std::exchange(mPen, object);
    case ObjectKind::Brush:
        mBrushObject = found;
        return std::exchange(mBrush, object);
    case ObjectKind::Font:
        mFontObject = found;
        return std::exchange(mFont, object);
    case ObjectKind::None:
        break;
    }
    return 0;
}

bool DeviceContext::DeleteObject(GdiHandle object) {
    const GdiObject* found = FindObject(object);
    if (!found)
        return false;
    // Deleting a stock object reports success but does nothing.
    if (found->StockIndex >= 0)
        return true;
    // A selected object is not deleted: the cached selection still points into its slot.
    if (object == mPen || object == mBrush || object == mFont)
        return false;
    std::uint32_t& slot = mSlotOfHandle[static_cast<size_t>(object)];
    // The slot's object stays allocated, marked None, so LiveObjectCount skips it while the slot
    // waits on the free list.
    mSlots[slot - 1]->Kind = ObjectKind::None;
    mFreeSlots.push_back(slot - 1);
    slot = 0;
    return true;
}

int DeviceContext::SetTextAlign(int flags) {
    // Each setter stores the new value and returns the old one, so a caller can restore it.
    return std::exchange(mTextAlign, flags);
}
ColorRef DeviceContext::SetTextColor(ColorRef color) {
    return std::exchange(mTextColor, color & 0xFFFFFF);
}
ColorRef DeviceContext::SetBkColor(ColorRef color) {
    return std::exchange(mBkColor, color & 0xFFFFFF);
}
int DeviceContext::SetBkMode(int mode) {
    return std::exchange(mBkMode, mode);
}
int DeviceContext::SetROP2(int mode) {
    return std::exchange(mRop2, mode);
}
int DeviceContext::SetMapMode(int mode) {
    return std::exchange(mMapMode, mode);
}
SIZE DeviceContext::SetWindowExtEx(int cx, int cy) {
    return std::exchange(mWindowExt, SIZE{cx, cy});
}
POINT DeviceContext::SetWindowOrgEx(int x, int y) {
    return std::exchange(mWindowOrg, POINT{x, y});
}
SIZE DeviceContext::SetViewportExtEx(int cx, int cy) {
    return std::exchange(mViewportExt, SIZE{cx, cy});
}
POINT DeviceContext::SetViewportOrgEx(int x, int y) {
    return std::exchange(mViewportOrg, POINT{x, y});
}
POINT DeviceContext::MoveToEx(int x, int y) {
    return std::exchange(mPosition, POINT{x, y});
}

const PenDesc& DeviceContext::CurrentPen() const {
    // The pointer is set from the constructor on, and SelectObject replaces it only with an object
    // it found.
    return mPenObject->Pen;
}
const BrushDesc& DeviceContext::CurrentBrush() const {
    return mBrushObject->Brush;
}
const FontDesc& DeviceContext::CurrentFont() const {
    return mFontObject->Font;
}

const DeviceContext::GdiObject* DeviceContext::FindObject(GdiHandle object) const {
    // Handles from StockHandleBase up index the stock array; a stock entry of kind None is not an
    // object.
    if (object >= StockHandleBase) {
        const auto index = static_cast<size_t>(object - StockHandleBase);
        return index < mStock.size() && mStock[index].Kind != ObjectKind::None ? &mStock[index] : nullptr;
    }
    const auto at = static_cast<size_t>(object);
    // Zero, negative, never-used and deleted handles find nothing.
    if (object <= 0 || at >= mSlotOfHandle.size() || mSlotOfHandle[at] == 0)
        return nullptr;
    return mSlots[mSlotOfHandle[at] - 1].get();
}

DeviceContext::ObjectKind DeviceContext::KindOf(GdiHandle object) const {
    const GdiObject* found = FindObject(object);
    return found ? found->Kind : ObjectKind::None;
}

int DeviceContext::LiveObjectCount() const {
    int count = 0;
    // Counts created objects only; stock objects are not in mSlots.
    for (const auto& object : mSlots)
        if (object->Kind != ObjectKind::None)
            ++count;
    return count;
}
