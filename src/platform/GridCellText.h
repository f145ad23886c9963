#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// A grid cell's single-byte text in 24 bytes: up to 23 bytes in place, longer
// texts on the heap. A general number text (22 bytes at most) always fits in
// place, so a grid of numbers costs no allocation per cell.
class GridCellText {
public:
    GridCellText() = default;
    explicit GridCellText(std::string_view text) { Assign(text); }
    GridCellText(const GridCellText& other) { Assign(other.View()); }
    GridCellText(GridCellText&& other) noexcept;
    GridCellText& operator=(const GridCellText& other);
    GridCellText& operator=(GridCellText&& other) noexcept;
    ~GridCellText() { Release(); }

    void Assign(std::string_view text) {
        if (text.size() <= InPlace && mSize != OnHeap) {
            if (!text.empty())
                std::memmove(mChars, text.data(), text.size()); // text may lie in mChars
            mSize = static_cast<unsigned char>(text.size());
            return;
        }
        AssignSlowly(text);
    }
    std::string_view View() const {
        return mSize == OnHeap ? std::string_view(mHeap.Data, mHeap.Size) : std::string_view(mChars, mSize);
    }

private:
    static constexpr size_t InPlace = 23;
    static constexpr unsigned char OnHeap = 255;
    struct Heap {
        char* Data;
        size_t Size;
    };
    void AssignSlowly(std::string_view text);
    void Release();

    union {
        char mChars[InPlace];
        Heap mHeap;
    };
    unsigned char mSize = 0; // 0..InPlace in place, OnHeap on the heap
};
