/*
 * Owns effects that nobody else holds any more and gathers the visible ones for drawing. An effect
 * handed over is ticked in the fade or managed list, then goes through ReleaseGfx into the
 * recycled list, whose oldest entry is deleted when it is full. For drawing, effects are queued
 * into one of three lists by layer, and RenderList drains such a list before the slot manager
 * renders. A set m_pDevice marks the time between Init and Release, outside which handed-over
 * effects are deleted at once. The owning lists share m_csOwned, which must be re-entrant, since
 * ticking and Release take it again in nested calls.
 */
#include "gfx/resources/GfxResMan.h"

#include "engine/camera/V3DOrthoCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "gfx/resources/GfxParticlePool.h"
#include "platform/gpu/Window.h"

#include <algorithm>

namespace {

// The 2D camera stands well in front of the window's plane, and sees far to both sides of it.
constexpr float k2DCameraZ = 50000.0f;
constexpr float k2DDepth = 100000.0f;

/// Deletes the first entry when it is out of the list, since a dying effect may hand back those nested in it.
template <class Entry>
void DropFirst(std::list<Entry>& list)
{
    const Entry dropped = std::move(list.front());
    list.pop_front();
}

template <class Entry>
void DropAll(std::list<Entry>& list)
{
    // Tests the list afresh each time, because a destructor may append to the very list being
    // emptied.
    while (!list.empty())
        DropFirst(list);
}

} // namespace

GfxResMan* GetGfxResMan()
{
    // Never destroyed: at exit the device is gone, and effects in other static objects may still call it.
    static union Immortal {
        GfxResMan manager;
        // A union does not destroy its members by itself, so the empty destructor below leaves the
        // manager alive.
        Immortal() : manager() {}
        ~Immortal() {}
    } instance;
    return &instance.manager;
}

GfxResMan::GfxResMan()
    : m_pParticlePool(std::make_unique<GfxParticlePool>()), m_iEffectLevel(GfxElementSettings::kDefaultPriority)
{
}

GfxResMan::~GfxResMan() = default;

bool GfxResMan::Init(V3DDevice* pDevice)
{
    Release();
    // m_pDevice is set only after this succeeds, so after a failure the manager still counts as
    // released.
    if (!m_stream.AddUser(pDevice))
        return false;
    m_pDevice = pDevice;
    m_texCache.Init(pDevice);
    m_slotMan.Init(pDevice);
    m_surfaceRender.Init(pDevice);
    FillPool();
    Create2DView();
    return true;
}

void GfxResMan::Release()
{
    for (GfxFrameListBase* pList :
         std::initializer_list<GfxFrameListBase*>{&m_3DList, &m_2DBackList, &m_2DList, &m_warpList, &m_lightList})
        pList->Clear();
    {
        const VScopedLock lock(m_csOwned);
        // m_pDevice is still set here, so effects dying in these two lists may put nested ones
        // into the recycled list, which is therefore emptied last.
        DropAll(m_managed);
        DropAll(m_fades);
        ReleaseRecycled();
    }
    ClearPool();
    m_stream.RemoveUser();
    m_texCache.Release();
    m_slotMan.Release();
    m_skinModelCache.Release();
    m_surfaceRender.Release();
    m_p2DViewport.reset();
    m_p2DCamera.reset();
    // From here on ReleaseGfx deletes what it is given instead of keeping it.
    m_pDevice = nullptr;
}

void GfxResMan::FillPool()
{
    m_pParticlePool->Fill();
}

void GfxResMan::ClearPool()
{
    m_pParticlePool->Clear();
}

void GfxResMan::Create2DView()
{
    m_p2DCamera = std::make_unique<V3DOrthoCamera>();
    // These extents and the 1 by 1 viewport are placeholders until OnResize fits them to the
    // window. If this fails there is no 2D viewport, and Render2DGfx merely clears its lists.
    if (!m_p2DCamera->Init(m_pDevice, -1.0f, 1.0f, -1.0f, 1.0f, -k2DDepth, k2DDepth))
        return;
    // From behind and upside down, so that x runs to the right and y downward.
    m_p2DCamera->SetDirAndUp(-g_vAxisZ, -g_vAxisY);
    m_p2DViewport = m_pDevice->CreateViewport({.width = 1, .height = 1}, false, false, 0);
    if (m_p2DViewport)
        m_p2DViewport->BindCamera(m_p2DCamera.get());
    OnResize();
}

void GfxResMan::OnResize()
{
    if (!m_p2DViewport || !m_pDevice->GetDeviceWnd())
        return;
    const gpu::Size size = m_pDevice->GetDeviceWnd()->GetClientSize();
    // A window without area still yields 1 by 1, so the projection never has zero width or height.
    const gpu::Viewport area{.width = std::max(size.width, 1), .height = std::max(size.height, 1)};
    const float halfWidth = 0.5f * static_cast<float>(area.width);
    const float halfHeight = 0.5f * static_cast<float>(area.height);
    m_p2DViewport->SetParam(area);
    m_p2DCamera->SetProjectionParam(-halfWidth, halfWidth, -halfHeight, halfHeight, -k2DDepth, k2DDepth);
    // One unit becomes one pixel, with the origin at the top left: for 800 by 600 the camera
    // stands at (400, 300) and sees x from 0 to 800 and y from 0 to 600. Looking down z from
    // 50000, it covers z from -50000 to 150000.
    m_p2DCamera->SetPos({halfWidth, halfHeight, k2DCameraZ});
}

