/*
 * Carries a legacy effect from its text record to the screen. Load fills the element lists and
 * then the play events that refer to them by name, CreateAllFX makes the elements ready and hangs
 * them in a parent space, and Start enters the effect in the manager's running list. TickAnimation
 * then fires due events, ticks the elements and notices when nothing is left to play. Changes of
 * placement end in UpdateTM, which combines local placement and parent matrix for the elements.
 */
#include "legacy/effect/V3DGraphicsFX.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/frame/V3DFrame.h"
#include "foundation/record/Record.h"
#include "legacy/effect/V3DGFXMan.h"
#include "legacy/elements/V3DBillBoard.h"
#include "legacy/elements/V3DSuperDecal.h"
#include "legacy/particles/V3DPArray.h"
#include "legacy/particles/V3DSuperSpray.h"

#include <algorithm>

namespace {

bool ParseError()
{
    return V3DFail("V3DGraphicsFX::Load() Graphics FX File parsed error!");
}

/// The line with the name of a block, and its opening brace.
bool ReadBlockHead(Record& record, const std::string& key, V3DObject& object)
{
    VString name;
    record.Line(key + ": %r", name);
    object.SetName(name);
    return record.Marker("{");
}

// Hands uOtherwise back for kinds that are not marks, so in Load's loop a plain billboard leaves
// an earlier mark's pass alone. With several marks the last decides: LightMark, Flat, Mark ends as
// kMarks.
std::uint32_t RenderMaskOf(V3DBillBoard::Kind kind, std::uint32_t uOtherwise)
{
    switch (kind) {
    case V3DBillBoard::Kind::LightMark: return V3DGraphicsFX::kLightMarks;
    case V3DBillBoard::Kind::DirectedMark: return V3DGraphicsFX::kDirectedMarks;
    case V3DBillBoard::Kind::Mark: return V3DGraphicsFX::kMarks;
    default: return uOtherwise;
    }
}

} // namespace

V3DGraphicsFX::V3DGraphicsFX() : V3DObject(V3DClassID::GraphicsFX) {}

V3DGraphicsFX::~V3DGraphicsFX()
{
    Release();
}

// The walk ends at the first false, so a function meant to reach every element has to return true.
// Though the method is const, the elements can be changed, as constness stops at the unique_ptr.
template <class Function>
bool V3DGraphicsFX::AllElements(Function function) const
{
    const auto all = [&](const auto& aElements) {
        return std::ranges::all_of(aElements, [&](const auto& pElement) { return function(*pElement); });
    };
    return all(m_aSprays) && all(m_aPArrays) && all(m_aDecals) && all(m_aBillBoards);
}

V3DGFXMan& V3DGraphicsFX::Manager() const
{
    return *m_pDevice->GetV3DEngine()->GetGFXMan();
}

// Loading

bool V3DGraphicsFX::Init(V3DDevice* pDevice)
{
    // Release comes before m_pDevice is replaced, because Halt may need the old device to reach
    // the manager.
    Release();
    SetName("UNTITLED");
    m_pDevice = V3DIsServer() ? nullptr : pDevice;
    Hang(nullptr, false, {});
    return true;
}

void V3DGraphicsFX::Release()
{
    Halt();
    m_count.reset();
    // The events hold plain pointers to the elements, so they are dropped first.
    m_aPlayEvents.clear();
    m_aDecals.clear();
    m_aBillBoards.clear();
    m_aSprays.clear();
    m_aPArrays.clear();
    m_uRenderMask = kPlain;
    m_bCreated = false;
}

bool V3DGraphicsFX::Load(V3DDevice* pDevice, VFile* pFile)
{
    Init(pDevice);
    if (!m_pDevice)
        return true;

    if (pFile->IsText()) {
        TextReader record(*pFile);
        VString name = GetName();
        record.Line("GRAPHICSFX: %r", name);
        SetName(name);
        if (!(ReadElements(record, "SUPERSPRAY", "Super Spray", m_aSprays)
              && ReadElements(record, "PARRAY", "PArray", m_aPArrays)
              && ReadElements(record, "SUPERDECAL", "SuperDecal", m_aDecals)
              && ReadElements(record, "BILLBOARD", "BillBoard", m_aBillBoards) && ReadPlayEvents(record))) {
            Release();
            return false;
        }
    }

    for (const auto& pBillBoard : m_aBillBoards)
        m_uRenderMask = RenderMaskOf(pBillBoard->GetKind(), m_uRenderMask);
    m_count.emplace(*m_pDevice, V3DCounter::GFX);
    return true;
}

