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

void* MapPages(size_t bytes) {
    void* data =
        mmap(nullptr, bytes == 0 ? 1 : bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    AdviseHugePages(data, bytes);
    return data;
}

void UnmapPages(void* data, size_t bytes) {
    munmap(data, bytes == 0 ? 1 : bytes);
}
