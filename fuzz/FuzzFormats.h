#pragma once

#include "support/foundation/Bytes.h"

#include <optional>
#include <span>

class GfxRig;

/// The folder in which the inputs are written, among the files of an ArmModel.
inline constexpr char kFuzzModel[] = "Fuzz\\arm.smd";

/// The largest input of a format, unless it says otherwise.
inline constexpr std::size_t kSmallInputBytes = 64 << 10;

/// The processor time that one input may take, for a format whose inputs are large: a reader whose cost grows faster
/// than its file is found by it long before the bound on a whole input would be reached.
struct TimeBudget {
    /// What a load may take whatever its size, such as the runs of the file's scripts, which are bound on their own.
    double fixedSeconds;
    double secondsPerMegabyte;
};

/// A file format that the program reads.
struct FuzzFormat {
    const char* szName;

    /// Where each input is written. The starter content's files with that extension are seeds.
    const char* szPath;

    /// Loads the file, and uses whatever loaded.
    void (*load)(GfxRig& rig, const char* szPath);

    /// Further seeds, for what the starter content has not, or not small enough.
    std::vector<Bytes> (*makeSeeds)() = nullptr;

    std::size_t maxInputBytes = kSmallInputBytes;
    /// Held to by every input, where there is one.
    std::optional<TimeBudget> budget = {};
};

std::span<const FuzzFormat> GetFuzzFormats();