template <class Element>
bool V3DGraphicsFX::ReadElements(Record& record, const std::string& key, const char* szKind,
                                 Elements<Element>& aElements)
{
    for (std::size_t left = record.AtEnd() ? 0 : record.CountOrNone(key + "COUNT"); left > 0; --left) {
        Element& element = *aElements.emplace_back(std::make_unique<Element>());
        if (!ReadBlockHead(record, key, element))
            return ParseError();
        if (!element.Load(m_pDevice, &record.File()))
            return V3DFail("V3DGraphicsFX::Load() Load %s Fail", szKind);
        if (!record.Marker("}"))
            return ParseError();
    }
    return record.Ok() || ParseError();
}

bool V3DGraphicsFX::ReadPlayEvents(Record& record)
{
    int iCount = 0;
    record.OptionalLine("PLAYEVENTCOUNT: %d", iCount);
    for (; iCount > 0 && record.Ok(); --iCount) {
        V3DGFXPlayEvent event;
        // A failed event is reported and left out without failing the effect. Its closing brace is
        // read in either case, so that the next event begins at the right place.
        if (ReadBlockHead(record, "PLAYEVENT", event) && event.Load(*this, record))
            m_aPlayEvents.push_back(event);
        else
            V3DFail("V3DGraphicsFX::Load(), Load PlayEvent [%s] Fail", event.GetName().c_str());
        record.Marker("}");
    }
    return record.Ok() || ParseError();
}

// The first match is kept, so for a duplicate name the order of the searches decides: a billboard
// comes before a decal, and within a list the earlier element wins.
std::optional<V3DGFXItem> V3DGraphicsFX::FindItem(std::string_view name) const
{
    std::optional<V3DGFXItem> item;
    const auto search = [&](const auto& aElements) {
        for (const auto& pElement : aElements) {
            if (!item && os::EqualsNoCase(pElement->GetName(), name))
                item = pElement.get();
        }
    };
    search(m_aBillBoards);
    search(m_aDecals);
    search(m_aSprays);
    search(m_aPArrays);
    return item;
}

bool V3DGraphicsFX::CreateAllFX(V3DModel* pModel, const V3DFrame* pHook, bool bFollow, const V3DGFXPlacement& placement)
{
    if (m_bCreated && HasPArrays())
        return V3DFail("V3DGraphicsFX::CreateAll, Recreated, but has parray!");
    if (!m_bCreated && !CreateElements(pModel))
        return false;

    // Set only once every element is created, so that a failed attempt is not taken for a recycled
    // effect later.
    m_bCreated = true;
    Hang(pHook, bFollow, placement);
    RefreshElements();
    return true;
}

bool V3DGraphicsFX::CreateElements(V3DModel* pModel)
{
    return AllElements([pModel]<class Element>(Element& element) {
        if constexpr (std::is_same_v<Element, V3DPArray>) {
            return element.Params().eType == V3DParticleType::ObjectFragment
                       ? element.InitObjectFragment(pModel)
                       : V3DFail("V3DGraphicsFX::CreateAllFX() PArray now only support object fragment particles");
        } else if constexpr (std::is_same_v<Element, V3DSuperDecal>) {
            return true;
        } else {
            return element.Create();
        }
    });
}

// Placement

void V3DGraphicsFX::Hang(const V3DFrame* pHook, bool bFollow, const V3DGFXPlacement& placement)
{
    // Without a frame there is nothing to follow, whatever bFollow says. The placement is stored
    // before SetParentTM, which computes the absolute matrix from it.
    m_pFollowed = bFollow ? pHook : nullptr;
    m_placement = placement;
    SetParentTM(pHook ? pHook->GetAbsoluteTM() : g_matIdentity);
}

void V3DGraphicsFX::FollowHook()
{
    if (m_pFollowed)
        SetParentTM(m_pFollowed->GetAbsoluteTM());
}

void V3DGraphicsFX::SetPos(const V3DVECTOR3& vPos)
{
    m_placement.vPos = vPos;
    UpdateTM();
}

void V3DGraphicsFX::SetDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    m_placement.vDir = vDir;
    m_placement.vUp = vUp;
    UpdateTM();
}

