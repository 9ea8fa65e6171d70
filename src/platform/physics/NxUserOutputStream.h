/*
 * Declares the callbacks through which the SDK's user receives errors, failed assertions and plain
 * text.
 */
#pragma once

namespace physics {

// The numbers are spelled out and leave a gap between errors and mere notices, so a new entry must
// not shift them.
enum class NxErrorCode {
    InvalidParameter = 1,
    InvalidOperation = 2,
    OutOfMemory = 3,
    InternalError = 4,
    Assertion = 5,
    Info = 205,
    Warning = 206,
};

enum class NxAssertResponse { Continue = 0, Stop = 1 };

/// Where the SDK says why it refused something.
class NxUserOutputStream {
public:
    virtual ~NxUserOutputStream() = default;

    virtual void reportError(NxErrorCode code, const char* message, const char* file, int line) = 0;
    virtual NxAssertResponse reportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void print(const char* message) = 0;
};

} // namespace physics
