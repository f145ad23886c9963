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
        if (text.size() <= InPlace && mBytes[SizeAt] != OnHeap) {
            if (!text.empty())
                std::memmove(mBytes, text.data(), text.size()); // text may lie in mBytes
            mBytes[SizeAt] = static_cast<char>(text.size());
            return;
        }
        AssignSlowly(text);
    }
    std::string_view View() const {
        if (mBytes[SizeAt] == OnHeap)
            return HeapText();
        return {mBytes, static_cast<unsigned char>(mBytes[SizeAt])};
    }

private:
    // The last byte holds the size, or OnHeap: then the first bytes hold the
    // heap text's address and size.
    static constexpr size_t Bytes = 24;
    static constexpr size_t InPlace = Bytes - 1;
    static constexpr size_t SizeAt = Bytes - 1;
    static constexpr char OnHeap = static_cast<char>(255);
    struct Heap {
        char* Data;
        size_t Size;
    };
    static_assert(sizeof(Heap) <= SizeAt);
    std::string_view HeapText() const {
        Heap heap;
        std::memcpy(&heap, mBytes, sizeof heap);
        return {heap.Data, heap.Size};
    }
    void AssignSlowly(std::string_view text);
    void Release();

    alignas(Heap) char mBytes[Bytes] = {};
};
