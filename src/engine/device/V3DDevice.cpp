// The device's life cycle, formats and targets. Its states and draws are in V3DDeviceStates.cpp.
#include "engine/device/V3DDevice.h"

#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevObject.h"
#include "engine/light/V3DLightMan.h"
#include "engine/texture/V3DRenderTarget.h"
#include "foundation/time/VTime.h"
#include "platform/gpu/Window.h"
#include "platform/os/Clock.h"

#include <algorithm>

namespace {

using gpu::PixelFormat;

constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;

/// A palette of more matrices than this is enough to skin without a shader.
constexpr int kLeastSkinPaletteIndex = 200;

// GetFormatString casts these numbers to PixelFormat, so they must equal the enum's values. A
// format that is not listed gets the fallback text.
constexpr std::pair<int, const char*> kFormatNames[] = {
    {20, "R8G8B8"},   {21, "A8R8G8B8"}, {22, "X8R8G8B8"},  {23, "R5G6B5"},       {24, "X1R5G5B5"}, {25, "A1R5G5B5"},
    {26, "A4R4G4B4"}, {27, "R3G3B2"},   {28, "A8"},        {29, "A8R3G3B2"},     {40, "A8P8"},     {41, "P8"},
    {50, "L8"},       {51, "A8L8"},     {52, "A4L4"},      {60, "V8U8"},         {61, "L6V5U5"},   {62, "X8L8V8U8"},
    {63, "Q8W8V8U8"}, {64, "V16U16"},   {65, "W11V11U10"}, {70, "D16_LOCKABLE"}, {71, "D32"},      {73, "D15S1"},
    {75, "D24S8"},    {77, "D24X8"},    {79, "D24X4S4"},   {80, "D16"},
};

// Only these two formats count as 16-bit. Everything else, Unknown included, is treated as 32-bit
// by BitsOf and by the format choices below.
bool Is16Bit(PixelFormat format)
{
    return format == PixelFormat::R5G6B5 || format == PixelFormat::X1R5G5B5;
}

int BitsOf(PixelFormat format)
{
    return Is16Bit(format) ? 16 : 32;
}

// D24X8 needs a target that is not 16-bit and the adapter's consent both to the format and to the
// pairing. D16 is the fallback and is not tested.
PixelFormat DepthFormatFor(const gpu::Adapter& adapter, PixelFormat target)
{
    const bool deep = !Is16Bit(target) && adapter.SupportsFormat(gpu::Usage::DepthStencil, PixelFormat::D24X8)
                      && adapter.SupportsDepthWithTarget(target, PixelFormat::D24X8);
    return deep ? PixelFormat::D24X8 : PixelFormat::D16;
}

} // namespace

V3DDevice::V3DDevice() = default;

V3DDevice::~V3DDevice()
{
    Release();
}

// The format is both input and output: the formats finally chosen are written back to the caller.
// The adapter must be known before FindColorFormats, and the planes must be fetched before any
// state is set up.
bool V3DDevice::Init(V3DEngine* pEngine, gpu::Window* pWindow, V3DDEVFMT* pFormat, std::uint32_t flags)
{
    m_pEngine = pEngine;
    m_pWindow = pWindow;
    m_uFlags = flags;
    // A server gets plausible formats and empty capabilities but no GPU device. m_pDevice stays
    // null, which is why the methods below take a null device as success rather than as an error.
    if (V3DIsServer()) {
        pFormat->fmtTarget = PixelFormat::X8R8G8B8;
        pFormat->fmtDepth = PixelFormat::D16;
        m_format = *pFormat;
        m_adapter.caps = {false, false, {}, {}, 0, 0, 0, 0, 0, 0, 0};
        return true;
    }

    if (!pWindow)
        return V3DFail("Can not get adapter display mode");
    m_adapter = pWindow->GetAdapter();
    if (!FindColorFormats() || !CreateDevice(*pFormat))
        return false;

    m_format = *pFormat;
    g_V3DErrLog.Log("V3DDevice::Init(), Create device %dx%dx%d", m_format.nWidth, m_format.nHeight,
                    BitsOf(m_format.fmtTarget));
    if (!TakeBackPlanes(""))
        return false;

    EnumDisplayModes(m_format.fmtAdapter);
    SetDefaultStates();
    RestoreAmbientAndFog();
    return true;
}

