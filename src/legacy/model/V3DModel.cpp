/*
 * Keeps a tree of frames posed at the current animation frame and placed in the space of a parent
 * model, a parent frame or the world. TickAnimation drives it: the playback advances, the model's
 * own frames are posed, events are checked, child models are ticked, and the bounds are gathered
 * last. Relative and absolute matrices are kept in step by SetRelativeTM and SetAbsoluteTM,
 * through which the other placement methods go. Child models are linked by plain pointers in both
 * directions, which Release and DropChildModels clear.
 */
#include "legacy/model/V3DModel.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/frame/V3DFrame.h"
#include "foundation/file/VFile.h"
#include "foundation/file/VFilePath.h"
#include "legacy/model/V3DModelReader.h"
#include "legacy/model/V3DMoxMan.h"

#include <algorithm>

namespace {

constexpr float kLeastScale = 0.0001f;

V3DOBB Transformed(V3DOBB box, const V3DMATRIX4& mat)
{
    box.Center = box.Center * mat;
    int axis = 0;
    for (V3DVECTOR3* pAxis : {&box.XAxis, &box.YAxis, &box.ZAxis}) {
        *pAxis = V3DMulVec3x3(*pAxis, mat);
        // Normalize gives the length that the axis had, which moves the matrix's scale into the
        // extent: an extent of 3 under a scale of 2 becomes 6.
        box.Extents[axis++] *= pAxis->Normalize();
    }
    box.UpdateExtAxes();
    return box;
}

} // namespace

V3DModel::V3DModel() = default;

V3DModel::~V3DModel()
{
    Release();
}

bool V3DModel::Init(V3DDevice* pDevice)
{
    Release();
    m_pDevice = pDevice;
    return true;
}

bool V3DModel::Load(V3DDevice* pDevice, VFile* pFile)
{
    if (!VFCheckFileExt(pFile->GetFullName(), ".mod"))
        return V3DFail("V3DModel::Load(), Error extension [%s]", pFile->GetFullName().c_str());

    Init(pDevice);
    if (pFile->IsText() && !V3DModelReader(*this, *pFile).Read()) {
        Release();
        return false;
    }
    // The frames must be posed first, as UpdateBounds reads their absolute matrices.
    UpdateToFrame(0);
    UpdateBounds();
    m_count.emplace(*pDevice, V3DCounter::Model);
    return true;
}

void V3DModel::Release()
{
    if (IsListed())
        GetEngine().RemoveModel(this);
    // Erases every entry of this model, as a parent may list the same child more than once.
    if (m_pParentModel)
        std::erase(std::exchange(m_pParentModel, nullptr)->m_aChildModels, this);
    m_pParentFrame = m_pConnector = nullptr;
    m_pTransformParent.reset();
    // Expires the pointers given out by Watch, so models placed in this one's space fall back to
    // their parent frame or the world.
    m_pWatched.reset();

    m_events.Release();
    // Comes before the actions are let go, because the playback queue holds raw pointers to them.
    Reset();
    m_count.reset();
    // These boxes point into the frames, so they go first.
    m_aFrameBoxes.clear();
    m_aFrames.clear();
    // A new object instead of a cleared one: duplicates share the old one and keep using it.
    m_pActions = std::make_shared<V3DModelActions>();
    m_iVertCount = m_iIndexCount = 0;
    m_iFrameCount = 1;
    m_bDuplicate = false;
}

void V3DModel::Reset()
{
    DropChildModels();
    m_matRelative = m_matAbsolute = g_matIdentity;
    m_playback = {};
    m_events.SetLogicCallback({});
    m_userProperty = {};
}

std::unique_ptr<V3DModel> V3DModel::Duplicate() const
{
    auto pCopy = std::make_unique<V3DModel>();
    pCopy->Init(m_pDevice);
    pCopy->SetName(GetName());
    pCopy->m_bDuplicate = true;
    pCopy->m_pActions = m_pActions;
    pCopy->m_aabb = m_aabb;
    // The copy has no parent yet, so its relative matrix becomes the source's world placement.
    pCopy->SetAbsoluteTM(m_matAbsolute);

    for (const auto& pFrame : m_aFrames) {
        std::unique_ptr<V3DFrame> pOwn = GetEngine().GetMoxMan()->DuplicateFrame(*pFrame);
        if (!pOwn) {
            V3DFail("V3DModel::Duplicate(), Duplciate Child frame fail!");
            return nullptr;
        }
        pOwn->SetName(pFrame->GetName());
        pCopy->AddChildFrame(std::move(pOwn));
    }
    pCopy->m_iVertCount = m_iVertCount;
    pCopy->m_iIndexCount = m_iIndexCount;
    pCopy->UpdateToFrame(0);

    pCopy->m_events.CopyFrom(m_events);
    pCopy->m_count.emplace(*m_pDevice, V3DCounter::Model);
    return pCopy;
}

