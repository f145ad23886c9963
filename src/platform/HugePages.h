#pragma once

#include <cstddef>

// Asks the system to back the whole 2 MB pages inside [data, data + bytes)
// with huge pages when they are first touched: a large block filled once then
// costs one page fault per 2 MB instead of one per 4 kB, which matters most
// on a virtual machine. Changes no byte; does nothing where the system has no
// such pages or the range holds none.
void AdviseHugePages(void* data, size_t bytes);