// Registered objects are only forgotten here, not released. The planes are dropped before the
// device they came from. A second call, such as the destructor's after an explicit one, finds
// nothing left to do.
bool V3DDevice::Release()
{
    const VScopedLock lock(m_csObjects);
    m_unmanagedObjects.clear();
    m_backPlanes = m_restorePlanes = {};
    m_pDevice.reset();
    return true;
}

// Settles one 16-bit and one 32-bit pair of display and target formats for later choices. A 16-bit
// format is mandatory, since it is what CreateDevice falls back to when video memory runs out.
bool V3DDevice::FindColorFormats()
{
    const auto shows = [this](PixelFormat format) { return m_adapter.SupportsBackBuffer(format, format); };

    const PixelFormat format16 = shows(PixelFormat::R5G6B5) ? PixelFormat::R5G6B5 : PixelFormat::X1R5G5B5;
    if (!shows(format16))
        return V3DFail("Can not determine the 16-bit target format!");
    m_formats16 = {format16, format16};

    // An alpha target changes only the back buffer; the display format stays X8R8G8B8. If the
    // adapter refuses that pair, the 32-bit entry becomes a copy of the 16-bit one.
    const PixelFormat target32 = m_uFlags & V3DDEV_ALPHA_TARGET ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
    const bool has32Bits =
        shows(PixelFormat::X8R8G8B8) && m_adapter.SupportsBackBuffer(PixelFormat::X8R8G8B8, target32);
    m_formats32 = has32Bits ? ColorFormats{PixelFormat::X8R8G8B8, target32} : m_formats16;
    return true;
}

// Sets the three formats together so that they always match. Asking for 32 bits can still give 16
// when FindColorFormats found no 32-bit pair.
void V3DDevice::ChooseFormats(V3DDEVFMT& format, bool want32Bits) const
{
    const ColorFormats& chosen = want32Bits ? m_formats32 : m_formats16;
    format.fmtAdapter = chosen.display;
    format.fmtTarget = chosen.target;
    format.fmtDepth = DepthFormatFor(m_adapter, chosen.target);
}

gpu::PresentParameters V3DDevice::ParametersFor(const V3DDEVFMT& format) const
{
    return {m_pWindow,       format.nWidth,    format.nHeight, format.fmtTarget,
            format.fmtDepth, format.bWindowed, format.bVSync};
}

bool V3DDevice::CreateDevice(V3DDEVFMT& format)
{
    m_bHardwareVertices = GetCaps().hardwareVertexProcessing && !(m_uFlags & V3DDEV_SOFTWARE_VERTICES);
    // A window follows the desktop's depth, full screen the depth that was asked for. An Unknown
    // target in full screen therefore asks for 32 bits.
    ChooseFormats(format, !Is16Bit(format.bWindowed ? m_adapter.desktop.format : format.fmtTarget));
    for (;;) {
        g_V3DErrLog.Log("Chosen Device Format: BackBuffer [%s], DepthStencil [%s]", GetFormatString(format.fmtTarget),
                        GetFormatString(format.fmtDepth));
        g_V3DErrLog.LogString(m_bHardwareVertices ? "V3DDevice::Init(), Chosen T&L Device..."
                                                  : "V3DDevice::Init(), Chosen SOFTWARE Vertex Processing...");
        m_pDevice = gpu::Device::Create(ParametersFor(format));
        if (m_pDevice)
            return true;

        const gpu::Error error = gpu::LastError();
        g_V3DErrLog.Log("Can not create device[%dx%dx%d], reason: %s", format.nWidth, format.nHeight,
                        BitsOf(format.fmtTarget), gpu::ErrorText(error));
        // Only a shortage of video memory is worth a retry. The loop runs at most twice, because
        // the second attempt has a 16-bit target and ends here if it fails.
        if (error != gpu::Error::OutOfVideoMemory || Is16Bit(format.fmtTarget))
            return false;
        g_V3DErrLog.Log("Now switch to 16-bit color depth, and try again...");
        ChooseFormats(format, false);
    }
}

