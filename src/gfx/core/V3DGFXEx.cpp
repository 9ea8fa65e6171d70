/*
 * Runs one effect from loading to drawing. Reading and writing share one path through `Fields`,
 * whose order of calls is the order of the record; links between elements are made by name once
 * the whole list is in. `Start` sets the elements going, each tick turns real time into effect
 * time for them, and the effect stops itself when they report that they have finished. `Render`
 * decides whether the effect shows at all before it lets its elements queue themselves. Changes of
 * scale, parent or settings only raise a flag, and the placement is worked out when it is next
 * asked for.
 */
#include "gfx/core/V3DGFXEx.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "gfx/controllers/V3DGFXCtrlNoiseBase.h"
#include "gfx/core/GfxHost.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/GfxRecord.h"
#include "gfx/core/V3DGFXElement.h"
#include "gfx/resources/GfxResMan.h"

#include <algorithm>
#include <atomic>

namespace {

/// The first version of text files that has each line of the header.
enum FirstVersion : std::uint32_t {
    kWithScale = 16,
    kWithPlaySpeed = 17,
    kWithAlpha = 18,
    kWithRaytrace = 23,
    kWithShake = 24,
    kWithBox = 25,
    kWithFade = 27,
    kWithFaceToViewer = 38,
    kWithNoChangeDir = 46,
    kWith2D = 50,
    kWithUseAABB = 53,
    kWithPhysics = 63,
};

constexpr int kShortestStepMs = 2;
constexpr float kInvisibleAlpha = 0.05f;

// The counter is shared by all effects and atomic, so no two calls give the same number. A name
// from a file can still look like a generated one, which is why `AddElement` tests the result
// again.
VString NextGeneratedName()
{
    static std::atomic<int> next = 1;
    return VString::Formatted("Unnamed%d", next++);
}

/// What precedes the camera shake.
void LookFields(Record& record, GfxEffectSettings& settings)
{
    if (record.BinaryOrSince(kWithScale))
        record.Field("DedaultScale", settings.fDefaultScale);
    if (record.BinaryOrSince(kWithPlaySpeed))
        record.Field("PlaySpeed", settings.fPlaySpeed);
    if (record.BinaryOrSince(kWithAlpha))
        record.Field("DefaultAlpha", settings.fDefaultAlpha);
    if (record.BinaryOrSince(kWithRaytrace))
        record.Field("Raytrace", settings.bRaytrace);
    if (record.BinaryOrSince(kWithFaceToViewer))
        record.Field("FaceToViewer", settings.bFaceToViewer);
    if (record.BinaryOrSince(kWithFade)) {
        record.Field("FadeByDist", settings.bFadeByDist);
        record.Field("FadeStart", settings.fFadeStart);
        record.Field("FadeEnd", settings.fFadeEnd);
    }
    if (record.BinaryOrSince(kWithBox)) {
        // Both corners use the same key, so only their order tells the minimum from the maximum.
        record.Field("Vec", settings.vMins);
        record.Field("Vec", settings.vMaxs);
    }
    if (record.TextSince(kWithUseAABB))
        record.Field("UseAABB", settings.bUseAABB);
}

} // namespace

V3DGFXEx::V3DGFXEx() = default;

V3DGFXEx::~V3DGFXEx()
{
    StopCameraShake();
    Release();
}

bool V3DGFXEx::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    m_physData.SetScene(g_pGfxPhysScene);
    return true;
}

bool V3DGFXEx::Release()
{
    // `Release` is virtual and has to run while the elements are still whole; by the time the base
    // destructor runs, a derived override can no longer be reached.
    for (const auto& pElement : m_aElements)
        pElement->Release();
    m_aElements.clear();
    m_bHasGroundElements = false;
    m_physData.Release();
    return true;
}

bool V3DGFXEx::LoadFromFile(V3DDevice* pDevice, const char* szPath)
{
    VFileImage file;
    return file.Open(VFGetFullPath(szPath), VFOPEN_READ) && Load(pDevice, &file);
}

bool V3DGFXEx::Load(V3DDevice* pDevice, VFile* pFile)
{
    Release();
    Init(pDevice);
    // Fields that an older file lacks are skipped in reading, so they must hold their defaults
    // beforehand.
    m_settings = {};
    // A source left from the previous content would survive a file that has no shake.
    m_pShakeSource.reset();
    m_strFileName = pFile->GetRelativeName();
    if (!RecordReader(*pFile).Read(*this)) {
        Release();
        return false;
    }

    if (m_pShakeSource)
        m_pShakeSource->Reset();
    // An element may name one that comes later in the file, so this has to wait for the complete
    // list.
    ResolveBindings();
    Stop();
    // Besides dropping the factors of the previous content, this marks the placement as changed,
    // which the new default scale needs.
    ResetFactors();
    return true;
}

