/*
 * Carries out the device's calls by checking their arguments, making the hub's context current
 * where GL is needed, and handing the drawing to the renderer. Start builds the back buffer and
 * its depth surface, both at first and on every Reset that is let through. Scenes then run from
 * BeginScene to EndScene, and Present paints the back buffer into the window. Textures and buffers
 * share the hub with the device, and the names they leave behind are deleted in DeleteUnused, when
 * a start or a scene begins.
 */
#include "platform/gpu/gl/GlDevice.h"

#include "platform/gpu/ScopedFault.h"
#include "platform/gpu/gl/GlBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace gpu {
namespace {

constexpr std::size_t kMaxBufferSize = std::size_t{1} << 30;
constexpr std::uint32_t kMax16BitIndex = 0xFFFF;

// Returning nullptr_t lets one return statement serve functions that give a texture and functions
// that give a buffer.
std::nullptr_t Refuse(Error error)
{
    Fail(error);
    return nullptr;
}

bool IsSide(int side)
{
    return side >= 1 && side <= kMaxTextureSize;
}

// Copies row by row without converting, so both formats must be the same. The source is unlocked
// even when the destination can't be locked; otherwise it would stay locked for good.
bool CopyInMemory(const Surface& source, const Rect& from, const Surface& destination, const Rect& to)
{
    const PixelFormat format = source.GetDesc().format;
    if (format != destination.GetDesc().format)
        return Fail(Error::InvalidCall);

    const std::optional<LockedRect> read = source.Lock(from, Access::ReadOnly);
    if (!read)
        return false;
    const std::optional<LockedRect> written = destination.Lock(to);
    if (written) {
        const int rows = static_cast<int>(image::RowCount(format, from.Height()));
        for (int row = 0; row < rows; ++row)
            std::memcpy(written->Row(row), read->Row(row), image::RowPitch(format, from.Width()));
        destination.Unlock();
    }
    source.Unlock();
    return written.has_value();
}

} // namespace

GlDevice::GlDevice(std::unique_ptr<Context> context)
    : m_pHub(std::make_shared<ResourceHub>(std::move(context))), m_renderer(GetState(), GetChanges())
{
}

GlDevice::~GlDevice()
{
    // Textures and buffers may outlive the device, as they hold the hub too. It is closed here
    // while the renderer still exists, since members are destroyed after this body.
    m_pHub->Close();
}

// Every failure returns before a member of the device is assigned, so a refused reset leaves the
// former parameters, surfaces and status in place.
bool GlDevice::Start(const PresentParameters& parameters)
{
    if (!parameters.window)
        return Fail(Error::InvalidCall);

    const Adapter& adapter = parameters.window->GetAdapter();
    if (!adapter.SupportsDepthWithTarget(parameters.backBufferFormat, parameters.depthFormat))
        return Fail(Error::NotAvailable);
    if (!m_pHub->Reactivate())
        return false;

    // Worker threads read the adapter while a resize resets the device, so it is not written without need.
    if (m_adapter != adapter)
        m_adapter = adapter;
    m_parameters = parameters;
    // A window of 0 by 0 gets surfaces of 1 by 1. makeSurface reads the clamped sides, so this
    // must come before it is called.
    m_parameters.width = std::clamp(parameters.width, 1, kMaxTextureSize);
    m_parameters.height = std::clamp(parameters.height, 1, kMaxTextureSize);

    const auto makeSurface = [&](PixelFormat format, Usage usage) {
        const GlTexture::Shape shape{m_parameters.width, m_parameters.height, 1, format, usage};
        return std::make_shared<GlTexture>(m_pHub, shape)->GetSurface();
    };
    m_backBuffer = makeSurface(parameters.backBufferFormat, Usage::RenderTarget);
    m_backBufferDepth = makeSurface(parameters.depthFormat, Usage::DepthStencil);
    ResetState(m_backBuffer, m_backBufferDepth);
    // Depth has no texels in memory to upload and its storage is created without data, so its
    // contents are undefined until they are cleared.
    m_renderer.Clear(kClearDepth, 0, 1.0f);
    // By now the former surfaces have been replaced, so their GL names can go at once if nothing
    // else held them.
    DeleteUnused();
    m_status = Error::None;
    m_bInScene = false;
    return true;
}

