#pragma once

#include "foundation/math/V3DVector.h"

#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class CHCModel;
class GpuWindow;
namespace gpu {
class Window;
}

/// A dialog's picture of a dancer over the grid. While it is open it has the editor's one device and camera; it gives
/// them back as it found them, so panes may nest.
class CPreviewPane : public QWidget {
public:
    CPreviewPane();
    ~CPreviewPane() override;

    /// Once its dialog is shown.
    void Open();
    void Close();

    bool LoadModel(const char* szPath);

    /// Null unless one is loaded.
    CHCModel* GetModel() const { return m_pModel.get(); }

    /// Without a model it does nothing.
    void PlayAction(const char* szName);
    void TurnModel(float radians);
    void MoveCamera(float distance);

    /// Draws a frame, after moving the model by the time since the last.
    void RenderFrame();

    /// After each step of the model.
    std::function<void()> m_onTick;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    /// What belongs to whoever had the device before.
    struct Loan {
        gpu::Window* pWindow;
        V3DVECTOR3 vCameraPos;
        V3DVECTOR3 vCameraDir;
        bool bShowFPS;
    };

    bool HasDevice() const;
    void TickModel(std::uint32_t elapsedMs);

    GpuWindow* m_pWindow;
    std::optional<Loan> m_loan;
    std::unique_ptr<CHCModel> m_pModel;
    QTimer m_timer;
    std::uint32_t m_uLastFrameMs = 0;
    QSet<int> m_heldKeys;
};
