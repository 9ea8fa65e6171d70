#pragma once

#include <cstdint>

namespace gpu {

/// Why a call gave false or null. Logs show the number in hexadecimal.
enum class Error : std::uint32_t {
    None = 0,
    OutOfVideoMemory = 0x8876017C,
    DriverFault = 0x88760827,
    DeviceLost = 0x88760868,     ///< and it cannot be reset yet
    DeviceNotReset = 0x88760869, ///< it was lost, and a reset will bring it back
    NotAvailable = 0x8876086A,
    InvalidCall = 0x8876086C,
};

/// The reason for the calling thread's latest failure.
Error LastError();
inline unsigned LastErrorCode()
{
    return static_cast<unsigned>(LastError());
}

const char* ErrorText(Error error);

/// Notes `error` for `LastError` and gives false.
bool Fail(Error error);

} // namespace gpu
