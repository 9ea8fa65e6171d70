#pragma once

#include "foundation/text/VString.h"

#include <cstddef>
#include <cstdint>

class Record;

/// The facts of the skin-model file that its reader and its writer share.
namespace skin_model_format {

inline constexpr std::uint32_t kFirstVersionWithFrameRange = 6;
inline constexpr std::uint32_t kFirstVersionWithTrackFiles = 7;
inline constexpr std::uint32_t kFirstVersionWithTrackFolder = 8;
inline constexpr std::uint32_t kVersion = 8;

struct Header {
    /// The bytes "DMSV".
    static constexpr std::uint32_t kIdentity = 0x56534D44;
    static constexpr std::size_t kReservedBytes = 60;

    std::uint32_t uIdentity = kIdentity;
    std::uint32_t uVersion = kVersion;
    std::int32_t iSkinNum = 0;
    std::int32_t iActionNum = 0;
    std::int32_t iHangerNum = 0;
    std::int32_t iPropertyNum = 0;

    void Fields(Record& record);
};

/// The file names its parts by their titles. Either of the two may be empty.
VString InFolder(std::string_view folder, std::string_view title);

} // namespace skin_model_format