// Restoring is pointed at the back buffer again as well, so a target given to
// SetRestoreToRenderTarget does not outlast a reset and must be set again. The caller's name only
// prefixes the error lines.
bool V3DDevice::TakeBackPlanes(const char* szCaller)
{
    m_backPlanes = m_restorePlanes = {m_pDevice->GetBackBuffer(), m_pDevice->GetBackBufferDepth()};
    if (!m_backPlanes.color)
        return V3DFail("%sCan not get rendertarget pointer!", szCaller);
    return m_backPlanes.depth || V3DFail("%sCan not get depth stencil surface pointer!", szCaller);
}

// Runs after creation and after each successful reset, to bring the device and the remembered
// matrices to a known start.
void V3DDevice::SetDefaultStates()
{
    // ResetWithObjects compares the desktop kept here with the window's current one, so this must
    // be refreshed only once the reset is over.
    m_adapter = m_pDevice->GetAdapter();
    m_matWorld = m_matView = m_matProjection = g_matIdentity;
    ClearVertexShader();
    ClearPixelShader();
    SetFaceCull(gpu::Cull::CounterClockwise);
    SetZTestEnable(true);
    SetZWriteEnable(true);
    SetAlphaBlendEnable(true);
    SetDefaultBlend();
    SetDitherEnable(true);
    SetSpecularEnable(false);
    SetTextureFilterType(0, gpu::TextureFilter::Linear);
    SetTextureColorOP(0, gpu::TextureOp::Modulate);
    SetTextureAlphaOP(0, gpu::TextureOp::Modulate);
    SetFogEnable(true);

    const gpu::Caps& caps = GetCaps();
    g_V3DErrLog.Log("Max vertex blend matrix index: %d", caps.maxVertexBlendMatrixIndex);
    g_V3DErrLog.Log("VS version: %d.%d", caps.vertexShaderVersion.major, caps.vertexShaderVersion.minor);
    g_V3DErrLog.Log("VS constant registers number: %d", caps.maxVertexShaderConstants);
    g_V3DErrLog.Log("PS version: %d.%d", caps.pixelShaderVersion.major, caps.pixelShaderVersion.minor);
    ChooseSkinMethod();
}

// Shaders win unless vertices are processed in software and a large palette is there. With index
// 255 and shader 1.1, hardware vertices give VertexShader and software vertices
// IndexedVertexBlend. With index 0, shader 1.1 still gives VertexShader, and without it Software
// remains.
void V3DDevice::ChooseSkinMethod()
{
    const bool hasPalette = GetCaps().maxVertexBlendMatrixIndex > kLeastSkinPaletteIndex;
    if (TestVertexShaderVersion(1, 1) && (m_bHardwareVertices || !hasPalette)) {
        m_skinMethod = V3DSkinMethod::VertexShader;
        g_V3DErrLog.Log("Skin model render method: Vertex shader.");
    } else if (hasPalette) {
        m_skinMethod = V3DSkinMethod::IndexedVertexBlend;
        g_V3DErrLog.Log("Skin model render method: Indexed Vertex Blend Matrix.");
    } else {
        m_skinMethod = V3DSkinMethod::Software;
        g_V3DErrLog.Log("Skin model render method: Software.");
    }
}

// Sends the remembered ambient and fog values to the device again. It has to follow
// SetDefaultStates, which does not set them.
void V3DDevice::RestoreAmbientAndFog()
{
    SetAmbient(m_clAmbient);
    SetFogTableEnable(m_fog.bTable);
    SetFogColor(m_fog.color);
    SetFogStart(m_fog.fStart);
    SetFogEnd(m_fog.fEnd);
    SetFogDensity(m_fog.fDensity);
}