std::weak_ptr<V3DModel> V3DModel::Watch()
{
    // The deleter does nothing, so this pointer serves as a lifetime marker and does not own the
    // model.
    if (!m_pWatched)
        m_pWatched.reset(this, [](V3DModel*) {});
    return m_pWatched;
}

// Parts

bool V3DModel::AddChildFrame(std::unique_ptr<V3DFrame> pFrame)
{
    const int iFrames = pFrame->GetMaxFrameCount();
    // A frame with a single animation frame fits any model: 1 and 30 give 30, while 20 and 30 are
    // refused. A refused frame is destroyed with the argument.
    if (iFrames != m_iFrameCount && std::min(iFrames, m_iFrameCount) > 1)
        return false;

    m_iFrameCount = std::max(iFrames, m_iFrameCount);
    m_iVertCount += pFrame->GetVertCount();
    m_iIndexCount += pFrame->GetIndexCount();
    // Keeps addresses inside the frame, which survive the move below because just the owning
    // pointer changes hands.
    RetrieveFrameOBB(*pFrame);
    m_aFrames.push_back(std::move(pFrame));
    return true;
}

void V3DModel::RetrieveFrameOBB(const V3DFrame& frame)
{
    for (const V3DFrameBox& box : frame.GetBoundingBoxes())
        m_aFrameBoxes.push_back({&frame, &box});
    for (const auto& pChild : frame.GetChildren())
        RetrieveFrameOBB(*pChild);
}

V3DFrame* V3DModel::FindChildFrame(const char* szName) const
{
    for (const auto& pFrame : m_aFrames) {
        V3DFrame* pFound = pFrame.get();
        if (os::EqualsNoCase(pFrame->GetName(), szName) || pFrame->FindChildByName(szName, &pFound))
            return pFound;
    }
    return nullptr;
}

bool V3DModel::AddChildModel(V3DModel& child, const char* szParentFrame, const char* szConnector)
{
    // Both names are resolved before anything is linked, so a failure leaves this model's child
    // list as it was.
    const V3DFrame* pFrame = szParentFrame ? FindChildFrame(szParentFrame) : nullptr;
    if (szParentFrame && !pFrame) {
        return V3DFail("V3DModel::AddChildModel(), The parent frame [%s] can not be found in model [%s]!",
                       szParentFrame, GetName().c_str());
    }
    if (!child.SetConnectionCenterFrame(szConnector))
        return false;

    m_aChildModels.push_back(&child);
    child.m_pParentModel = this;
    child.SetParentModel(pFrame ? nullptr : this);
    child.SetParentFrame(pFrame);
    child.SetPosInParent(g_vOrigin);
    child.UpdateToFrame(0);
    child.UpdateBounds();

    // A file may name one child over and over, at every level.
    const auto add = [](int& iTotal, int iMore) {
        // Adds no more than the room left, so the total stops at the largest int: 2147483000 plus
        // 1000 adds 647.
        iTotal += std::min(iMore, std::numeric_limits<int>::max() - iTotal);
    };
    add(m_iVertCount, child.m_iVertCount);
    add(m_iIndexCount, child.m_iIndexCount);
    return true;
}

void V3DModel::DropChildModels()
{
    // The list is emptied before the walk. A child listed twice is unlinked at its first entry,
    // and one that has since joined another model keeps its new parent.
    for (V3DModel* pChild : std::exchange(m_aChildModels, {})) {
        if (pChild->m_pParentModel == this) {
            pChild->m_pParentModel = nullptr;
            pChild->SetParentModel(nullptr);
            pChild->SetParentFrame(nullptr);
        }
    }
}

bool V3DModel::SetConnectionCenterFrame(const char* szName)
{
    // A name that isn't found also clears the connector that was set before.
    m_pConnector = szName ? FindChildFrame(szName) : nullptr;
    return !szName || m_pConnector
           || V3DFail("V3DModel::SetConnectionCenterFrame() Can not find connector frame[%s]", szName);
}