// Derives an up vector for a direction of unit length. The helper axis is Y unless the direction
// is nearly parallel to it, where the cross product would shrink towards zero. For (0, 0, 1)
// vAcross is (-1, 0, 0) and up is (0, 1, 0); for (0, 1, 0) the X axis leads to (1, 0, 0).
void V3DGraphicsFX::SetDir(const V3DVECTOR3& vDir)
{
    constexpr float kSteep = 0.9f;
    const V3DVECTOR3 vAcross = V3DNormalize(V3DCrossProduct(vDir, std::abs(vDir.y) <= kSteep ? g_vAxisY : g_vAxisX));
    SetDirAndUp(vDir, V3DNormalize(V3DCrossProduct(vAcross, vDir)));
}

void V3DGraphicsFX::SetParentTM(const V3DMATRIX4& mat)
{
    m_matParent = mat;
    UpdateTM();
}

void V3DGraphicsFX::UpdateTM()
{
    m_matAbsolute = V3DTransformMatrix(m_placement.vDir, m_placement.vUp, m_placement.vPos) * m_matParent;
    AllElements([this](auto& element) {
        element.SetParentTM(m_matAbsolute);
        return true;
    });
}

void V3DGraphicsFX::RefreshElements()
{
    UpdateTM();
    for (const auto& pBillBoard : m_aBillBoards)
        pBillBoard->SplitMark();
}

// Billboards take the three factors separately, the other elements their mean: 1, 2 and 3 become
// 2. A mark already laid keeps its size until RefreshElements.
void V3DGraphicsFX::SetScale(float fX, float fY, float fZ)
{
    AllElements([&]<class Element>(Element& element) {
        if constexpr (std::is_same_v<Element, V3DBillBoard>)
            element.SetScale({fX, fY, fZ});
        else
            element.SetScale((fX + fY + fZ) / 3);
        return true;
    });
}

// Playing

bool V3DGraphicsFX::Start()
{
    if (!m_pDevice)
        return true;

    Manager().AddGFX(*this);
    // With at least one play event, elements start only through events, and one that no event
    // names stays idle.
    if (m_aPlayEvents.empty() && !AllElements([](auto& element) { return element.Start(); }))
        return false;
    for (V3DGFXPlayEvent& event : m_aPlayEvents)
        event.Activate(true);
    m_bStopped = false;
    m_iTick = 0;
    return true;
}

void V3DGraphicsFX::Stop()
{
    if (!m_pDevice)
        return;
    StopElements(g_iV3DRunEnv != 0 && g_iV3DRunEnv != 1);
    // Particles that live on need further ticks, so the effect has to be in the running list.
    Manager().AddGFX(*this);
}

void V3DGraphicsFX::Halt()
{
    StopElements(true);
    if (m_listPlace)
        Manager().RemoveGFX(*this);
}

void V3DGraphicsFX::StopElements(bool bAtOnce)
{
    // An event still waiting would otherwise start its element after the stop.
    for (V3DGFXPlayEvent& event : m_aPlayEvents)
        event.Activate(false);
    AllElements([bAtOnce]<class Element>(Element& element) {
        if constexpr (std::is_base_of_v<V3DParticleSystem, Element>)
            element.Stop(bAtOnce);
        else
            element.Stop();
        return true;
    });
    // After a gradual stop this stays false, and TickAnimation sets it once the elements have
    // finished.
    m_bStopped = bAtOnce;
}

bool V3DGraphicsFX::TickAnimation()
{
    if (m_bStopped)
        return true;
    if (!FireDueEvents() || !AllElements([](auto& element) { return element.TickAnimation(); }))
        return false;

    // A waiting event keeps the effect running even when all elements are finished, as in a pause
    // between two of them.
    m_bStopped = std::ranges::none_of(m_aPlayEvents, &V3DGFXPlayEvent::IsActive)
                 && AllElements([](const auto& element) { return element.IsFinished(); });
    ++m_iTick;
    return true;
}

bool V3DGraphicsFX::FireDueEvents()
{
    return std::ranges::all_of(m_aPlayEvents, [this](V3DGFXPlayEvent& event) {
        if (!event.IsDue(m_iTick))
            return true;
        // Switched off first, so that it fires once per play; IsDue would otherwise hold on every
        // later tick.
        event.Activate(false);
        return std::visit([](auto* pElement) { return pElement->Start(); }, event.GetItem());
    });
}

bool V3DGraphicsFX::Render(V3DViewport* pViewport)
{
    return m_bStopped || AllElements([pViewport](auto& element) { return element.Render(pViewport); });
}