// Without a device, or while it is still lost, this returns true without resetting and leaves
// m_bNeedReset as it was. True therefore does not prove that a reset took place.
bool V3DDevice::Reset()
{
    if (!m_pDevice || m_pDevice->GetStatus() == gpu::Error::DeviceLost)
        return true;

    // The old planes belong to buffers that the reset replaces, so they are let go first and
    // TakeBackPlanes fetches the new ones. If the reset fails, they stay empty.
    m_backPlanes = m_restorePlanes = {};
    if (!ResetWithObjects() || !TakeBackPlanes("V3DDevice:Reset() "))
        return false;

    SetDefaultStates();
    RestoreAmbientAndFog();
    // The light manager may be absent. Its lights go last, onto the default states.
    if (V3DLightMan* pLights = m_pEngine->GetLightMan())
        pLights->RestoreLights();
    m_bNeedReset = false;
    return true;
}

// Brackets the device reset with the two events of the registered objects. If the reset fails,
// AfterDeviceReset is not sent, and the objects remain without their resources until a later reset
// succeeds.
bool V3DDevice::ResetWithObjects()
{
    const VScopedLock lock(m_csObjects);

    // Over a copy, because an object may make or drop others as it goes.
    const auto tellAll = [this](bool (V3DDevObject::*event)()) {
        for (V3DDevObject* pObject : std::vector(m_unmanagedObjects.begin(), m_unmanagedObjects.end())) {
            // An earlier object's handler may have removed this one, so its pointer in the copy
            // may no longer be valid. Objects added during the pass are not told until the next
            // event. The handlers' results are ignored.
            if (m_unmanagedObjects.contains(pObject))
                (pObject->*event)();
        }
    };
    tellAll(&V3DDevObject::BeforeDeviceReset);

    // A window must follow a desktop whose depth has changed. If m_adapter remembers X8R8G8B8 and
    // the desktop is now R5G6B5, 32 differs from 16 and the 16-bit formats are chosen.
    const PixelFormat desktop = m_pWindow->GetAdapter().desktop.format;
    if (m_format.bWindowed && BitsOf(desktop) != BitsOf(m_adapter.desktop.format))
        ChooseFormats(m_format, !Is16Bit(desktop));

    g_V3DErrLog.Log("V3DDevice:Reset() Device Lost, now try to reset it...");
    if (!m_pDevice->Reset(ParametersFor(m_format)))
        return V3DFail("V3DDevice:Reset() Reset Device Failure, ERROR=%x!", gpu::LastErrorCode());
    g_V3DErrLog.Log("V3DDevice:Reset() Reset Device Succeed.");

    tellAll(&V3DDevObject::AfterDeviceReset);
    return true;
}

// Edits m_format first, because Reset builds its parameters from it. If the device is lost, Reset
// gives true and the new mode stays stored for the reset that follows later.
bool V3DDevice::SetDisplayMode(int width, int height, PixelFormat format, bool windowed, bool vsync,
                               std::uint32_t flags)
{
    const V3DDEVFMT before = m_format;
    V3DApplyDisplayMode(
        m_format, {.bWindowed = windowed, .nWidth = width, .nHeight = height, .fmtTarget = format, .bVSync = vsync},
        flags);
    // With no device there is nothing to reset or to ask. The format is taken even in a window,
    // and the depth format is derived from the target alone.
    if (!m_pDevice) {
        m_format.fmtTarget = flags & V3DSDM_FORMAT ? format : m_format.fmtTarget;
        m_format.fmtDepth = Is16Bit(m_format.fmtTarget) ? PixelFormat::D16 : PixelFormat::D24X8;
        return true;
    }

    m_format.fmtAdapter = (Is16Bit(m_format.fmtTarget) ? m_formats16 : m_formats32).display;
    m_format.fmtDepth = DepthFormatFor(m_adapter, m_format.fmtTarget);
    const bool done = Reset();
    // Only the record goes back to the old mode; the device is not reset a second time. The line
    // logged below then shows the old size.
    if (!done)
        m_format = before;
    g_V3DErrLog.Log("V3DDevice::SetDisplayMode(), Set to %dx%dx%d", m_format.nWidth, m_format.nHeight,
                    BitsOf(m_format.fmtTarget));
    return done;
}

bool V3DDevice::SetDeviceWnd(gpu::Window* pWindow)
{
    if (!m_format.bWindowed)
        return V3DFail("V3DDevice::SetDeviceWnd(), can not change device window in fullscreen mode!");
    // Stored before Reset, which reads the window for its parameters and for the desktop format.
    // It stays set even when the reset fails.
    m_pWindow = pWindow;
    return Reset();
}

