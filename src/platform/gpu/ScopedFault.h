#pragma once

#include "platform/gpu/Error.h"

namespace gpu {

enum class Operation {
    CreateDevice,
    CreateTexture, ///< surfaces and targets too
    CreateBuffer,
    CreateShader,
    Lock,
    Draw,
    Copy,
    SetRenderTarget,
    BeginScene,
    Present,
    Reset,
    Count,
};

/// While it lives, an operation fails on every device. It is how tests reach their callers' error paths.
class ScopedFault {
public:
    static constexpr int kAlways = -1;

    /// The first `spared` calls still succeed; the `failures` after them fail with `error`.
    explicit ScopedFault(Operation operation, Error error = Error::InvalidCall, int spared = 0, int failures = kAlways);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

    /// Asked by the operation itself: whether this call must fail. If so, `LastError` is set.
    static bool Strikes(Operation operation);

private:
    Operation m_operation;
};

} // namespace gpu
