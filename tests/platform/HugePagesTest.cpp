#include "HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The advice changes no byte, before or after the pages are touched, whatever
// the range: empty, smaller than a huge page, unaligned, or spanning several.
TEST(HugePages, AdviceChangesNoByteOfAnyRange) {
    std::vector<uint32_t> block(3 << 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint32_t>(i * 2654435761u);
    AdviseHugePages(nullptr, 0);
    AdviseHugePages(block.data(), 0);
    AdviseHugePages(block.data() + 1, 100);
    AdviseHugePages(block.data() + 3, block.size() * sizeof(uint32_t) - 17);
    size_t wrong = 0;
    for (size_t i = 0; i < block.size(); ++i)
        wrong += block[i] != static_cast<uint32_t>(i * 2654435761u);
    EXPECT_EQ(wrong, 0u);

    std::vector<uint64_t> fresh;
    fresh.reserve(1 << 20);
    AdviseHugePages(fresh.data(), fresh.capacity() * sizeof(uint64_t));
    fresh.assign(1 << 20, 7);
    EXPECT_EQ(fresh.front(), 7u);
    EXPECT_EQ(fresh.back(), 7u);
}

// A buffer on mapped pages keeps its bytes as it grows and shrinks.
TEST(HugePages, APageAllocatedBufferKeepsItsBytes) {
    std::vector<char, PageAllocator<char>> buffer;
    EXPECT_TRUE(buffer.empty());
    for (int round = 0; round < 40; ++round)
        for (int i = 0; i < 100000; ++i)
            buffer.push_back(static_cast<char>((round * 7 + i) % 251));
    buffer.resize(buffer.size() / 2);
    size_t wrong = 0;
    for (size_t k = 0; k < buffer.size(); ++k)
        wrong += buffer[k] !=
                 static_cast<char>((static_cast<int>(k / 100000) * 7 + static_cast<int>(k % 100000)) % 251);
    EXPECT_EQ(wrong, 0u);
    std::vector<char, PageAllocator<char>> empty;
    empty.reserve(0);
    empty.shrink_to_fit();
}

// Mapped blocks of 2 MB or more started anywhere, so a block's first and last
// 2 MB were never whole huge pages: each now starts on one and all of it is usable.
TEST(HugePages, ALargeMappedBlockStartsOnAHugePage) {
    constexpr size_t Huge = size_t{2} << 20;
    for (const size_t bytes : {Huge, Huge + 1, 5 * Huge + 123, 33 * Huge + 4096}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<char*>(MapPages(bytes));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % Huge, 0u);
        block[0] = 1;
        block[bytes - 1] = 2;
        EXPECT_EQ(block[0] + block[bytes - 1], 3);
        UnmapPages(block, bytes);
    }
    void* small = MapPages(100);
    static_cast<char*>(small)[99] = 1;
    UnmapPages(small, 100);
}

// Regression: a size near the top of size_t wrapped round when the extra huge
// page was added, and a small block came back as if it were that large.
TEST(HugePages, ASizeBeyondWhatCanBeMappedIsRefused) {
    constexpr size_t Huge = size_t{2} << 20;
    for (const size_t bytes : {SIZE_MAX, SIZE_MAX - Huge + 1, SIZE_MAX / 2 + 1})
        EXPECT_THROW(MapPages(bytes), std::bad_alloc) << bytes;
    PageAllocator<uint64_t> allocator;
    EXPECT_THROW(allocator.allocate(SIZE_MAX / 4), std::bad_alloc);
}
