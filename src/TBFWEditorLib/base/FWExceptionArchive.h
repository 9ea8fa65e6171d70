#pragma once

#include <cstdint>

/// Why an archive could not go on. The numbers are the causes that callers and logs report.
enum class FWArchiveCause : std::int32_t {
    ReadFailed = 0,    ///< the stream ended early or refused to read
    WriteFailed = 1,   ///< the stream took fewer bytes than it was given
    BadTag = 2,        ///< an object record's tag is neither 0 nor 1
    BadClassIndex = 3, ///< an object record names a class index that the archive has not given out
    BadClass = 4,      ///< an object record names a class that cannot be stored, or not one of the kind expected
};

/// Thrown by value by every failing archive operation.
struct FWExceptionArchive {
    std::int32_t m_iReserved = 0;
    FWArchiveCause m_cause;
};
