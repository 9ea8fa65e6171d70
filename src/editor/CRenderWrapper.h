#pragma once

#include <memory>

namespace gpu {
class Window;
}
class V3DCamera;
class V3DDevice;
class V3DEngine;
class V3DLight;
class V3DViewport;

/// Owns the editor's engine, with the camera, the viewport and the light of the preview, and keeps them to the size
/// of its window.
class CRenderWrapper {
public:
    /// Between two frames at least. Effects take no step below 2 ms, so shorter ticks would make them run fast.
    static constexpr int kFramePeriodMs = 8;

    CRenderWrapper();
    virtual ~CRenderWrapper();

    /// The window outlives the engine. After a failure, Release frees what was made.
    bool Init(gpu::Window* pWindow);
    void Release();

    /// Does nothing before Init.
    bool Resize(int width, int height);

    /// Resizes when the window has another size.
    bool FitToWindow();

    /// Lends the device to another window, or gives it back.
    void MoveToWindow(gpu::Window* pWindow);
    gpu::Window* GetWindow() const;

    bool BeginRender();

    /// Also presents the frame.
    bool EndRender();

    V3DEngine* GetEngine() const { return m_pEngine.get(); }
    V3DDevice* GetDevice() const;
    V3DCamera* GetCamera() const { return m_pCamera.get(); }
    V3DViewport* GetViewport() const { return m_pViewport.get(); }
    V3DLight* GetDirLight() const { return m_pLight.get(); }

private:
    bool CreateEngine(gpu::Window& window);
    void CreateLight();
    void CreateView(int width, int height);

    std::unique_ptr<V3DEngine> m_pEngine;
    std::unique_ptr<V3DViewport> m_pViewport;
    std::unique_ptr<V3DCamera> m_pCamera;
    std::unique_ptr<V3DLight> m_pLight;
};

extern CRenderWrapper g_Render;