bool GlDevice::Reset(const PresentParameters& parameters)
{
    if (ScopedFault::Strikes(Operation::Reset))
        return false;
    // Only a lost device is refused. One that is waiting for a reset goes on to Start, which sets
    // the status back to None.
    return m_status == Error::DeviceLost ? Fail(Error::DeviceLost) : Start(parameters);
}

Statistics GlDevice::GetStatistics() const
{
    return {m_nDraws,           m_nPresents, m_renderer.GetCompiledCount(), m_pHub->uploadedBytes, m_pHub->liveTextures,
            m_pHub->liveBuffers};
}

bool GlDevice::BeginScene()
{
    if (ScopedFault::Strikes(Operation::BeginScene) || !m_pHub->Reactivate())
        return false;
    // A second BeginScene fails but leaves the scene open, so one EndScene still closes it.
    if (std::exchange(m_bInScene, true))
        return Fail(Error::InvalidCall);
    DeleteUnused();
    return true;
}

bool GlDevice::EndScene()
{
    return std::exchange(m_bInScene, false) || Fail(Error::InvalidCall);
}

bool GlDevice::Present()
{
    if (ScopedFault::Strikes(Operation::Present))
        return false;
    // A device that only waits for its reset is reported as lost here too; GetStatus tells the two
    // apart.
    if (m_status != Error::None)
        return Fail(Error::DeviceLost);

    Window& window = *m_parameters.window;
    const bool shown =
        window.Show(m_pHub->GetContext(), [&] { m_renderer.PaintWindow(m_backBuffer, window.GetClientSize()); });

    // The context may stay on the window: it lets go of it before the window goes.
    if (!m_pHub->Reactivate())
        return false;
    // If the window did not show the frame, this waits until the card has finished it, so that
    // unshown frames do not queue up. The present still counts and succeeds.
    if (!shown)
        glFinish();
    ++m_nPresents;
    return true;
}

bool GlDevice::Clear(std::uint32_t planes, PackedColor color, float depth)
{
    if (!m_pHub->Activate())
        return false;
    m_renderer.Clear(planes, color, depth);
    return true;
}

void GlDevice::DeleteUnused()
{
    // GL may give a deleted name to a new object, so a binding remembered by name would no longer
    // tell which object is bound.
    if (m_pHub->DeleteAbandoned())
        m_renderer.ForgetBindings();
    for (const ShaderHandle shader : TakeDeletedShaders())
        m_renderer.ForgetShader(shader);
}

TexturePtr GlDevice::CreateTexture(int width, int height, int levels, PixelFormat format, Usage usage)
{
    // Render targets and depth surfaces get one level whatever was asked for; GlTexture::Download
    // relies on this, as it fetches level 0 alone.
    return MakeTexture({width, height, usage == Usage::Texture ? levels : 1, format, usage});
}

TexturePtr GlDevice::CreateCubeTexture(int edge, int levels, PixelFormat format)
{
    return MakeTexture({edge, edge, levels, format, Usage::Texture, true});
}

TexturePtr GlDevice::MakeTexture(GlTexture::Shape shape)
{
    if (ScopedFault::Strikes(Operation::CreateTexture))
        return nullptr;
    if (!IsSide(shape.width) || !IsSide(shape.height) || shape.levels < 0)
        return Refuse(Error::InvalidCall);
    if (!m_adapter.SupportsFormat(shape.usage, shape.format))
        return Refuse(Error::NotAvailable);

    // A request for 0 levels means the full chain, and a larger request is cut to it. At 256 by
    // 256 the chain has 9 levels, so 0 and 12 both give 9, while 3 stays 3.
    const int fullChain = image::FullLevelCount(shape.width, shape.height);
    shape.levels = shape.levels == 0 ? fullChain : std::min(shape.levels, fullChain);
    return std::make_shared<GlTexture>(m_pHub, shape);
}

BufferPtr GlDevice::CreateVertexBuffer(std::size_t bytes, BufferUsage usage)
{
    return MakeBuffer(bytes, usage, std::nullopt);
}