// Placement

void V3DModel::SetParentModel(V3DModel* pModel)
{
    m_pTransformParent = pModel ? pModel->Watch() : std::weak_ptr<V3DModel>();
}

// The parent model takes precedence over the parent frame. An expired parent model counts as none.
const V3DMATRIX4& V3DModel::GetParentTM() const
{
    if (const auto pParent = m_pTransformParent.lock())
        return pParent->m_matAbsolute;
    return m_pParentFrame ? m_pParentFrame->GetAbsoluteTM() : g_matIdentity;
}

void V3DModel::SetRelativeTM(const V3DMATRIX4& mat)
{
    m_matRelative = mat;
    m_matAbsolute = mat * GetParentTM();
}

void V3DModel::SetAbsoluteTM(const V3DMATRIX4& mat)
{
    m_matAbsolute = mat;
    m_matRelative = mat * GetParentTM().GetInverse();
}

void V3DModel::SetPos(const V3DVECTOR3& vPos)
{
    // Worked out anew, since m_matAbsolute may be out of date if the parent has moved since the
    // last update.
    V3DMATRIX4 mat = m_matRelative * GetParentTM();
    mat.SetPosition(vPos);
    SetAbsoluteTM(mat);
}

void V3DModel::SetPosInParent(const V3DVECTOR3& vPos)
{
    m_matRelative.SetPosition(vPos);
    SetRelativeTM(m_matRelative);
}

void V3DModel::Rotate(const V3DVECTOR3& vAxis, float fRadians, bool bLocal)
{
    const V3DMATRIX4 mat = m_matRelative * GetParentTM();
    const V3DMATRIX4 matTurn = V3DRotateAxis(vAxis, fRadians);
    // Vectors multiply from the left, so the matrix written first acts first. A local turn goes
    // about the model's own axes; the other goes about the world's, and swings the position round
    // the world origin too.
    SetAbsoluteTM(bLocal ? matTurn * mat : mat * matTurn);
}

void V3DModel::SetScale(float fX, float fY, float fZ)
{
    // Sets the scale instead of multiplying it: calling with 2 twice gives 2, not 4. The rotation
    // is rebuilt from normalized rows, and the floor keeps zero and negative factors from leaving
    // rows without a usable direction.
    const V3DVECTOR3 vScale = V3DVecMax({fX, fY, fZ}, V3DVECTOR3(kLeastScale));
    SetRelativeTM(V3DScaling(vScale.x, vScale.y, vScale.z)
                  * V3DTransformMatrix(V3DNormalize(m_matRelative.GetRow(V3DMATRIX4::kDirectionRow)),
                                       V3DNormalize(m_matRelative.GetRow(V3DMATRIX4::kUpRow)),
                                       m_matRelative.GetPosition()));
}

void V3DModel::UpdateBounds()
{
    m_aabb.Clear();
    for (V3DModelFrameOBB& box : m_aFrameBoxes) {
        box.world = Transformed(box.pBox->obb, box.pFrame->GetAbsoluteTM());
        V3DExpandAABB(m_aabb.Mins, m_aabb.Maxs, box.world);
    }

    for (const auto& pFrame : m_aFrames) {
        // The automatic boxes are a fallback for a model without named boxes in any of its frames.
        const V3DAABB* pLocal = m_aFrameBoxes.empty() ? pFrame->GetAutoAABB(m_playback.iCurrent) : nullptr;
        if (!pLocal)
            continue;
        for (const V3DVECTOR3& vCorner : pLocal->GetVertices())
            m_aabb.AddVertex(vCorner * pFrame->GetAbsoluteTM());
    }

    // Reads each child's box as it stands, so children have to be updated before their parent.
    for (const V3DModel* pChild : m_aChildModels)
        V3DExpandAABB(m_aabb.Mins, m_aabb.Maxs, pChild->m_aabb);
    m_aabb.CompleteCenterExts();
}

// Animation

bool V3DModel::PlayAnimation(int iStart, int iEnd, bool bLoop)
{
    if (iEnd < iStart)
        return false;
    // Both ends are clamped to the model's range: with 30 frames, 10 to 50 plays 10 to 29.
    m_playback.iCurrent = m_playback.iStart = std::clamp(iStart, 0, m_iFrameCount - 1);
    m_playback.iEnd = std::clamp(iEnd, 0, m_iFrameCount - 1);
    m_playback.bLoop = bLoop;
    m_playback.bPaused = false;
    return true;
}