// Gives false for null, and for an object already registered. Without a device it gives true but
// registers nothing, as no reset will come.
bool V3DDevice::AddUnmanagedDevObject(V3DDevObject* pObject)
{
    const VScopedLock lock(m_csObjects);
    return pObject && (!m_pDevice || m_unmanagedObjects.insert(pObject).second);
}

void V3DDevice::RemoveUnmanagedDevObject(V3DDevObject* pObject)
{
    const VScopedLock lock(m_csObjects);
    m_unmanagedObjects.erase(pObject);
}

bool V3DDevice::TestVertexShaderVersion(int major, int minor) const
{
    return GetCaps().vertexShaderVersion >= gpu::ShaderLevel{major, minor};
}

bool V3DDevice::TestPixelShaderVersion(int major, int minor) const
{
    return GetCaps().pixelShaderVersion >= gpu::ShaderLevel{major, minor};
}

// A color key needs just one bit of alpha, so a 16-bit target gets A1R5G5B5 and keeps five bits
// per color. GetAlphaTextureFormat gives up color bits for four bits of alpha.
PixelFormat V3DDevice::GetColorKeyTextureFormat() const
{
    return Is16Bit(m_format.fmtTarget) ? PixelFormat::A1R5G5B5 : PixelFormat::A8R8G8B8;
}

PixelFormat V3DDevice::GetAlphaTextureFormat() const
{
    return Is16Bit(m_format.fmtTarget) ? PixelFormat::A4R4G4B4 : PixelFormat::A8R8G8B8;
}

// Lists each size once, and the first mode with that size wins. The refresh rate is stored as 0,
// so 1024x768 at 60 Hz and at 75 Hz become a single entry. Unknown lets modes of any format in.
void V3DDevice::EnumDisplayModes(PixelFormat format)
{
    m_aDisplayModes.clear();
    for (const gpu::DisplayMode& mode : m_adapter.ListModes()) {
        const auto hasSize = [&](const gpu::DisplayMode& listed) {
            return listed.width == mode.width && listed.height == mode.height;
        };
        if ((format == PixelFormat::Unknown || mode.format == format) && std::ranges::none_of(m_aDisplayModes, hasSize))
            m_aDisplayModes.push_back({mode.width, mode.height, 0, mode.format});
    }
}

const char* V3DDevice::GetFormatString(PixelFormat format)
{
    for (const auto& [number, name] : kFormatNames) {
        if (static_cast<PixelFormat>(number) == format)
            return name;
    }
    return "Unkown Format";
}

// The frame's counts start again only when the scene has begun; after a failure the previous ones
// remain.
bool V3DDevice::BeginScene()
{
    if (m_pDevice && !m_pDevice->BeginScene())
        return V3DFail("V3DDevcie BeginScene Failure!");
    m_frameCounts = {};
    return true;
}

bool V3DDevice::EndScene()
{
    return !m_pDevice || m_pDevice->EndScene() || V3DFail("V3DDevcie EndScene Failure!");
}

// Whole microseconds, rounded down: 60 Hz gives 16666 and 75 Hz gives 13333.
std::uint64_t V3DDevice::GetRefreshPeriodUs() const
{
    // A screen that does not tell is taken for the usual one.
    constexpr int kUsualRefreshRate = 60;
    const int rate = m_adapter.desktop.refreshRate > 0 ? m_adapter.desktop.refreshRate : kUsualRefreshRate;
    return kMicrosecondsPerSecond / static_cast<std::uint64_t>(rate);
}

// Lets a caller see how long Present would sleep now, without sleeping. It is 0 when vertical sync
// is off.
std::uint32_t V3DDevice::GetWaitForRefresh() const
{
    return m_format.bVSync ? m_refresh.GetWaitMs(VGetMicroSecond()) : 0;
}

void V3DDevice::WaitForRefresh()
{
    // The frame is shown at the refresh that it waits for, whatever the clock says meanwhile.
    const std::uint64_t now = VGetMicroSecond();
    os::Sleep(m_refresh.GetWaitMs(now));
    // A frame in time is counted at the refresh it waited for, a late one at its own time. With
    // the next refresh at 5000, a start at 1000 counts 5000 and a start at 9000 counts 9000.
    m_refresh.Count(std::max(now, m_refresh.GetNextUs()), GetRefreshPeriodUs());
}

