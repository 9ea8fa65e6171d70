// The engine's animation steps and frames.
#include "engine/core/V3DEngine.h"

#include "engine/camera/V3DViewport.h"
#include "engine/collectors/V3DFlatCollector.h"
#include "engine/collectors/V3DMeshSorter.h"
#include "engine/collectors/V3DVertexCollector.h"
#include "engine/collectors/V3DWireCollector.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngineHooks.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "engine/font/V3DFont.h"
#include "engine/font/V3DFontMan.h"
#include "engine/font/V3DGDI.h"
#include "engine/litmodel/V3DLitModelRender.h"
#include "engine/sky/V3DSky.h"
#include "engine/sprite/V2DSpriteTexMan.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/math/V3DAABB.h"
#include "foundation/time/VTime.h"
#include "platform/os/Format.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMEngine.h"
#include "sound/engine/VMSoundEngine.h"

namespace {

constexpr V3DCOLOR kRed = 0xFFFF0000;
constexpr V3DCOLOR kGreen = 0xFF00FF00;
constexpr V3DCOLOR kCyan = 0xFF00FFFF;
constexpr V3DCOLOR kYellow = 0xFFFFFF00;

constexpr int kLineHeight = 16;
constexpr int kAssumedCharWidth = 8;
// Where the columns of the performance record begin.
constexpr int kTimesColumnX = 50;
// A line of the first column is 32 + 1 + 8 = 41 characters, about 328 pixels, and so reaches x =
// 378. The overlap falls on padding: a name of 19 characters in the second column starts at 300 +
// 13 * 8 = 404.
constexpr int kCountsColumnX = 300;

using LineBuffer = std::array<char, 80>;

/// Writes lines of the statistics overlay, one below the other.
class OverlayColumn {
public:
    OverlayColumn(V3DFont& font, int x) : m_font(font), m_iX(x) {}

    void Print(const char* szName, int value, V3DCOLOR color)
    {
        LineBuffer line;
        // Padding the name to 32 characters lines up the colons and numbers, given a font of fixed
        // width.
        os::FormatTo(line, "%32s:%8d", szName, value);
        Output(line, color);
    }

    void Print(const char* szName, int first, int second, V3DCOLOR color)
    {
        LineBuffer line;
        os::FormatTo(line, "%32s:%8d / %d", szName, first, second);
        Output(line, color);
    }

private:
    void Output(const LineBuffer& line, V3DCOLOR color)
    {
        m_font.OutputText(m_iX, m_iY, line.data(), color);
        m_iY += kLineHeight;
    }

    V3DFont& m_font;
    int m_iX;
    // Leaves the top free for the two lines of rates, which take up y = 0 to 32. Both columns
    // start at this height because each counts its own lines.
    int m_iY = 80;
};

void PrintRightAligned(V3DFont& font, int right, int y, std::string_view text)
{
    // The width is estimated, not measured: "RFPS: 60.00" has 11 characters, so at a right edge of
    // 800 it starts at 712.
    font.OutputText(right - kAssumedCharWidth * static_cast<int>(text.size()), y, text, kRed);
}

void PrintRates(V3DFont& font, int right, float renderRate, float tickRate)
{
    LineBuffer line;
    os::FormatTo(line, "RFPS: %5.2f", renderRate);
    // Passing the pointer makes the view end at the terminator; the whole 80-byte buffer would
    // shift the text far to the left.
    PrintRightAligned(font, right, 0, line.data());
    os::FormatTo(line, "TFPS: %5.2f", tickRate);
    PrintRightAligned(font, right, kLineHeight, line.data());
}

// Provides the depth, cull and lighting states that the vertex collector's Flush leaves to its
// caller. The identity matrix keeps an earlier object's world transform from moving the effects.
void SetEffectStates(V3DDevice& device)
{
    device.SetDefaultBlend();
    device.SetZWriteEnable(false);
    device.SetFaceCull(gpu::Cull::None);
    device.SetLightingEnable(false);
    device.SetWorldMatrix(g_matIdentity);
}

// Sets fixed values instead of restoring the earlier ones. Blend and world matrix stay as the pass
// left them, so later drawing must set its own.
void SetStatesAfterEffects(V3DDevice& device)
{
    device.SetLightingEnable(true);
    device.SetZWriteEnable(true);
    device.SetFaceCull(gpu::Cull::CounterClockwise);
    device.SetTextureColorOP(0, gpu::TextureOp::Modulate);
}

template <class Function>
bool RunEffectPass(V3DEngine& engine, V3DTiming stage, Function draw)
{
    V3DDevice& device = *engine.GetV3DDevice();
    const ScopedTiming timing(engine.GetStatistics(), stage);
    // Runs when drawing fails too. It is destroyed before the timing, so the cost of resetting the
    // states counts towards the stage.
    const ScopeExit finish([&] { SetStatesAfterEffects(device); });
    SetEffectStates(device);
    return draw();
}

} // namespace