BufferPtr GlDevice::CreateIndexBuffer(std::size_t bytes, IndexFormat format, BufferUsage usage)
{
    // Indices of 32 bits are of use only if the card can reach past vertex 65535.
    if (format == IndexFormat::Bits32 && GetCaps().maxVertexIndex <= kMax16BitIndex)
        return Refuse(Error::NotAvailable);
    return MakeBuffer(bytes, usage, format);
}

BufferPtr GlDevice::MakeBuffer(std::size_t bytes, BufferUsage usage, std::optional<IndexFormat> indexFormat)
{
    if (ScopedFault::Strikes(Operation::CreateBuffer))
        return nullptr;
    if (bytes == 0 || bytes > kMaxBufferSize)
        return Refuse(bytes == 0 ? Error::InvalidCall : Error::OutOfVideoMemory);
    return std::make_shared<GlBuffer>(m_pHub, bytes, usage, indexFormat);
}

bool GlDevice::CopyRect(const Surface& source, const std::optional<Rect>& area, const Surface& destination, int x,
                        int y)
{
    if (ScopedFault::Strikes(Operation::Copy))
        return false;

    const SurfaceDesc sourceDesc = source.GetDesc();
    const SurfaceDesc room = destination.GetDesc();
    const Rect from = area.value_or(Rect{0, 0, sourceDesc.width, sourceDesc.height});
    // Subtracting the width instead of adding it to x avoids overflow. An area 64 wide fits a
    // destination 100 wide up to x = 36; if it is wider than the destination, the difference is
    // negative and even x = 0 is refused.
    if (source == destination || from.IsEmpty() || !from.LiesIn(sourceDesc.width, sourceDesc.height) || x < 0 || y < 0
        || x > room.width - from.Width() || y > room.height - from.Height())
        return Fail(Error::InvalidCall);

    const Rect to{x, y, x + from.Width(), y + from.Height()};
    // Only a copy between two render targets of this device stays on the card. Any other goes
    // through locks, which first bring back what was drawn into a texture.
    if (!OwnsAs(source, Usage::RenderTarget) || !OwnsAs(destination, Usage::RenderTarget))
        return CopyInMemory(source, from, destination, to);
    if (!m_pHub->Activate())
        return false;
    m_renderer.Copy(source, from, destination, to);
    return true;
}

bool GlDevice::DrawPrimitive(Primitive primitive, int startVertex, int primitiveCount)
{
    return Draw(&Renderer::Draw, primitive, startVertex, primitiveCount);
}

bool GlDevice::DrawIndexedPrimitive(Primitive primitive, int startIndex, int primitiveCount)
{
    if (!GetState().indices)
        return Fail(Error::InvalidCall);
    return Draw(&Renderer::DrawIndexed, primitive, startIndex, primitiveCount);
}

// Both kinds of draw share these checks, and the member pointer picks the renderer's method. Bad
// arguments fail even when there is nothing to draw, while a valid draw of 0 primitives succeeds
// without touching the context or the count.
bool GlDevice::Draw(bool (Renderer::*draw)(Primitive, int, int), Primitive primitive, int start, int primitiveCount)
{
    if (ScopedFault::Strikes(Operation::Draw))
        return false;
    if (primitive < Primitive::PointList || primitive > Primitive::TriangleFan || start < 0 || primitiveCount < 0
        || GetVertexShader() == 0)
        return Fail(Error::InvalidCall);
    if (primitiveCount == 0)
        return true;

    if (!m_pHub->Activate() || !(m_renderer.*draw)(primitive, start, primitiveCount))
        return false;
    ++m_nDraws;
    return true;
}

bool GlDevice::Owns(const Texture& texture) const
{
    // The cast comes before the check, so the texture must be a GlTexture. Comparing hubs then
    // tells this device's textures from those of another.
    return static_cast<const GlTexture&>(texture).BelongsTo(*m_pHub);
}

bool GlDevice::OwnsVertices(const Buffer& buffer) const
{
    const auto& own = static_cast<const GlBuffer&>(buffer);
    // A buffer made without an index format is a vertex buffer, so one buffer never passes for
    // both kinds.
    return own.BelongsTo(*m_pHub) && !own.GetIndexFormat();
}

bool GlDevice::OwnsIndices(const Buffer& buffer) const
{
    const auto& own = static_cast<const GlBuffer&>(buffer);
    return own.BelongsTo(*m_pHub) && own.GetIndexFormat();
}

} // namespace gpu
