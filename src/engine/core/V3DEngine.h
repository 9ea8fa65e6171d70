#pragma once

#include "engine/core/V3DEngineModule.h"
#include "engine/core/V3DStatistics.h"
#include "engine/device/V3DDEVFMT.h"
#include "foundation/time/VFPSCounter.h"

#include <memory>
#include <vector>

namespace gpu {
class Window;
}
class V2DSpriteTexMan;
class V3DCameraBase;
class V3DDevice;
class V3DFlatCollector;
class V3DFont;
class V3DFontMan;
class V3DGDI;
class V3DGFXMan;
class V3DImageModelMan;
class V3DKeyState;
class V3DLightMan;
class V3DListedModel;
class V3DLitModelRender;
class V3DMathUtility;
class V3DMeshCollector;
class V3DMeshSorter;
class V3DModelMan;
class V3DMoxMan;
class V3DPlants;
class V3DRayTracer;
class V3DRenderTarget;
class V3DShaderMan;
class V3DSkinMan;
class V3DSkinModelMan;
class V3DSky;
class V3DSurfaceMan;
class V3DTextureMan;
class V3DVertexCollector;
class V3DVisibility;
class V3DWireCollector;
class V3DWorldInfo;
class VMEngine;
class VMSoundEngine;
class VMVideoEngine;
struct V3DConfig;

/// The root of the 3D engine: it owns the device, the media engine and all managers, steps their animation and
/// finishes each frame. There is one at a time, on the user-interface thread.
class V3DEngine {
public:
    /// What one animation step advances, although callers take one every 30 ms.
    static constexpr float kAnimationStep = 1.0f / 30;

    V3DEngine();
    virtual ~V3DEngine();

    /// Before Init.
    template <class Module>
    void AddModule(std::unique_ptr<Module> pModule)
    {
        m_aModules[static_cast<int>(Module::kSlot)] = std::move(pModule);
    }

    /// The window outlives the engine, or its use by the device. `pFormat` gets the formats that the device chose;
    /// `deviceFlags` is of V3DDEV_.... After a failure, Release frees what was made.
    bool Init(gpu::Window* pWindow, V3DDEVFMT* pFormat, std::uint32_t deviceFlags);
    bool Release();

    bool BeginRender();

    /// Draws what the collectors hold and the overlays, and drops whatever else was queued.
    bool EndRender();
    bool Present();

    /// The legacy effects, and then the vertex collector.
    bool RenderGFX(V3DViewport* pViewport, std::uint32_t renderFlags);
    bool RenderVertexCollector(V3DViewport* pViewport);
    bool TickAnimation();

    /// The sky that is ticked with the engine, or null. It is not owned.
    bool SetSky(V3DSky* pSky);
    V3DSky* GetSky() const { return m_pSky; }

    /// `flags` is of V3DSDM_... and selects the arguments that count.
    bool SetDisplayMode(int width, int height, gpu::PixelFormat format, bool windowed, bool vsync, std::uint32_t flags);
    bool CreateSystemFont();
    void DisplayPerformanceRecord();

    // The legacy models that are ticked with the engine.
    bool AddModel(V3DListedModel* pModel);
    void RemoveModel(V3DListedModel* pModel);

    gpu::Window* GetWindow() const { return m_pWindow; }
    const V3DDEVFMT& GetDevFormat() const { return m_format; }
    V3DDevice* GetV3DDevice() const { return m_pDevice.get(); }
    VMEngine* GetMediaEngine() const { return m_pMediaEngine.get(); }
    VMSoundEngine* GetSoundEngine() const;
    VMVideoEngine* GetVideoEngine() const;

    V3DLightMan* GetLightMan() const { return m_pLightMan.get(); }
    V2DSpriteTexMan* GetSpriteTexMan() const { return m_pSpriteTexMan.get(); }
    V3DTextureMan* GetTextureMan() const { return m_pTextureMan.get(); }
    V3DFontMan* GetFontMan() const { return m_pFontMan.get(); }
    V3DSurfaceMan* GetSurfaceMan() const { return m_pSurfaceMan.get(); }
    V3DShaderMan* GetShaderMan() const { return m_pShaderMan.get(); }
    V3DImageModelMan* GetImageModelMan() const { return m_pImageModelMan.get(); }
    V3DPlants* GetPlants() const { return m_pPlants.get(); }
    V3DFlatCollector* GetFlatCollector() const { return m_pFlatCollector.get(); }
    V3DWireCollector* GetWireCollector() const { return m_pWireCollector.get(); }
    V3DVertexCollector* GetVertexCollector() const { return m_pVertexCollector.get(); }
    V3DMeshCollector* GetMeshCollector() const { return m_pMeshCollector.get(); }
    V3DMeshSorter* GetMeshSorter() const { return m_pMeshSorter.get(); }
    V3DLitModelRender* GetLitModelRender() const { return m_pLitModelRender.get(); }

    // Either may be null.
    V3DRenderTarget* GetMotionBlurTarget() const { return m_pMotionBlurTarget.get(); }
    V3DFont* GetSystemFont() const { return m_pSystemFont; }

    /// Null when it was not handed in.
    template <class Module>
    Module* GetModule() const
    {
        return static_cast<Module*>(ModuleAt(Module::kSlot));
    }

