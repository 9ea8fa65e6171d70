/*
 * Reports a failed check through the current output, repeats it on the debug output if a handler
 * had been installed, and aborts.
 */
#include "foundation/log/VAssert.h"

#include "foundation/log/VLogOutput.h"
#include "platform/os/Format.h"

#include <cstdlib>

void VAssertFailed(const char* condition, const char* file, int line)
{
    const std::string report = os::Format("Assertion failed: %s, file %s, line %d", condition, file, line);
    VLogOutput(kLogError, "%s", report.c_str());

    // Whoever watches the terminal must see it too.
    if (VSetLogOutputFunc(nullptr))
        VLogOutput(kLogError, "%s", report.c_str());
    std::abort();
}