std::unique_ptr<V3DGFXEx> GfxResMan::LoadGfx(V3DDevice* pDevice, std::string_view name)
{
    auto pEffect = std::make_unique<V3DGFXEx>();
    if (name.empty() || !pEffect->LoadFromFile(pDevice, VString("Gfx\\", name)))
        pEffect.reset();
    return pEffect;
}

void GfxResMan::ReleaseGfx(std::unique_ptr<V3DGFXEx> pEffect)
{
    if (!pEffect)
        return;
    pEffect->Stop();
    // After Release nothing would ever delete it.
    if (!m_pDevice)
        return;

    const VScopedLock lock(m_csOwned);
    m_recycled.push_back(std::move(pEffect));
    // The 65th effect pushes out the oldest. If that one hands back nested effects while dying,
    // each nested call trims the list in turn, so 64 remain at most.
    if (m_recycled.size() > kRecycleCapacity)
        DropFirst(m_recycled);
}

void GfxResMan::ReleaseRecycled()
{
    const VScopedLock lock(m_csOwned);
    DropAll(m_recycled);
}

void GfxResMan::FadeOutGfx(std::unique_ptr<V3DGFXEx> pEffect, std::uint32_t durationMs)
{
    if (!pEffect || !m_pDevice)
        return;
    // The fade starts from the present alpha, so an effect that is already half transparent does
    // not flash up.
    const float fAlpha = pEffect->GetAlphaFactor();
    const VScopedLock lock(m_csOwned);
    m_fades.push_back({std::move(pEffect), durationMs, durationMs, fAlpha});
}

void GfxResMan::ManageGfx(std::unique_ptr<V3DGFXEx> pEffect)
{
    if (!pEffect || !m_pDevice)
        return;
    const VScopedLock lock(m_csOwned);
    m_managed.push_back(std::move(pEffect));
}

void GfxResMan::Tick(std::uint32_t elapsedMs)
{
    const VScopedLock lock(m_csOwned);
    TickTimedGfx(elapsedMs);
    TickManagedGfx(elapsedMs);
}

void GfxResMan::TickTimedGfx(std::uint32_t elapsedMs)
{
    for (Fade& fade : m_fades) {
        // Testing before the subtraction keeps the unsigned time from wrapping. It also catches a
        // duration of 0, which would otherwise be a divisor below.
        if (fade.pEffect->IsStopped() || fade.dwTimeLeft <= elapsedMs) {
            ReleaseGfx(std::move(fade.pEffect));
            continue;
        }
        fade.dwTimeLeft -= elapsedMs;
        // A fade of 1000 ms from alpha 0.8 has 750 ms left after a tick of 250, which gives 0.6.
        fade.pEffect->SetAlpha(fade.fStartAlpha * static_cast<float>(fade.dwTimeLeft)
                               / static_cast<float>(fade.dwDuration));
        fade.pEffect->TickAnimation(elapsedMs);
    }
    // ReleaseGfx took the finished effects and left null pointers, which are swept out once the
    // loop is over.
    m_fades.remove_if([](const Fade& fade) { return !fade.pEffect; });
}

void GfxResMan::TickManagedGfx(std::uint32_t elapsedMs)
{
    for (std::unique_ptr<V3DGFXEx>& pEffect : m_managed) {
        // An effect that stops during its tick stays in the list until the next tick finds it
        // stopped.
        if (pEffect->IsStopped())
            ReleaseGfx(std::move(pEffect));
        else
            pEffect->TickAnimation(elapsedMs);
    }
    m_managed.remove(nullptr);
}

GfxFrameList<V3DGFXEx>& GfxResMan::GetRenderList(const V3DGFXEx& effect)
{
    return effect.Is3D() ? m_3DList : effect.GetSettings().b2DBackLayer ? m_2DBackList : m_2DList;
}

void GfxResMan::QueueGfx(V3DGFXEx& effect)
{
    if (!effect.IsStopped() && effect.IsVisible())
        GetRenderList(effect).Add(effect);
}

void GfxResMan::QueueTimedGfx()
{
    const VScopedLock lock(m_csOwned);
    for (const Fade& fade : m_fades)
        QueueGfx(*fade.pEffect);
}

void GfxResMan::PrepareRenderLists()
{
    const VScopedLock lock(m_csOwned);
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_managed)
        QueueGfx(*pEffect);
}

void GfxResMan::Render3DGfx(V3DViewport* pViewport, bool bNoTimed)
{
    if (!bNoTimed)
        QueueTimedGfx();
    // Emptied before drawing, so that what the elements add meanwhile is still there for the
    // distortion pass.
    m_warpList.Clear();
    RenderList(m_3DList, pViewport);
}

void GfxResMan::Render2DGfx(bool bBackLayer)
{
    GfxFrameList<V3DGFXEx>& list = bBackLayer ? m_2DBackList : m_2DList;
    // Without a view the queue is still emptied, or the effects would stay in it from frame to
    // frame.
    if (!m_p2DViewport)
        return list.Clear();

    // The 2D viewport takes over only for this call; the caller's viewport is made active again
    // below.
    V3DViewport* pPrevious = m_pDevice->GetV3DEngine()->GetActiveViewport();
    m_p2DViewport->Active();
    RenderList(list, m_p2DViewport.get());
    if (pPrevious)
        pPrevious->Active();
}

void GfxResMan::RenderList(GfxFrameList<V3DGFXEx>& list, V3DViewport* pViewport)
{
    list.Drain([pViewport](V3DGFXEx& effect) { effect.Render(pViewport); });
    m_slotMan.Render(pViewport);
}
