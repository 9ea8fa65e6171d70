#pragma once

#include "foundation/file/VFileImage.h"

/// A ".hcm" file, held in memory while it is parsed. Its text form is read by position, and where a file ends early
/// every further line reads as an empty one: like a line that does not match, it leaves its field as it was, and
/// the parse goes on to the end; no counted item begins there (see `HCItems`). The binary form has no lines, so a
/// binary file cut short still fails.
class HCModelFile final : public VFileImage {
public:
    bool ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength = nullptr) override;
};
