/*
 * Keeps the latest error for each thread apart, so failures on one thread do not overwrite
 * another's.
 */
#include "platform/gpu/Error.h"

namespace gpu {
namespace {

thread_local Error g_lastError = Error::None;

} // namespace

Error LastError()
{
    return g_lastError;
}

bool Fail(Error error)
{
    g_lastError = error;
    return false;
}

const char* ErrorText(Error error)
{
    switch (error) {
    case Error::None: return "No error";
    case Error::OutOfVideoMemory: return "Out of video memory";
    case Error::DriverFault: return "The graphics driver failed";
    case Error::DeviceLost: return "The device is lost";
    case Error::DeviceNotReset: return "The device waits for a reset";
    case Error::NotAvailable: return "Not available";
    case Error::InvalidCall: return "Invalid call";
    }
    // Reached only by a number without a name in the enum. With no default case, compilers can
    // warn about a missing one.
    return "Unknown error";
}

} // namespace gpu
