#pragma once

#include "engine/base/V3DObject.h"
#include "engine/core/V3DEngineHooks.h"
#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DOBB.h"
#include "legacy/common/LegacyCommon.h"
#include "legacy/model/V3DModelActions.h"
#include "legacy/model/V3DModelEvents.h"

class VFile;
struct V3DFrameBox;

/// A named box of one of a model's frames.
struct V3DModelFrameOBB {
    const V3DFrame* pFrame;
    const V3DFrameBox* pBox;
    V3DOBB world = {};
};

/// A model of the legacy format: rigid frame hierarchies that move by one animation frame in each tick, with named
/// actions, events and child models. It does not draw itself.
class V3DModel final : public V3DObject, public V3DListedModel {
public:
    static constexpr int kCurrentFrame = -1;

    using UserProperty = std::array<std::uint8_t, 32>;

    V3DModel();
    ~V3DModel() override;

    bool Init(V3DDevice* pDevice);
    /// A ".mod" file. A binary one gives an empty model; so does a failure.
    bool Load(V3DDevice* pDevice, VFile* pFile);
    /// Also takes it off the engine's list.
    void Release();
    /// Back to how it was loaded, without its child models.
    void Reset();

    /// Shares the meshes and the actions, and loads effects and sounds of its own. It has no child models.
    std::unique_ptr<V3DModel> Duplicate() const;
    bool IsDuplicate() const { return m_bDuplicate; }
    V3DEngine& GetEngine() const { return *m_pDevice->GetV3DEngine(); }

    /// For those who may outlive it: it owns nothing, and expires when the model is released.
    std::weak_ptr<V3DModel> Watch();

    // Parts

    /// False unless it has as many animation frames as the model, or either has only one.
    bool AddChildFrame(std::unique_ptr<V3DFrame> pFrame);
    /// At any depth and in any case. Null when there is none.
    V3DFrame* FindChildFrame(const char* szName) const;
    std::span<const std::unique_ptr<V3DFrame>> GetChildFrames() const { return m_aFrames; }

    /// The child is not owned. It hangs on the frame, or without one on the model; either name may be null.
    bool AddChildModel(V3DModel& child, const char* szParentFrame, const char* szConnector);
    std::span<V3DModel* const> GetChildModels() const { return m_aChildModels; }
    /// The frame of its own whose motion comes on top of the model's; null for none.
    bool SetConnectionCenterFrame(const char* szName);

    int GetVertCount() const { return m_iVertCount; }
    int GetIndexCount() const { return m_iIndexCount; }
    int GetFrameCount() const { return m_iFrameCount; }
    UserProperty& GetUserProperty() { return m_userProperty; }
    V3DModelEvents& GetEvents() { return m_events; }

    // Placement

    /// The space that it is placed in: the model's, else the frame's, else the world. Either may be null. The frame
    /// must outlive its use here.
    void SetParentModel(V3DModel* pModel);
    void SetParentFrame(const V3DFrame* pFrame) { m_pParentFrame = pFrame; }

    void SetPos(const V3DVECTOR3& vPos);
    void SetPosInParent(const V3DVECTOR3& vPos);
    void Rotate(const V3DVECTOR3& vAxis, float fRadians, bool bLocal);
    void SetScale(float fX, float fY, float fZ);
    /// For its sounds alone.
    void SetVelocity(const V3DVECTOR3& vVelocity) { m_vVelocity = vVelocity; }

    const V3DMATRIX4& GetAbsoluteTM() const { return m_matAbsolute; }
    V3DVECTOR3 GetPos() const { return m_matAbsolute.GetPosition(); }
    V3DVECTOR3 GetDir() const { return V3DNormalize(m_matAbsolute.GetRow(V3DMATRIX4::kDirectionRow)); }
    V3DVECTOR3 GetUp() const { return V3DNormalize(m_matAbsolute.GetRow(V3DMATRIX4::kUpRow)); }

    void UpdateBounds();
    const V3DAABB& GetAABB() const { return m_aabb; }
    std::span<const V3DModelFrameOBB> GetFrameBoxes() const { return m_aFrameBoxes; }

    // Animation

    V3DModelActions& GetActions() const { return *m_pActions; }
    bool PlayAnimation(int iStart, int iEnd, bool bLoop);
    bool PlayAction(const V3DModelAction& action) { return PlayAnimation(action.iStart, action.iEnd, action.bLoop); }
    void StopAction();
    /// The queue is looked at only when a range ends that does not loop.
    void QueueAction(const V3DModelAction& action, bool bStopCurrent);
    /// Queues an action, or for a name in square brackets a group; `bChildren` counts for groups.
    bool PlayActionByName(std::string_view name, bool bStopCurrent, bool bChildren);
    void Pause(bool bPaused) { m_playback.bPaused = bPaused; }
    int GetCurrentFrame() const { return m_playback.iCurrent; }

    /// A looping action calls it twice in each lap: at its last frame, and as it wraps.
    void SetActionEndCallback(std::function<void(V3DModel&)> callback) { m_playback.onEnd = std::move(callback); }
    void SetActionStartCallback(std::function<void(const V3DModelAction&)> callback)
    {
        m_playback.onStart = std::move(callback);
    }

    /// One frame, whatever the time.
    bool TickAnimation(float fSeconds) override;
    bool UpdateToFrame(int iFrame = kCurrentFrame);

    void SetContainerCode(int iCode) override { m_iContainerCode = iCode; }
    bool IsListed() const { return m_iContainerCode == kHeldByEngine; }

private:
    struct Playback {
        int iCurrent = 0;
        int iStart = 0;
        int iEnd = 0;
        bool bLoop = true;
        bool bPaused = false;
        bool bTicked = false;
        std::deque<const V3DModelAction*> queue;
        std::function<void(V3DModel&)> onEnd;
        std::function<void(const V3DModelAction&)> onStart;
    };

    void RetrieveFrameOBB(const V3DFrame& frame);
    void DropChildModels();
    const V3DMATRIX4& GetParentTM() const;
    void SetRelativeTM(const V3DMATRIX4& mat);
    void SetAbsoluteTM(const V3DMATRIX4& mat);
    void AdvanceFrame();
    bool PlayGroup(std::string_view name, bool bStopCurrent, bool bChildren);

    V3DDevice* m_pDevice = nullptr;
    std::shared_ptr<V3DModel> m_pWatched;
    std::optional<ScopedCount> m_count;
    bool m_bDuplicate = false;
    int m_iContainerCode = kNoContainer;

    std::vector<std::unique_ptr<V3DFrame>> m_aFrames;
    std::vector<V3DModelFrameOBB> m_aFrameBoxes;
    std::vector<V3DModel*> m_aChildModels;
    std::shared_ptr<V3DModelActions> m_pActions = std::make_shared<V3DModelActions>();
    V3DModelEvents m_events{*this};
    UserProperty m_userProperty{};
    int m_iVertCount = 0;
    int m_iIndexCount = 0;
    int m_iFrameCount = 1;

    V3DModel* m_pParentModel = nullptr; ///< whose child it is
    std::weak_ptr<V3DModel> m_pTransformParent;
    const V3DFrame* m_pParentFrame = nullptr;
    const V3DFrame* m_pConnector = nullptr;
    V3DMATRIX4 m_matRelative = g_matIdentity;
    V3DMATRIX4 m_matAbsolute = g_matIdentity;
    V3DVECTOR3 m_vVelocity;
    V3DAABB m_aabb;

    Playback m_playback;
};
