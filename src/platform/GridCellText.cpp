#include "GridCellText.h"

#include <cstring>

GridCellText::GridCellText(GridCellText&& other) noexcept {
    std::memcpy(static_cast<void*>(this), &other, sizeof(GridCellText));
    other.mSize = 0;
}

GridCellText& GridCellText::operator=(const GridCellText& other) {
    if (this != &other)
        Assign(other.View());
    return *this;
}

GridCellText& GridCellText::operator=(GridCellText&& other) noexcept {
    if (this != &other) {
        Release();
        std::memcpy(static_cast<void*>(this), &other, sizeof(GridCellText));
        other.mSize = 0;
    }
    return *this;
}

void GridCellText::AssignSlowly(std::string_view text) {
    // text may lie in this cell's own storage: copy it before releasing that
    if (text.size() <= InPlace) {
        char copy[InPlace];
        if (!text.empty())
            std::memcpy(copy, text.data(), text.size());
        Release();
        if (!text.empty())
            std::memcpy(mChars, copy, text.size());
        mSize = static_cast<unsigned char>(text.size());
    } else {
        char* data = new char[text.size()];
        std::memcpy(data, text.data(), text.size());
        Release();
        mHeap = {data, text.size()};
        mSize = OnHeap;
    }
}

void GridCellText::Release() {
    if (mSize == OnHeap)
        delete[] mHeap.Data;
    mSize = 0;
}
