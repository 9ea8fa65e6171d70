#pragma once

#include "editor/CEditorSettings.h"
#include "editor/timeline/CTraceHost.h"
#include "engine/camera/V3DCamera.h"
#include "engine/core/V3DEngineHooks.h"
#include "game/CHCGameHost.h"

#include <QSet>
#include <QWidget>

#include <memory>

class CMainFrame;
class CTraceWnd;
class GpuWindow;
namespace gpu {
class Window;
}

/// The 3D preview. It ticks and draws the game and the key bar, takes the keys of its own and of the tool windows, and
/// is what the game and the timeline know of each other.
class CTaktorinView : public QWidget, public CHCGameHost, public CTraceHost, private V3DKeyState {
public:
    CTaktorinView(CMainFrame& frame, CTraceWnd& timeline);
    ~CTaktorinView() override;

    gpu::Window& GetWindow() const;
    CEditorSettings& GetSettings() { return m_settings; }

    /// Once the engine and the game exist. Gives why it failed, or null.
    const char* InitView();

    /// Before the game is released.
    void ReleaseView();
    void SaveSettings() const;

    void Tick(std::uint32_t elapsedMs);
    void Render();

    // Commands
    void NewChart();
    void OnPlay();
    void OnPlayAll();
    void ToggleBeatPoints();
    bool PlaysBeatPoints() const;
    void ChangeCellWidth(int pixels);
    void OnSettings();
    void OnLoadWorld();
    void OnLoadDancer();
    void OnReleaseRecycled();

    /// The code under which the preview judges a key; 0 for none.
    static int KeyToDirection(const QKeyEvent& event);

    // CHCGameHost
    V3DEngine* GetV3DEngine() const override;
    V3DViewport* GetV3DViewport() const override;
    V3DLight* GetDirLight() const override;
    std::optional<CHCScreenSize> GetViewSize() const override;
    const CHCSeqKeyRender* GetKeyBar() const override { return m_pKeyBar.get(); }
    CHLSongInfo::ProgressCallback GetSongProgressCallback() const override;

    // CTraceHost
    bool IsPreviewBusy() const override;
    void StopPreview() override;
    VMSoundEngine* GetSoundEngine() const override;
    std::optional<int> GetActionLength(std::string_view action) const override;
    void BuildBoneGroup(int group, std::span<const int> bones) override;
    void ShowMessage(const char* szText) override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override { OnKey(*pEvent); }
    void keyReleaseEvent(QKeyEvent* pEvent) override { OnKey(*pEvent); }
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    bool IsKeyDown(int key) const override;
    void OnKey(const QKeyEvent& event);
    void OnCommandKey(int key);
    void FollowWindowSize();
    /// While a dialog's own preview holds the device, the view is drawn by taking the device back for one frame.
    void RenderOverLoan();
    /// Where the ray through that pixel meets the stage, if it does.
    void PlaceDancerAt(QPoint pixel);
    void RenderEffects();
    void PrintStatistics() const;

    CMainFrame& m_frame;
    CTraceWnd& m_timeline;
    GpuWindow* m_pWindow; ///< owned by its container
    CEditorSettings m_settings;
    std::unique_ptr<CHCSeqKeyRender> m_pKeyBar; ///< set from InitView to ReleaseView

    struct CameraPlace {
        V3DVECTOR3 vPos;
        V3DVECTOR3 vDir;
        V3DVECTOR3 vUp;

        static CameraPlace Of(const V3DCamera& camera) { return {camera.GetPos(), camera.GetDir(), camera.GetUp()}; }
        void PutBack(V3DCamera& camera) const
        {
            camera.SetPos(vPos);
            camera.SetDirAndUp(vDir, vUp);
        }
    };
    CameraPlace m_ownCamera; ///< as the view last drew with it

    QSize m_renderSize;
    QSet<int> m_heldKeys;
    QPoint m_lastMouse;
    bool m_bShowStatistics = false;
    bool m_bFirstFrameShown = false;
};