bool V3DEngine::TickAnimation()
{
    // A failed step also skips the media engine's tick.
    if (!TickManagers())
        return false;
    const ScopedTiming timing(m_statistics, V3DTiming::MediaTick);
    m_pMediaEngine->Tick();
    return true;
}

bool V3DEngine::TickManagers()
{
    const ScopedTiming timing(m_statistics, V3DTiming::AnimationTick);
    if (m_pSky && !m_pSky->TickAnimation())
        return V3DFail("V3DEngine::TickAnimation() tick sky fail!");

    // By index, because a model's events may add models.
    for (std::size_t i = 0; i < m_aModels.size(); ++i) {
        // The size is read anew in each round, so a model added by an event gets its first step in
        // this same pass.
        if (!m_aModels[i]->TickAnimation(kAnimationStep))
            return false;
    }
    if (V3DEngineModule* pEffects = ModuleAt(V3DModuleSlot::GFXMan); pEffects && !pEffects->TickAnimation())
        return false;
    m_pTextureMan->TickAnimation();
    if (V3DEngineModule* pSkinModels = ModuleAt(V3DModuleSlot::SkinModelMan))
        pSkinModels->TickAnimation();

    // Reached only when the steps that can fail have succeeded, so an aborted step appears in
    // neither the rate nor the count.
    m_tickFPS.Tick();
    ++m_iTickCount;
    return true;
}

bool V3DEngine::BeginRender()
{
    // Counts frames that were begun, even if the device then refuses the scene. The render rate
    // counts calls of Present instead.
    ++m_iFrameCount;
    return m_pDevice->BeginScene();
}

bool V3DEngine::RenderGFX(V3DViewport* pViewport, std::uint32_t renderFlags)
{
    V3DEngineModule* pEffects = ModuleAt(V3DModuleSlot::GFXMan);
    // Without an effects module the pass draws nothing and succeeds, so the vertex collector still
    // gets its turn.
    const auto renderEffects = [&] { return !pEffects || pEffects->Render(pViewport, renderFlags); };
    // The collector needs a pass of its own because the first one has already put the ordinary
    // states back. If the effects fail, the collector is not flushed and keeps its contents.
    return RunEffectPass(*this, V3DTiming::GFXRender, renderEffects) && RenderVertexCollector(pViewport);
}

bool V3DEngine::RenderVertexCollector(V3DViewport*)
{
    return RunEffectPass(*this, V3DTiming::VertexCollectorRender, [this] { return m_pVertexCollector->Flush(); });
}

bool V3DEngine::EndRender()
{
    // The queues come before the overlays, so that the text lies on top of the shapes and sprites.
    FlushQueues();
    if (m_pConfig->m_bShowBoundingBoxes)
        DrawSoundBoxes();
    DrawOverlays();
    // Must follow the overlays, which still read this frame's statistics.
    m_statistics.EndFrame();
    // DrawOverlays has switched to a viewport of the whole target; this brings the active one
    // back.
    if (m_pActiveViewport)
        m_pActiveViewport->Active();
    // Comes after the system font has been flushed, so its text for this frame is already out.
    m_pFontMan->ResetAllFonts();
    return m_pDevice->EndScene();
}

bool V3DEngine::Present()
{
    m_renderFPS.Tick();
    return m_pDevice->Present();
}