void V3DGFXEx::Fields(Record& record)
{
    // The version comes first because it decides which header lines are expected.
    record.VersionField();
    if (!record.Check(record.Version() <= kGfxFileVersion, "the version is too new"))
        return;
    HeaderFields(record);

    if (record.IsReading()) {
        m_dwFileVersion = record.Version();
        // Loaded ahead of the elements, because `AddElement` hands each of them to the physics
        // data.
        if (record.Ok() && m_settings.bPhysExist)
            record.Check(m_physData.Load(GetGfxPhysDataPath(record.File().GetFullName())), "no physics data");
    }
    ElementFields(record);
}

void V3DGFXEx::HeaderFields(Record& record)
{
    LookFields(record, m_settings);
    // When writing, the flag says whether there is a source; when reading, the file overwrites it.
    // The source follows only when the flag was transferred and is true.
    if (bool bShake = m_pShakeSource != nullptr;
        record.BinaryOrSince(kWithShake) && record.Field("ShakeCam", bShake) && bShake)
        V3DGFXKeyPointCtrl::Transfer(record, m_pShakeSource);
    if (record.TextSince(kWithNoChangeDir))
        record.Field("NoChangeDir", m_settings.bNoChangeDir);
    if (record.TextSince(kWith2D)) {
        record.Field("2DRender", m_settings.b2DRender);
        record.Field("2DBackLayer", m_settings.b2DBackLayer);
    }
    if (record.TextSince(kWithPhysics))
        record.Field("PhysExist", m_settings.bPhysExist);
}

void V3DGFXEx::ElementFields(Record& record)
{
    const std::size_t count = GfxCountField(record, "GFXELEMENTCOUNT", m_aElements.size());
    for (std::size_t i = 0; i < count && record.Ok(); ++i) {
        if (record.IsWriting()) {
            // `RecordFields` leaves out the type, so it is written here; `LoadFromFile` reads it
            // by itself.
            record.Field("GFXELEMENTID", m_aElements[i]->GetType());
            m_aElements[i]->RecordFields(record);
        } else if (auto pElement = V3DGFXElement::LoadFromFile(m_pDevice, this, &record.File(), record.Version())) {
            AddElement(std::move(pElement));
        } else {
            record.Fail("damaged element");
        }
    }
}

std::unique_ptr<V3DGFXEx> V3DGFXEx::Clone() const
{
    // Makes a plain `V3DGFXEx`, so a derived class must override this to keep its type.
    auto pCopy = std::make_unique<V3DGFXEx>();
    pCopy->CopyFrom(*this);
    return pCopy;
}

void V3DGFXEx::CopyFrom(const V3DGFXEx& source)
{
    // The own elements go before those of the source are read, so the source must be another
    // effect.
    Release();
    Init(source.m_pDevice);
    m_strFileName = source.m_strFileName;
    m_settings = source.m_settings;
    m_pShakeSource = source.m_pShakeSource ? source.m_pShakeSource->Clone() : nullptr;
    for (const auto& pElement : source.m_aElements)
        AddElement(pElement->Clone(this));
    // The clones arrive unbound; looking the names up here links them to each other and not to
    // elements of the source.
    ResolveBindings();
    ResetFactors();
}

void V3DGFXEx::SetSettings(const GfxEffectSettings& settings)
{
    m_settings = settings;
    m_bPlacementChanged = true;
}

void V3DGFXEx::ResetFactors()
{
    SetScale(1.0f);
    SetAlpha(1.0f);
    SetPlaySpeed(1.0f);
}

bool V3DGFXEx::Start(bool /*bRestart*/)
{
    // This also clears the alpha ramp and the sound tag, so either has to be set after `Start` to
    // last.
    Stop();
    m_state = GfxState::Playing;
    m_dwPlayTime = 0;
    for (const auto& pElement : m_aElements) {
        // An element whose flag is still set would ignore `Start`.
        pElement->ClearStarted();
        pElement->Start();
    }
    return true;
}

bool V3DGFXEx::Pause()
{
    m_state = GfxState::Paused;
    for (const auto& pElement : m_aElements)
        pElement->Pause();
    return true;
}

bool V3DGFXEx::Resume()
{
    if (m_state != GfxState::Paused)
        return false;
    m_state = GfxState::Playing;
    for (const auto& pElement : m_aElements)
        pElement->Resume();
    return true;
}

