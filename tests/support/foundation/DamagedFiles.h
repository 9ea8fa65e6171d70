#pragma once

#include "support/foundation/Bytes.h"

#include <gtest/gtest.h>

#include <functional>

class TempProgramFolder;
class VFile;

// Tries damaged copies of a good file against a loader:
//
//     const Loader load = FromMemory([](VFile& file) { return LampRow().Load(file); });
//     EXPECT_TRUE(RefusesEveryTruncation(ThreeLamps(), load));
//     EXPECT_TRUE(SurvivesCorruption(ThreeLamps(), load));
//
// Each first requires that the whole file loads. A loader may make expectations of its own on every attempt.

/// Tells whether the bytes loaded.
using Loader = std::function<bool(ByteView)>;

/// Hands the bytes over as a `MemoryFile`.
Loader FromMemory(std::function<bool(VFile&)> load);
/// Writes the bytes to a path before each attempt.
Loader FromDisk(const TempProgramFolder& folder, std::string_view path, std::function<bool()> load);

/// Every shorter beginning must be refused, apart from the lengths at which the format may end.
testing::AssertionResult RefusesEveryTruncation(ByteView whole, const Loader& load,
                                                const std::vector<std::size_t>& validLengths = {});

/// The same for lines of text, where a cut within the last line cannot be told from a shorter value.
testing::AssertionResult RefusesEveryMissingLine(ByteView whole, const Loader& load);

/// Flips bits, overwrites and moves bytes, and plants extreme counts in binary and in digits, the same way in each
/// run. The loader may take or refuse each copy, but must not throw, crash, hang or upset a sanitizer.
testing::AssertionResult SurvivesCorruption(ByteView whole, const Loader& load, int attempts = 1000);
