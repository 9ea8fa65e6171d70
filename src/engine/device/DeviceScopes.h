#pragma once

#include "engine/device/V3DDevice.h"

#include <utility>

/// Runs a function on every way out of a scope. A pass that ends on fixed states, not on those that it found, sets
/// them with this: `const ScopeExit finish([&] { device.SetZWriteEnable(true); });`
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : m_function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_function(); }

private:
    Function m_function;
};

/// Sets a render state until the end of the scope, and then the value that it had, or `afterwards`.
class ScopedRenderState {
public:
    ScopedRenderState(V3DDevice& device, gpu::RenderState state, gpu::StateValue value,
                      std::optional<gpu::StateValue> afterwards = {})
        : m_device(device), m_state(state), m_afterwards(afterwards.value_or(device.GetDeviceRenderState(state)))
    {
        device.SetDeviceRenderState(state, value);
    }
    ScopedRenderState(const ScopedRenderState&) = delete;
    ScopedRenderState& operator=(const ScopedRenderState&) = delete;
    ~ScopedRenderState() { m_device.SetDeviceRenderState(m_state, m_afterwards); }

private:
    V3DDevice& m_device;
    gpu::RenderState m_state;
    gpu::StateValue m_afterwards;
};

/// Holds clip plane 0 in clip space, where a vertex shader needs it, and then puts its world form back.
class ScopedClipSpacePlane {
public:
    ScopedClipSpacePlane(V3DDevice& device, const V3DMATRIX4& viewProjection);
    ScopedClipSpacePlane(const ScopedClipSpacePlane&) = delete;
    ScopedClipSpacePlane& operator=(const ScopedClipSpacePlane&) = delete;
    ~ScopedClipSpacePlane() { m_device.SetClipPlane(m_worldPlane); }

private:
    V3DDevice& m_device;
    V3DVECTOR4 m_worldPlane;
};
