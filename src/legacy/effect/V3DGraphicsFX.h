#pragma once

#include "legacy/common/LegacyCommon.h"
#include "legacy/effect/V3DGFXPlacement.h"
#include "legacy/effect/V3DGFXPlayEvent.h"

class V3DFrame;
class V3DGFXMan;
class V3DModel;
class V3DPArray;
class V3DSuperSpray;
class VFile;

/// An effect of the legacy format: sprays, particle arrays, decals and billboards that are placed and played together.
/// Once started it is ticked and drawn by V3DGFXMan, from which it comes. On a server it is empty and never starts.
class V3DGraphicsFX : public V3DObject {
public:
    /// Which passes draw it. An effect with a mark belongs to that mark's pass.
    enum RenderMask : std::uint32_t { kPlain = 1, kLightMarks = 2, kDirectedMarks = 4, kMarks = 8 };

    V3DGraphicsFX();
    ~V3DGraphicsFX() override;

    bool Init(V3DDevice* pDevice);
    /// A binary file gives no elements; a failure leaves none.
    bool Load(V3DDevice* pDevice, VFile* pFile);
    void Release();

    /// Creates the elements, or for a recycled effect only places them again. Particle arrays break the model.
    bool CreateAllFX(V3DModel* pModel, const V3DFrame* pHook, bool bFollow, const V3DGFXPlacement& placement);

    /// Places it in the space of a frame, which may be null, and with `bFollow` keeps it there for FollowHook.
    void Hang(const V3DFrame* pHook, bool bFollow, const V3DGFXPlacement& placement);
    void FollowHook();
    /// Forgets the frame, and stays where it is.
    void Detach() { m_pFollowed = nullptr; }

    void SetPos(const V3DVECTOR3& vPos);
    void SetDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp);
    void SetDir(const V3DVECTOR3& vDir);
    void SetParentTM(const V3DMATRIX4& mat);
    const V3DMATRIX4& GetAbsoluteTM() const { return m_matAbsolute; }
    void SetScale(float fX, float fY, float fZ);
    void SetUniformScale(float fScale) { SetScale(fScale, fScale, fScale); }
    /// Hands the elements the matrix again, and lays the marks anew.
    void RefreshElements();

    // To have it released when it is over, hand it to V3DGFXMan::ReleaseWhenStopped.
    bool Start();
    /// In the run environments 0 and 1 its particles live on to their end.
    void Stop();
    /// Stops it at once, and takes it off the manager's list.
    void Halt();
    bool TickAnimation();
    bool Render(V3DViewport* pViewport);

    bool IsStopped() const { return m_bStopped; }
    bool HasPArrays() const { return !m_aPArrays.empty(); }
    std::uint32_t GetRenderMask() const { return m_uRenderMask; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsVisible() const { return m_bVisible; }

    /// By its name, in any case.
    std::optional<V3DGFXItem> FindItem(std::string_view name) const;

private:
    friend class V3DGFXMan;

    template <class Element>
    using Elements = std::vector<std::unique_ptr<Element>>;

    /// In the order of drawing, until the function gives false.
    template <class Function>
    bool AllElements(Function function) const;

    template <class Element>
    bool ReadElements(Record& record, const std::string& key, const char* szKind, Elements<Element>& aElements);
    bool ReadPlayEvents(Record& record);
    bool CreateElements(V3DModel* pModel);
    void UpdateTM();
    void StopElements(bool bAtOnce);
    bool FireDueEvents();
    V3DGFXMan& Manager() const;

    V3DDevice* m_pDevice = nullptr; ///< null while it is empty
    std::optional<ScopedCount> m_count;
    std::optional<std::size_t> m_listPlace;

    Elements<V3DSuperSpray> m_aSprays;
    Elements<V3DPArray> m_aPArrays;
    Elements<V3DSuperDecal> m_aDecals;
    Elements<V3DBillBoard> m_aBillBoards;
    std::vector<V3DGFXPlayEvent> m_aPlayEvents;

    const V3DFrame* m_pFollowed = nullptr;
    V3DGFXPlacement m_placement;
    V3DMATRIX4 m_matParent = g_matIdentity;
    V3DMATRIX4 m_matAbsolute = g_matIdentity;

    int m_iTick = 0;
    std::uint32_t m_uRenderMask = kPlain;
    bool m_bCreated = false;
    bool m_bStopped = true;
    bool m_bVisible = true;
};
