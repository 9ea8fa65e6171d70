#pragma once

#include "engine/device/V3DTextureProxy.h"

#include <functional>
#include <memory>

class V3DCamera;

/// Draws the scene once more, small, for the video screens of the stage. It takes turns on two targets, so the screens
/// show the frame before, and with it themselves.
class CHCScreenRender {
public:
    static constexpr int kPictureSize = 256;

    CHCScreenRender();
    ~CHCScreenRender();

    /// Always true. When the resources do not load, it stays disabled for good.
    bool Init(V3DDevice* pDevice);
    bool Release();

    bool LoadResource();
    void ReleaseResource();

    /// False when the resources could not be loaded again.
    bool Enable(bool bEnable);
    bool IsEnabled() const { return m_pResources != nullptr; }

    /// `drawScene` gets the viewport of the picture. Afterwards the caller's is active again.
    bool Render(V3DViewport* pViewport, const std::function<bool(V3DViewport*)>& drawScene);
    void SwapTargets();

    /// Null while disabled.
    V3DCamera* GetCamera() const;

    /// For the shader scripts of the screens. It lives as long as this object, and is empty while there is no picture.
    V3DTextureProxy& GetScreenTexture() { return m_screenTexture; }

private:
    struct Resources;

    V3DDevice* m_pDevice = nullptr;
    std::unique_ptr<Resources> m_pResources;
    V3DTextureProxy m_screenTexture;
    int m_iBack = 0;
    bool m_bAvailable = false;
};
