#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// Asks the system to back the whole 2 MB pages inside [data, data + bytes)
// with huge pages when they are first touched: a large block filled once then
// costs one page fault per 2 MB instead of one per 4 kB, which matters most
// on a virtual machine. Changes no byte; does nothing where the system has no
// such pages or the range holds none.
void AdviseHugePages(void* data, size_t bytes);

// Whole pages mapped for `bytes` (huge pages advised), and their unmapping:
// the memory goes back to the system as soon as it is freed, whatever the
// allocator's thresholds. Throws std::bad_alloc when none is left or bytes
// is beyond what can be mapped.
void* MapPages(size_t bytes);
void UnmapPages(void* data, size_t bytes);

// An allocator for large buffers that are filled once and freed whole (a
// file's bytes held for a while): their pages never stay with the process.
template <class T> struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U> PageAllocator(const PageAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(MapPages(n * sizeof(T)));
    }
    void deallocate(T* data, size_t n) { UnmapPages(data, n * sizeof(T)); }
    template <class U> bool operator==(const PageAllocator<U>&) const { return true; }
};