void V3DEngine::FlushQueues()
{
    // The queues of meshes and lit models are emptied without being drawn, so callers must have
    // rendered them before EndRender.
    m_pMeshCollector->Reset();
    m_pMeshSorter->Reset();
    m_pLitModelRender->ResetRenderInfo(false);
    m_pLitModelRender->ResetRenderInfo(true);
    for (const auto& pModule : m_aModules) {
        if (pModule)
            pModule->EndFrame();
    }
    // The order decides what covers what: filled shapes come before wires, shapes in the world
    // before flat ones of the same collector, and queued sprites last.
    m_pFlatCollector->Flush_3D();
    m_pFlatCollector->Flush_2D();
    m_pWireCollector->Flush_3D();
    m_pWireCollector->Flush_2D();
    m_pSpriteTexMan->FlushQueued();
}

void V3DEngine::DrawSoundBoxes()
{
    constexpr V3DVECTOR3 kExtents(0.25f);
    constexpr V3DCOLOR kListenerColor = 0x800000FF;
    constexpr V3DCOLOR kSoundColor = 0x8000FF00;

    const VMSoundEngine& sound = *GetSoundEngine();
    // Without a 3D sound device there is no listener position, and the sounds are left out as
    // well.
    if (!sound.Get3DSoundDevice())
        return;
    m_pGDI->Draw3DBox(V3DAABB::FromCenterExts(sound.Get3DSoundDevice()->GetPosition(), kExtents), kListenerColor);
    for (const auto& loaded : sound.GetSoundBufferMan()->Get3DSounds())
        m_pGDI->Draw3DBox(V3DAABB::FromCenterExts(loaded.pBuffer->GetPosition(), kExtents), kSoundColor);
}

void V3DEngine::DrawOverlays()
{
    // Done even without a font, so EndRender has to reactivate the viewport in either case.
    m_pDevice->SetViewport({.width = m_format.nWidth, .height = m_format.nHeight});
    if (!m_pSystemFont)
        return;

    const bool showRates = m_pConfig->m_bShowFPS;
    // The performance switch works by itself, while F11 and F12 count only with the rates shown,
    // and only as long as they are held.
    if (m_pConfig->m_bShowPerformance || (showRates && (IsKeyDown(V3DKeyState::kF12) || IsKeyDown(V3DKeyState::kF11))))
        DisplayPerformanceRecord();
    if (showRates)
        PrintRates(*m_pSystemFont, m_format.nWidth, m_renderFPS.GetFPS(), m_tickFPS.GetFPS());
    m_pSystemFont->Flush();
}

void V3DEngine::DisplayPerformanceRecord()
{
    // DrawOverlays has checked this already, but the method is public and may be called directly.
    if (!m_pSystemFont)
        return;

    const V3DDevice::FrameCounts drawn = m_pDevice->GetFrameCounts();
    // At 3 GHz a tick is 1/3000 of a microsecond, so 6,000,000 ticks are shown as 2000.
    const double microsecondsPerTick = 1e6 / static_cast<double>(VGetCPUFrequency());
    OverlayColumn times(*m_pSystemFont, kTimesColumnX);
    for (int i = 0; i < static_cast<int>(V3DTiming::Count); ++i) {
        const auto timing = static_cast<V3DTiming>(i);
        const auto microseconds = static_cast<std::int64_t>(m_statistics.GetTicks(timing) * microsecondsPerTick);
        times.Print(V3DStatistics::NameOf(timing), static_cast<int>(microseconds), kRed);
    }

    const V3DEngineModule* pEffects = ModuleAt(V3DModuleSlot::GFXMan);
    OverlayColumn counts(*m_pSystemFont, kCountsColumnX);
    counts.Print("Vertex / Face Count", drawn.iVertices, drawn.iPrimitives, kGreen);
    counts.Print("Draw Count", drawn.iDraws, kGreen);
    counts.Print("GraphicsFX Count", pEffects ? pEffects->GetListedCount() : 0, kGreen);
    // Without a world the line is left out and those below move up, since the column advances only
    // when it prints.
    if (m_pWorld)
        counts.Print("World Obj-Mod Count", m_pWorld->GetObjectModelCount(), kGreen);
    counts.Print("Engine Model Count", static_cast<int>(m_aModels.size()), kGreen);
    for (int i = 0; i < static_cast<int>(V3DCounter::Count); ++i) {
        const auto counter = static_cast<V3DCounter>(i);
        counts.Print(V3DStatistics::NameOf(counter), m_statistics.Get(counter),
                     counter < V3DCounter::SceneRayTrace ? kCyan : kYellow);
    }
}
