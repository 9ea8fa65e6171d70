#pragma once

#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"

/// A borrowed viewport together with its camera, as the stage's managers and the effect caster are handed it.
class CHCViewport {
public:
    virtual ~CHCViewport() = default;

    void Init(V3DViewport* pViewport)
    {
        V3DCameraBase* pCamera = pViewport->GetCamera();
        const bool bPerspective = pCamera && pCamera->GetClassID() == V3DClassID::Camera;
        m_pViewport = pViewport;
        m_pCamera = bPerspective ? static_cast<V3DCamera*>(pCamera) : nullptr;
    }

    V3DViewport* GetV3DViewport() const { return m_pViewport; }
    /// Null unless the viewport's camera is a perspective one.
    V3DCamera* GetV3DCamera() const { return m_pCamera; }

private:
    V3DViewport* m_pViewport = nullptr;
    V3DCamera* m_pCamera = nullptr;
};