void V3DModel::StopAction()
{
    m_playback.queue.clear();
    m_playback.bLoop = false;
    // Standing on the end makes the next AdvanceFrame step past it and take up the queue at once.
    m_playback.iCurrent = m_playback.iEnd;
}

void V3DModel::QueueAction(const V3DModelAction& action, bool bStopCurrent)
{
    if (bStopCurrent)
        StopAction();
    // Stores the address, so the action must outlive its stay in the queue.
    m_playback.queue.push_back(&action);
}

bool V3DModel::PlayActionByName(std::string_view name, bool bStopCurrent, bool bChildren)
{
    if (name.empty())
        return false;
    m_playback.bPaused = false;
    if (name.starts_with('[') && name.ends_with(']'))
        return PlayGroup(name, bStopCurrent, bChildren);

    const V3DModelAction* pAction = m_pActions->FindElementAction(name);
    if (!pAction) {
        StopAction();
        return V3DFail("V3DModel::PlayActionByName(), Can not find element action [%s]", VString(name).c_str());
    }
    QueueAction(*pAction, bStopCurrent);
    return true;
}

bool V3DModel::PlayGroup(std::string_view name, bool bStopCurrent, bool bChildren)
{
    const V3DModelGroupAction* pGroup = m_pActions->FindGroupAction(name);
    if (!pGroup || bStopCurrent)
        StopAction();
    if (!pGroup)
        return V3DFail("V3DModel::PlayActionByName(), Can not find group action <%s>", VString(name).c_str());

    // Passes false because the stop was dealt with above; true would drop the elements queued just
    // before.
    for (const V3DModelAction* pAction : pGroup->aElements)
        QueueAction(*pAction, false);
    if (bChildren) {
        // The children's results are ignored: one that lacks the group stops its own action, and
        // the call still succeeds here.
        for (V3DModel* pChild : m_aChildModels)
            pChild->PlayActionByName(name, bStopCurrent, true);
    }
    return true;
}

void V3DModel::AdvanceFrame()
{
    Playback& play = m_playback;
    if (++play.iCurrent < play.iEnd)
        return;

    // A waiting action starts in the tick that reaches iEnd, and onEnd is not called for the range
    // it replaces.
    if (!play.bLoop && !play.queue.empty()) {
        const V3DModelAction& action = *play.queue.front();
        play.queue.pop_front();
        PlayAction(action);
        if (play.onStart)
            play.onStart(action);
        return;
    }

    // For a loop from 0 to 10, the step to 10 stays there and the next one, to 11, wraps to 0. A
    // range that doesn't loop is put back on iEnd, so onEnd is called again in each further tick
    // until something new plays.
    play.iCurrent = play.bLoop && play.iCurrent > play.iEnd ? play.iStart : play.iEnd;
    if (play.onEnd)
        play.onEnd(*this);
}

bool V3DModel::TickAnimation(float fSeconds)
{
    if (!m_playback.bPaused)
        AdvanceFrame();
    if (!UpdateToFrame())
        return false;

    // Restarts the events in the first tick after a load or a Reset, which clears the flag with
    // the rest of the playback.
    if (!std::exchange(m_playback.bTicked, true)) {
        m_events.RestartEvents();
        m_events.RestartSFXEvents();
    }
    if (!m_playback.bPaused)
        m_events.Check(m_playback.iCurrent);

    // Children come after this model's own frames, whose matrices may be their parent space. The
    // first failure ends the tick before the events and bounds are updated.
    if (!std::ranges::all_of(m_aChildModels, [&](V3DModel* pChild) { return pChild->TickAnimation(fSeconds); }))
        return false;
    m_events.Update(m_vVelocity);
    UpdateBounds();
    return true;
}

bool V3DModel::UpdateToFrame(int iFrame)
{
    // Looks unchanged, but it recomputes m_matAbsolute from where the parent is now.
    SetRelativeTM(m_matRelative);
    const V3DMATRIX4 matBase =
        m_pConnector ? m_pConnector->GetRelativeTM(m_playback.iCurrent) * m_matAbsolute : m_matAbsolute;
    return std::ranges::all_of(m_aFrames, [&](const auto& pFrame) {
        return pFrame->UpdateToFrame(iFrame == kCurrentFrame ? m_playback.iCurrent : iFrame, &matBase);
    });
}