// The wait comes first and also applies without a device, so vertical sync paces a server too. A
// lost device is not reported as a failure.
bool V3DDevice::Present()
{
    if (m_format.bVSync)
        WaitForRefresh();
    if (!m_pDevice || m_pDevice->Present())
        return true;
    if (gpu::LastError() != gpu::Error::DeviceLost)
        return V3DFail("V3DDevice: Present Failure!");

    // While the device is merely lost nothing can be done, and a later Present looks again. Once
    // it can be reset, the flag is raised; a successful automatic Reset lowers it, a failed one
    // leaves it up.
    if (m_pDevice->GetStatus() == gpu::Error::DeviceNotReset) {
        m_bNeedReset = true;
        if (m_bAutoReset)
            Reset();
    }
    return true;
}

bool V3DDevice::Clear(std::uint32_t planes, V3DCOLOR color, float z, std::uint32_t)
{
    return !m_pDevice || m_pDevice->Clear(planes, color, z) || V3DFail("V3DDevice: Clear() Failure!");
}

// The device's own result is dropped, so callers get true in every case.
bool V3DDevice::SetViewport(const gpu::Viewport& viewport)
{
    if (m_pDevice)
        m_pDevice->SetViewport(viewport);
    return true;
}

bool V3DDevice::SetScissor(const std::optional<gpu::Rect>& area)
{
    return !m_pDevice || m_pDevice->SetScissor(area);
}

// The caller owns the viewport; the device keeps no pointer to it.
std::unique_ptr<V3DViewport> V3DDevice::CreateViewport(const gpu::Viewport& area, bool clearColor, bool clearDepth,
                                                       V3DCOLOR color)
{
    auto pViewport = std::make_unique<V3DViewport>();
    pViewport->Init(this, area, clearColor, clearDepth, color);
    return pViewport;
}

// A target lacking one of the surfaces borrows that of the back buffer, so a color-only target
// shares the back buffer's depth. The target must not be null.
V3DDevice::Planes V3DDevice::PlanesOf(const V3DRenderTarget* pTarget) const
{
    return {pTarget->GetTargetSurface() ? pTarget->GetTargetSurface() : m_backPlanes.color,
            pTarget->GetDepthSurface() ? pTarget->GetDepthSurface() : m_backPlanes.depth};
}

// Leaves m_restorePlanes alone, so RestoreRenderTarget still knows where to return.
bool V3DDevice::SetRenderTarget(const V3DRenderTarget* pTarget)
{
    const Planes planes = PlanesOf(pTarget);
    return !m_pDevice || m_pDevice->SetRenderTarget(planes.color, planes.depth)
           || V3DFail("V3DDevice::SetRenderTarget() D3DDevice SetRenderTarget Fail!");
}

// Returns to the back buffer, or to the target last given to SetRestoreToRenderTarget. That lets
// an inner pass restore without knowing that the whole scene is being drawn into a texture.
bool V3DDevice::RestoreRenderTarget()
{
    return !m_pDevice || m_pDevice->SetRenderTarget(m_restorePlanes.color, m_restorePlanes.depth)
           || V3DFail("V3DDevice::RestoreRenderTarget() D3DDevice SetRenderTarget Fail!");
}

// Only records the surfaces that the target has now; nothing is bound until RestoreRenderTarget.
// SetDefaultRestoreToRenderTarget undoes it.
bool V3DDevice::SetRestoreToRenderTarget(const V3DRenderTarget* pTarget)
{
    m_restorePlanes = PlanesOf(pTarget);
    return true;
}

bool V3DDevice::SetDefaultRestoreToRenderTarget()
{
    m_restorePlanes = m_backPlanes;
    return true;
}

bool V3DDevice::CopyRects(const gpu::Surface& source, const std::optional<gpu::Rect>& area,
                          const gpu::Surface& destination, int x, int y)
{
    return !m_pDevice || m_pDevice->CopyRect(source, area, destination, x, y);
}
