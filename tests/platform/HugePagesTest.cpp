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
