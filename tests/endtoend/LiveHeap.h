#pragma once

#include <cstddef>

/// The bytes that operator new has handed out and delete has not yet taken back, in every thread: the objects of the
/// program, of Qt and of the standard library, but not the blocks that C libraries, such as the graphics driver, take
/// from malloc themselves. A program that calls it counts all its allocations from the start.
std::size_t LiveHeapBytes();
