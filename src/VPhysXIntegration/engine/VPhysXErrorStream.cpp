/*
 * Formats the SDK's errors, assertions and messages as lines for the attached log; with no log
 * attached, nothing is formatted.
 */
#include "VPhysXIntegration/engine/VPhysXErrorStream.h"

#include "foundation/log/VLogFile.h"
#include "platform/os/Format.h"

#include <array>

using namespace physics;

namespace {

/// A longer report is cut.
using Line = std::array<char, 1024>;

const char* WordFor(NxErrorCode code)
{
    switch (code) {
    case NxErrorCode::InvalidParameter: return "invalid parameter";
    case NxErrorCode::InvalidOperation: return "invalid operation";
    case NxErrorCode::OutOfMemory: return "out of memory";
    case NxErrorCode::Info: return "info";
    case NxErrorCode::Warning: return "warning";
    // A code without a case above is still logged, under these words.
    default: return "unknown error";
    }
}

} // namespace

void VPhysXErrorStream::reportError(NxErrorCode code, const char* szMessage, const char* szFile, int line)
{
    if (!m_pLog)
        return;
    Line text;
    os::FormatTo(text, "NxErrorStream => %s (%d) : %s : %s", szFile, line, WordFor(code), szMessage);
    m_pLog->LogString(text.data());
}

NxAssertResponse VPhysXErrorStream::reportAssertViolation(const char* szMessage, const char* szFile, int line)
{
    if (m_pLog)
        m_pLog->Log("NxErrorStream => access violation : %s (%s line %d)", szMessage, szFile, line);
    // The SDK is told to carry on whether or not there is a log. In the log, the assertion appears
    // under the words "access violation".
    return NxAssertResponse::Continue;
}

void VPhysXErrorStream::print(const char* szMessage)
{
    if (!m_pLog)
        return;
    Line text;
    os::FormatTo(text, "NxErrorStream => %s", szMessage);
    m_pLog->LogString(text.data());
}
