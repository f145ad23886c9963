#include "HugePages.h"

#include <cstdint>

#include <sys/mman.h>

namespace {

constexpr uintptr_t Huge = uintptr_t{2} << 20;
constexpr uintptr_t Page = 4096;

uintptr_t RoundUp(uintptr_t at, uintptr_t unit) {
    return (at + unit - 1) & ~(unit - 1);
}

char* Map(size_t bytes) {
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<char*>(data);
}

void Unmap(uintptr_t from, uintptr_t to) {
    if (from < to)
        munmap(reinterpret_cast<void*>(from), to - from);
}

} // namespace

void AdviseHugePages(void* data, size_t bytes) {
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = RoundUp(start, Huge);
    const uintptr_t end = (start + bytes) & ~(Huge - 1);
    // only advice: where it is refused the pages stay ordinary ones
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void* MapPages(size_t bytes) {
    if (bytes < Huge)
        return Map(bytes == 0 ? 1 : bytes);
    // bytes + Huge would wrap round to a small block
    if (bytes > SIZE_MAX - Huge)
        throw std::bad_alloc();
    // a block that starts on a huge page: one huge page more is mapped, and
    // what lies before the boundary and after the block unmapped again
    const auto mapped = reinterpret_cast<uintptr_t>(Map(bytes + Huge));
    const uintptr_t start = RoundUp(mapped, Huge);
    Unmap(mapped, start);
    Unmap(RoundUp(start + bytes, Page), mapped + bytes + Huge);
    AdviseHugePages(reinterpret_cast<void*>(start), bytes);
    return reinterpret_cast<void*>(start);
}

void UnmapPages(void* data, size_t bytes) {
    munmap(data, bytes == 0 ? 1 : bytes);
}