// The alpha factor stays where the ramp had brought it, and the play time stays until the next
// `Start`.
bool V3DGFXEx::Stop()
{
    m_state = GfxState::Stopped;
    for (const auto& pElement : m_aElements)
        pElement->Stop();
    StopCameraShake();
    m_alphaRamp = {};
    m_iSoundTag = 0;
    return true;
}

void V3DGFXEx::ResetElementStates()
{
    for (const auto& pElement : m_aElements)
        pElement->ResetState();
}

bool V3DGFXEx::TickAnimation(std::uint32_t elapsedMs)
{
    if (m_state != GfxState::Playing)
        return true;
    // The ramp takes the unscaled time, so the play speed does not change how long it lasts. The
    // camera distance must be fresh before the shake uses it below.
    TickAlphaRamp(elapsedMs);
    LookAtCamera();

    const int scaledMs = GfxTruncate(static_cast<float>(elapsedMs) * GetCurPlaySpeed());
    // A slow effect still advances: 16 ms at speed 0.1 is 1.6, cut to 1 and raised to 2. A tick of
    // 0 ms stays 0.
    const auto stepMs = static_cast<std::uint32_t>(elapsedMs == 0 ? 0 : std::max(scaledMs, kShortestStepMs));
    m_dwPlayTime += stepMs;
    if (const auto* pNoise = dynamic_cast<const V3DGFXCtrlNoiseBase*>(m_pShakeSource.get()))
        m_shake.Tick(*pNoise, m_dwPlayTime, m_fCameraDistance);
    if (TickElements(stepMs))
        Stop();
    return true;
}

void V3DGFXEx::TickAlphaRamp(std::uint32_t elapsedMs)
{
    // With rate -0.001, target 0 and 1000 ms, ticks of 400 ms take the alpha from 1 to 0.6 and
    // 0.2, and the third sets the target exactly. The strict comparison keeps the unsigned
    // subtraction from wrapping. A ramp of 0 ms does nothing.
    if (m_alphaRamp.dwTimeLeft > elapsedMs) {
        m_alphaRamp.dwTimeLeft -= elapsedMs;
        m_fAlphaFactor += static_cast<float>(elapsedMs) * m_alphaRamp.fRate;
    } else if (m_alphaRamp.dwTimeLeft != 0) {
        m_alphaRamp.dwTimeLeft = 0;
        m_fAlphaFactor = m_alphaRamp.fTarget;
    }
}

V3DVECTOR3 V3DGFXEx::GetWayToCamera() const
{
    const V3DCameraBase* pCamera = GfxGetActiveCamera();
    return pCamera ? pCamera->GetPos() - GetPos() : g_vOrigin;
}

void V3DGFXEx::LookAtCamera()
{
    V3DVECTOR3 toCamera = GetWayToCamera();
    m_fCameraDistance = toCamera.Normalize();
    // At distance 0 there is no direction to face, so the old placement stays.
    if (m_settings.bFaceToViewer && m_fCameraDistance > 0.0f) {
        // The `false` stands where `SetParentMatrix` passes `bNoChangeDir`, so that setting does
        // not hold back this turn.
        m_placement.SetParent(GfxFacingMatrix(toCamera, GetPos()), false);
        m_bPlacementChanged = true;
    }
}

bool V3DGFXEx::TickElements(std::uint32_t stepMs)
{
    bool bFinished = true;
    for (const auto& pElement : m_aElements) {
        // Dummies are ticked by the particles that carry them, and must not keep the effect from
        // finishing. An effect with nothing but dummies, or with no elements, counts as finished
        // at its first tick.
        if (pElement->IsDummy())
            continue;
        pElement->TickAnimation(stepMs);
        bFinished = bFinished && pElement->IsFinished();
    }
    return bFinished;
}

bool V3DGFXEx::Render(V3DViewport* pViewport)
{
    // Must precede the alpha test. It overwrites the alpha factor, so with this setting neither
    // `SetAlpha` nor a ramp has a say in what is drawn.
    if (m_settings.bFadeByDist)
        FadeByDistance();
    if (GetCurAlpha() <= kInvisibleAlpha)
        return true;
    if (m_settings.bUseAABB && !pViewport->GetCamera()->AABBInViewFrustum(GetWorldAABB()))
        return true;

    const int level = GetGfxResMan()->GetEffectLevel();
    for (const auto& pElement : m_aElements) {
        if (!pElement->IsDummy() && pElement->GetSettings().iPriority <= level && pElement->IsVisible())
            pElement->Render(pViewport);
    }
    return true;
}

