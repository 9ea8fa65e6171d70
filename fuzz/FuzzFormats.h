#pragma once

#include "support/foundation/Bytes.h"

#include <span>

class GfxRig;

/// The folder in which the inputs are written, among the files of an ArmModel.
inline constexpr char kFuzzModel[] = "Fuzz\\arm.smd";

/// A file format that the program reads.
struct FuzzFormat {
    const char* szName;

    /// Where each input is written. The starter content's files with that extension are seeds.
    const char* szPath;

    /// Loads the file, and uses whatever loaded.
    void (*load)(GfxRig& rig, const char* szPath);

    /// Further seeds, for what the starter content has not, or not small enough.
    std::vector<Bytes> (*makeSeeds)() = nullptr;
};

std::span<const FuzzFormat> GetFuzzFormats();
