#pragma once

#include "foundation/math/V3DVector.h"

#include <optional>

// What higher folders may hand to the engine. It owns none of them.

/// A legacy model, as the engine's model list sees it.
class V3DListedModel {
public:
    static constexpr int kNoContainer = -1;
    static constexpr int kHeldByEngine = 2;

    virtual bool TickAnimation(float seconds) = 0;
    virtual void SetContainerCode(int code) = 0;

protected:
    ~V3DListedModel() = default;
};

/// The loaded world, as the statistics overlay sees it.
class V3DWorldInfo {
public:
    virtual int GetObjectModelCount() const = 0;

protected:
    ~V3DWorldInfo() = default;
};

/// Traces segments against the scene, for particles that collide with it.
class V3DRayTracer {
public:
    struct Hit {
        V3DVECTOR3 vPoint;
        V3DVECTOR3 vNormal;
    };

    virtual std::optional<Hit> RayTrace(const V3DVECTOR3& start, const V3DVECTOR3& delta) = 0;

protected:
    ~V3DRayTracer() = default;
};

/// Tells what the scene hides.
class V3DVisibility {
public:
    virtual bool IsVisible(const V3DVECTOR3& point) = 0;

protected:
    ~V3DVisibility() = default;
};

/// The keyboard, for the debug keys.
class V3DKeyState {
public:
    // Letters and digits are their capital characters.
    static constexpr int kUp = 0x26;
    static constexpr int kDown = 0x28;
    static constexpr int kF11 = 0x7A;
    static constexpr int kF12 = 0x7B;

    virtual bool IsKeyDown(int key) const = 0;

protected:
    ~V3DKeyState() = default;
};