void V3DGFXEx::FadeByDistance()
{
    const float left = m_settings.fFadeEnd - V3DMagnitude(GetWayToCamera());
    // With a fade from 10 to 50, distance 20 leaves 30 of 40, so 0.75; distance 5 gives 1.125,
    // held to 1, and 60 gives 0.
    const float share = left / (m_settings.fFadeEnd - m_settings.fFadeStart);
    m_fAlphaFactor = share > 0.0f ? std::min(share, 1.0f) : 0.0f;
}

bool V3DGFXEx::SetParentMatrix(const V3DMATRIX4& matrix)
{
    m_placement.SetParent(matrix, m_settings.bNoChangeDir);
    m_bPlacementChanged = true;
    return true;
}

void V3DGFXEx::SetScale(float factor)
{
    m_fScaleFactor = factor;
    m_bPlacementChanged = true;
}

// Any new input to the placement must set the flag, or callers keep getting the old matrix.
const GfxPlacement& V3DGFXEx::GetPlacement()
{
    if (m_bPlacementChanged)
        m_placement.Update(GetCurScale(), m_bHasGroundElements);
    m_bPlacementChanged = false;
    return m_placement;
}

V3DAABB V3DGFXEx::GetWorldAABB() const
{
    return V3DAABB::FromMinsMaxs(m_settings.vMins * m_fScaleFactor + GetPos(),
                                 m_settings.vMaxs * m_fScaleFactor + GetPos());
}

float V3DGFXEx::GetBoundingRadius() const
{
    // Half the diagonal of the unscaled box: sides of 6, 8 and 0 give 5. It is measured from the
    // centre of the box, which need not be the effect's position.
    return 0.5f * V3DMagnitude(m_settings.vMaxs - m_settings.vMins);
}

V3DGFXElement* V3DGFXEx::AddElement(std::unique_ptr<V3DGFXElement> pElement)
{
    while (pElement->GetName().IsEmpty() || FindElement(pElement->GetName()))
        pElement->SetName(NextGeneratedName());
    // The ground settings are looked at when the element is added, so they have to be set by then.
    if (pElement->UsesGround())
        m_bHasGroundElements = m_bPlacementChanged = true;
    m_physData.AddElement(pElement.get());
    // The list holds pointers, so the returned address stays valid while the list grows, until the
    // element is removed.
    return m_aElements.emplace_back(std::move(pElement)).get();
}

void V3DGFXEx::RemoveElement(V3DGFXElement* pElement)
{
    // The element must still exist, as its name is read below. One that is not in this effect's
    // list is unlinked but not deleted.
    m_physData.RemoveElement(pElement);
    // Every link to it goes, not only the bindings by its name: a dummy, or a binding made by hand, would otherwise
    // point at an element that is about to be deleted.
    for (const auto& pOther : m_aElements) {
        if (pOther->GetBindElement() == pElement || pOther->GetSettings().strBindEle == pElement->GetName())
            pOther->SetBindElement(nullptr);
        if (pOther->GetDummyElement() == pElement)
            pOther->SetDummyElement(nullptr);
    }

    const auto owned = std::ranges::find(m_aElements, pElement, &std::unique_ptr<V3DGFXElement>::get);
    if (owned != m_aElements.end()) {
        pElement->Release();
        m_aElements.erase(owned);
    }
}

void V3DGFXEx::ResolveBindings()
{
    for (const auto& pElement : m_aElements) {
        const GfxElementSettings& settings = pElement->GetSettings();
        // An element that names nothing keeps the link it has; a name that is not found passes
        // null.
        if (!settings.strBindEle.IsEmpty())
            pElement->SetBindElement(FindElement(settings.strBindEle));
        if (!settings.strDummyEle.IsEmpty())
            pElement->SetDummyElement(FindElement(settings.strDummyEle));
    }
}

V3DGFXElement* V3DGFXEx::GetElement(int index) const
{
    return index >= 0 && index < GetElementCount() ? m_aElements[index].get() : nullptr;
}

V3DGFXElement* V3DGFXEx::FindElement(std::string_view name) const
{
    const auto found =
        std::ranges::find_if(m_aElements, [name](const auto& pElement) { return pElement->GetName() == name; });
    return found != m_aElements.end() ? found->get() : nullptr;
}

bool V3DGFXEx::SetElementParam(std::string_view name, int id, const GFX_PROPERTY& value)
{
    V3DGFXElement* pElement = FindElement(name);
    if (pElement)
        pElement->SetParam(id, value);
    // True says only that the element was found; the base `SetParam` ignores the value.
    return pElement != nullptr;
}
