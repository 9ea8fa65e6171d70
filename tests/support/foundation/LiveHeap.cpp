#include "support/foundation/LiveHeap.h"

#if defined(__SANITIZE_ADDRESS__)
// The compiler ships no header of the allocator's interface.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

std::size_t LiveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 books = mallinfo2();
    // Small blocks in the arenas, and the large ones that have a mapping of their own.
    return books.uordblks + books.hblkhd;
#endif
}