    // Templates only so that the caller, not the engine, includes the manager's header.
    // clang-format off
    template <class Man = V3DGFXMan> Man* GetGFXMan() const { return GetModule<Man>(); }
    template <class Man = V3DMoxMan> Man* GetMoxMan() const { return GetModule<Man>(); }
    template <class Man = V3DModelMan> Man* GetModelMan() const { return GetModule<Man>(); }
    template <class Man = V3DSkinMan> Man* GetSkinMan() const { return GetModule<Man>(); }
    template <class Man = V3DSkinModelMan> Man* GetSkinModelMan() const { return GetModule<Man>(); }
    // clang-format on

    // Viewports set these when they are made active, and both kinds of object withdraw when they are destroyed.
    V3DViewport* GetActiveViewport() const { return m_pActiveViewport; }
    void SetActiveViewport(V3DViewport* pViewport);
    V3DCameraBase* GetActiveCamera() const { return m_pActiveCamera; }
    void SetActiveCamera(V3DCameraBase* pCamera);

    /// Whether billboards and decals go through the vertex collector.
    bool GetUseCollector() const { return m_bUseCollector; }
    void SetUseCollector(bool use) { m_bUseCollector = use; }

    /// Whether frame meshes register with the mesh collector as they are loaded.
    bool GetUseMeshCollector() const { return m_bUseMeshCollector; }
    void SetUseMeshCollector(bool use) { m_bUseMeshCollector = use; }

    // See V3DEngineHooks.h. All are null at first.
    void SetWorld(const V3DWorldInfo* pWorld) { m_pWorld = pWorld; }
    void SetRayTracer(V3DRayTracer* pRayTracer) { m_pRayTracer = pRayTracer; }
    V3DRayTracer* GetRayTracer() const { return m_pRayTracer; }
    void SetVisibility(V3DVisibility* pVisibility) { m_pVisibility = pVisibility; }
    V3DVisibility* GetVisibility() const { return m_pVisibility; }
    void SetKeyState(const V3DKeyState* pKeyState) { m_pKeyState = pKeyState; }
    bool IsKeyDown(int key) const;

    V3DStatistics& GetStatistics() { return m_statistics; }
    int GetFrameCount() const { return m_iFrameCount; }
    int GetTickCount() const { return m_iTickCount; }
    const VFPSCounter& GetRenderFPSCounter() const { return m_renderFPS; }
    const VFPSCounter& GetTickFPSCounter() const { return m_tickFPS; }

private:
    V3DEngineModule* ModuleAt(V3DModuleSlot slot) const { return m_aModules[static_cast<int>(slot)].get(); }

    bool InitMedia();
    bool InitDevice(V3DDEVFMT* pFormat, std::uint32_t deviceFlags);
    bool InitManagers();
    bool InitDrawers();
    bool InitModule(V3DModuleSlot slot, const char* szFailure);
    void ReleaseManagers();
    void ReleaseModule(V3DModuleSlot slot);
    bool TickManagers();
    void FlushQueues();
    void DrawSoundBoxes();
    void DrawOverlays();

    gpu::Window* m_pWindow = nullptr;
    V3DDEVFMT m_format;
    std::unique_ptr<V3DConfig> m_pConfig;
    std::unique_ptr<V3DMathUtility> m_pMathUtility;
    std::unique_ptr<VMEngine> m_pMediaEngine;
    std::unique_ptr<V3DDevice> m_pDevice;
    std::unique_ptr<V3DRenderTarget> m_pMotionBlurTarget;

    std::unique_ptr<V3DLightMan> m_pLightMan;
    std::unique_ptr<V2DSpriteTexMan> m_pSpriteTexMan;
    std::unique_ptr<V3DTextureMan> m_pTextureMan;
    std::unique_ptr<V3DMeshCollector> m_pMeshCollector;
    std::unique_ptr<V3DVertexCollector> m_pVertexCollector;
    std::unique_ptr<V3DMeshSorter> m_pMeshSorter;
    std::unique_ptr<V3DFontMan> m_pFontMan;
    std::unique_ptr<V3DSurfaceMan> m_pSurfaceMan;
    std::unique_ptr<V3DShaderMan> m_pShaderMan;
    std::unique_ptr<V3DImageModelMan> m_pImageModelMan;
    std::unique_ptr<V3DLitModelRender> m_pLitModelRender;
    std::unique_ptr<V3DPlants> m_pPlants;
    std::unique_ptr<V3DGDI> m_pGDI;
    std::unique_ptr<V3DFlatCollector> m_pFlatCollector;
    std::unique_ptr<V3DWireCollector> m_pWireCollector;
    std::array<std::unique_ptr<V3DEngineModule>, static_cast<int>(V3DModuleSlot::Count)> m_aModules;
    V3DFont* m_pSystemFont = nullptr;

    std::vector<V3DListedModel*> m_aModels;
    V3DViewport* m_pActiveViewport = nullptr;
    V3DCameraBase* m_pActiveCamera = nullptr;
    V3DSky* m_pSky = nullptr;
    const V3DWorldInfo* m_pWorld = nullptr;
    V3DRayTracer* m_pRayTracer = nullptr;
    V3DVisibility* m_pVisibility = nullptr;
    const V3DKeyState* m_pKeyState = nullptr;
    bool m_bUseCollector = false;
    bool m_bUseMeshCollector = false;

    V3DStatistics m_statistics;
    VFPSCounter m_renderFPS;
    VFPSCounter m_tickFPS;
    int m_iFrameCount = 0;
    int m_iTickCount = 0;
};
