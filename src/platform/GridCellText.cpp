/*
 * Implements the parts of the 24-byte cell text that touch the heap. A move takes the bytes whole
 * and leaves the source empty. The slow assign builds the new text before Release frees the old
 * one, because the text passed in may point into this cell's own storage.
 */
#include "GridCellText.h"

#include <cstring>

GridCellText::GridCellText(GridCellText&& other) noexcept {
    std::memcpy(mBytes, other.mBytes, Bytes);
    // The source drops its claim to any heap block, so only this cell frees it, and the source
    // reads as empty afterwards.
    other.mBytes[SizeAt] = 0;
}

GridCellText& GridCellText::operator=(const GridCellText& other) {
    if (this != &other)
        Assign(other.View());
    return *this;
}

GridCellText& GridCellText::operator=(GridCellText&& other) noexcept {
    if (this != &other) {
        Release();
        std::memcpy(mBytes, other.mBytes, Bytes);
        other.mBytes[SizeAt] = 0;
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
            std::memcpy(mBytes, copy, text.size());
        mBytes[SizeAt] = static_cast<char>(text.size());
    } else {
        char* data = new char[text.size()];
        std::memcpy(data, text.data(), text.size());
        // The new block is filled before the old one goes, so a text taken from this cell's own
        // heap block is still readable at the copy above.
        Release();
        const Heap heap{data, text.size()};
        std::memcpy(mBytes, &heap, sizeof heap);
        mBytes[SizeAt] = OnHeap;
    }
}

void GridCellText::Release() {
    if (mBytes[SizeAt] == OnHeap)
        delete[] HeapText().data();
    mBytes[SizeAt] = 0;
}
