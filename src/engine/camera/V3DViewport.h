#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DMatrix.h"
#include "platform/gpu/Types.h"

class V3DCameraBase;
class V3DDevice;
class V3DEngine;

/// A rectangle of the render target, with the way it is cleared and the camera that it shows.
class V3DViewport : public V3DObject {
public:
    V3DViewport() = default;
    V3DViewport(const V3DViewport&) = delete;
    V3DViewport& operator=(const V3DViewport&) = delete;
    ~V3DViewport() override { Release(); }

    bool Init(V3DDevice* pDevice, const gpu::Viewport& param, bool clearColor, bool clearDepth, V3DCOLOR color);

    /// Stops being the engine's active viewport.
    bool Release();

    bool SetParam(const gpu::Viewport& param);
    const gpu::Viewport& GetParam() const { return m_param; }

    /// The camera is not owned.
    bool BindCamera(V3DCameraBase* pCamera);
    V3DCameraBase* GetCamera() const { return m_pCamera; }

    /// Makes the viewport and its camera the current ones, of the device and of the engine.
    bool Active();
    bool ClearDevice();
    void SetClearColor(V3DCOLOR color) { m_clClear = color; }
    V3DCOLOR GetClearColor() const { return m_clClear; }
    bool ClearsColor() const { return m_bClearColor; }
    bool ClearsDepth() const { return m_bClearDepth; }

    /// To pixels from the target's top left corner, and depth. True when the point is *clipped*.
    bool Transform(const V3DVECTOR3& world, V3DVECTOR3& screen) const;
    bool InvTransform(const V3DVECTOR3& screen, V3DVECTOR3& world) const;

    // Between projection space and pixels.
    const V3DMATRIX4& GetScreenTM() const { return m_matScreen; }
    const V3DMATRIX4& GetInvScreenTM() const { return m_matInvScreen; }

private:
    friend class V3DEngine;

    V3DDevice* m_pDevice = nullptr;
    V3DEngine* m_pActiveIn = nullptr; ///< while it is that engine's active viewport
    V3DCameraBase* m_pCamera = nullptr;
    gpu::Viewport m_param;
    bool m_bClearColor = false;
    bool m_bClearDepth = false;
    V3DCOLOR m_clClear = kColorBlack;
    V3DMATRIX4 m_matScreen = g_matIdentity;
    V3DMATRIX4 m_matInvScreen = g_matIdentity;
};
