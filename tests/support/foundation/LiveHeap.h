#pragma once

#include <cstddef>

/// The bytes that the process holds on its heap now, from the allocator's own books: what was allocated and not yet
/// freed, in every thread. Under AddressSanitizer, its allocator keeps the books.
std::size_t LiveHeapBytes();
