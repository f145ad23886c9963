#include "HugePages.h"

#include <cstdint>

#include <sys/mman.h>

void AdviseHugePages(void* data, size_t bytes) {
    constexpr uintptr_t Huge = uintptr_t{2} << 20;
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + Huge - 1) & ~(Huge - 1);
    const uintptr_t end = (start + bytes) & ~(Huge - 1);
    // only advice: where it is refused the pages stay ordinary ones
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}
