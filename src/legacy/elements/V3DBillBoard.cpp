/*
 * Plays and draws a textured billboard whose look runs through timed keys. Read fills the keys,
 * Create loads the texture and sets up the buffers, Start returns to the first key, and
 * TickAnimation blends neighbouring keys into m_current, from which Render builds its quads. A
 * mark takes another path when the scene offers a splitter: SplitMark cuts its geometry
 * beforehand, and Render only recolours and draws that.
 */
#include "legacy/elements/V3DBillBoard.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "foundation/math/VScalar.h"
#include "foundation/record/Record.h"
#include "legacy/common/LegacyTexture.h"

#include <algorithm>

namespace {

constexpr int kMaxQuads = 2;
constexpr int kMarkZBias = 1;

/// A smaller billboard counts as hidden when its middle is.
constexpr float kSmallSize = 6.0f;

std::span<const std::uint16_t> IndicesFor(std::size_t vertexCount)
{
    static const std::vector<std::uint16_t> aIndices = QuadIndices(kMaxQuads);
    return std::span(aIndices).first(vertexCount / 4 * 6);
}

// The two ticks must differ, or t would divide by zero; AdvanceKeys checks this. With keys at 10
// and 20, tick 15 gives t = 0.5, and widths 1 and 3 give 2.
V3DBillBoardKey Between(const V3DBillBoardKey& from, const V3DBillBoardKey& to, int iTick)
{
    const auto start = static_cast<float>(from.iTick);
    const float t = (static_cast<float>(iTick) - start) / (static_cast<float>(to.iTick) - start);
    return {V3DLerp(from.fWidth, to.fWidth, t),      V3DLerp(from.fHeight, to.fHeight, t),
            V3DLerp(from.fLength, to.fLength, t),    V3DLerp(from.fRotation, to.fRotation, t),
            LerpColorBytes(from.color, to.color, t), iTick};
}

} // namespace

bool V3DBillBoard::Load(V3DDevice* pDevice, VFile* pFile)
{
    if (V3DIsServer())
        return true;
    m_pDevice = pDevice;
    if (pFile->IsBinary())
        return true;

    TextReader record(*pFile);
    Read(record);
    return record.Ok();
}

void V3DBillBoard::Read(Record& record)
{
    record.Line("Pos: (%f, %f, %f)", m_vPos);
    record.Line("Dir: (%f, %f, %f)", m_vDir);
    record.Line("Up: (%f, %f, %f)", m_vUp);
    record.Line("TextureMap: %r", m_strTexture);
    OptionalBlendFields(record, m_blend);

    record.Field("TextureRow", m_grid.iRows);
    record.Field("TextureCol", m_grid.iColumns);
    record.Field("TextureInterval", m_grid.iInterval);
    for (int* pValue : {&m_grid.iRows, &m_grid.iColumns, &m_grid.iInterval})
        *pValue = std::max(*pValue, 1);

    record.Field("Type", m_eKind);
    // The type has to be read before the keys, as it decides whether a length counts. Clearing it
    // for the other kinds keeps an unused length out of the size test in Render.
    record.List("KeyNumber", m_aKeys, [&](V3DBillBoardKey& key) {
        record.Line("Key: (%d, %d, %f, %f, %f, %f, %x)", 0, key.iTick, key.fWidth, key.fHeight, key.fLength,
                    key.fRotation, key.color);
        if (m_eKind != Kind::Crossed)
            key.fLength = 0;
    });
    // Surplus keys are cut only after the whole list is read, so that their lines do not stand in
    // the way of RepeatNumber.
    m_aKeys.resize(std::min(m_aKeys.size(), kMaxKeys));

    int iRepeat = 1;
    record.Field("RepeatNumber", iRepeat);
    // The sign says whether the texture grid loops, the amount how many passes are played: -3
    // gives three passes and a loop. Widening first keeps the amount of the lowest int in range.
    m_iPasses = std::abs(std::int64_t{iRepeat});
    m_grid.bLoop = iRepeat < 0;
}

bool V3DBillBoard::Create()
{
    // With dynamic light off, a light mark is switched off by dropping the device. Create still
    // succeeds, so the effect around it is not lost.
    if (m_eKind == Kind::LightMark && !g_pV3DConfig->m_bDynamicLight)
        m_pDevice = nullptr;
    if (!m_pDevice)
        return true;

    if (!LoadLegacyTexture(*m_pDevice, m_strTexture, m_pTexture))
        return V3DFail("V3DBillBoard::Create(), Can not find texture: [%s]", m_strTexture.c_str());

    const int iVertices = IsMark() ? V3DMarkSplitter::kMaxVertices : 4 * kMaxQuads;
    const int iIndices = IsMark() ? V3DMarkSplitter::kMaxIndices : 6 * kMaxQuads;
    if (!m_stream.Init(m_pDevice, V3DVT_POS_COLOR_TEX1, iVertices, iIndices, 0, 0))
        return V3DFail("V3DBillBoard::Create() Init V3DStream Fail!");

    // Without a collector m_pSlot stays null, and Render draws through m_stream itself.
    if (!UsesVertexCollector(*m_pDevice))
        return true;
    V3DVertexCollector& collector = *m_pDevice->GetV3DEngine()->GetVertexCollector();
    m_pSlot = collector.RegisterTexture(V3DVT_POS_COLOR_TEX1, m_pTexture.get(), nullptr, &m_blend);
    return m_pSlot || V3DFail("V3DBillBoard::Init() Register texture in VertexCollector fail!");
}

void V3DBillBoard::Release()
{
    m_mark = {};
    m_pTexture.reset();
    m_stream.Release();
    m_pSlot = nullptr;
    m_pDevice = nullptr;
}

// Marks

bool V3DBillBoard::IsMark() const
{
    return m_eKind == Kind::Mark || m_eKind == Kind::LightMark || m_eKind == Kind::DirectedMark;
}

V3DMarkSplitter* V3DBillBoard::GetSplitter() const
{
    return m_pDevice && IsMark() ? dynamic_cast<V3DMarkSplitter*>(m_pDevice->GetV3DEngine()->GetVisibility()) : nullptr;
}

void V3DBillBoard::SplitMark()
{
    if (!IsMark() || m_aKeys.empty())
        return;
    // Placement can come before Start, so the size is taken from the first key here. The mark is
    // cut to that size, and later keys change only its colour.
    m_current.fWidth = m_aKeys.front().fWidth;
    m_current.fHeight = m_aKeys.front().fHeight;

    if (V3DMarkSplitter* pSplitter = GetSplitter()) {
        // These are half sizes: width 2 and height 4 at scale 1 give (2, 3, 4).
        const V3DVECTOR3 vExtents(m_current.fWidth * m_vScale.x, (m_current.fWidth + m_current.fHeight) / 2,
                                  m_current.fHeight * m_vScale.y);
        m_mark = pSplitter->SplitMark(V3DAABB::FromCenterExts(m_vPos * m_matParent, vExtents),
                                      m_eKind == Kind::DirectedMark ? V3DMulVec3x3(m_vDir, m_matParent) : g_vOrigin,
                                      m_eKind == Kind::LightMark ? 1.0f : 0.5f);
    }
}

bool V3DBillBoard::RenderMark()
{
    if (m_mark.aIndices.empty())
        return true;
    for (V3DLVERTEX& vertex : m_mark.aVertices)
        vertex.diffuse = m_current.color;
    const ScopedRenderState bias(*m_pDevice, gpu::RenderState::ZBias, kMarkZBias);
    return Draw(m_mark.aVertices, m_mark.aIndices);
}

// Playing

bool V3DBillBoard::Start()
{
    if (!m_pDevice)
        return true;
    if (!m_aKeys.empty())
        m_current = m_aKeys.front();
    m_bFinished = false;
    m_iPassesDone = 0;
    RewindPass();
    return true;
}

void V3DBillBoard::RewindPass()
{
    m_iTick = 0;
    m_nKey = 0;
    m_grid.Rewind();
}

bool V3DBillBoard::TickAnimation()
{
    if (!m_pDevice || m_bFinished)
        return true;
    if (m_aKeys.empty() || (m_aKeys.size() > 1 && !AdvanceKeys()))
        Stop();
    ++m_iTick;
    return true;
}

// On entry m_nKey + 1 is a valid index: there are at least two keys, and reaching the last one
// either ends the play or rewinds. With keys at 0 and 10, tick 10 ends the pass. The last pass
// then returns false and leaves m_current as blended at tick 9; an earlier one goes on from tick
// 0.
bool V3DBillBoard::AdvanceKeys()
{
    if (m_iTick >= m_aKeys[m_nKey + 1].iTick)
        ++m_nKey;
    if (m_nKey + 1 == m_aKeys.size()) {
        if (++m_iPassesDone == m_iPasses)
            return false;
        RewindPass();
    }

    m_grid.Tick(m_iTick);
    // For two keys on the same tick m_current stays as it was, since a blend between them would
    // divide by zero.
    if (m_aKeys[m_nKey].iTick != m_aKeys[m_nKey + 1].iTick)
        m_current = Between(m_aKeys[m_nKey], m_aKeys[m_nKey + 1], m_iTick);
    return true;
}

// Drawing

bool V3DBillBoard::Render(V3DViewport* pViewport)
{
    if (!m_pDevice || m_bFinished)
        return true;

    V3DEngine& engine = *m_pDevice->GetV3DEngine();
    const bool bSmall = std::max({m_current.fWidth, m_current.fHeight, m_current.fLength}) < kSmallSize;
    // A larger billboard skips this test, because its edges may show while its middle is hidden.
    if (bSmall && engine.GetVisibility() && !engine.GetVisibility()->IsVisible(m_vPos * m_matParent))
        return true;
    if (GetSplitter())
        return RenderMark();

    std::array<V3DLVERTEX, 4 * kMaxQuads> room;
    const std::span<V3DLVERTEX> vertices = BuildQuads(*pViewport, room);
    const auto indices = IndicesFor(vertices.size());
    if (!m_pSlot)
        return Draw(vertices, indices);
    return engine.GetVertexCollector()->PushVertices(m_pSlot, V3DVT_POS_COLOR_TEX1, vertices.data(),
                                                     static_cast<int>(vertices.size()), indices.data(),
                                                     static_cast<int>(indices.size()))
           || V3DFail("V3DBillBoard::Render add to vertex collector fail!");
}

std::span<V3DLVERTEX> V3DBillBoard::BuildQuads(const V3DViewport& viewport, std::span<V3DLVERTEX> vertices) const
{
    // The turn comes before the parent matrix and applies to m_vPos too, so a billboard away from
    // the origin swings around the parent's Z axis instead of turning about its own middle.
    const V3DMATRIX4 matFrame = V3DRotateZ(V3DDegToRad(m_current.fRotation)) * m_matParent;
    const V3DVECTOR3 vCenter = m_vPos * matFrame;
    const float fWidth = m_current.fWidth * m_vScale.x;
    const V3DVECTOR3 vAcross = V3DMulVec3x3(V3DCrossProduct(m_vUp, m_vDir), matFrame) * fWidth;
    const V3DVECTOR3 vUp = V3DMulVec3x3(m_vUp, matFrame) * (m_current.fHeight * m_vScale.y);

    std::size_t count = 0;
    // Adds top left, top right, bottom left and bottom right, an order that the indices depend on.
    // The factor 2 * u - 1 is -1 or 1, so a vToRight of length 0.5 gives a quad 1 wide.
    const auto addQuad = [&](const V3DVECTOR3& vTop, const V3DVECTOR3& vBottom, const V3DVECTOR3& vToRight) {
        for (const float v : {0.0f, 1.0f}) {
            for (const float u : {0.0f, 1.0f}) {
                vertices[count] = {V3DLerp(vTop, vBottom, v) + vToRight * (2 * u - 1), m_current.color, kColorBlack, u,
                                   v};
                m_grid.MapToCell(vertices[count++]);
            }
        }
    };

    if (m_eKind == Kind::Crossed) {
        const V3DVECTOR3 vTip = vCenter + V3DMulVec3x3(m_vDir, matFrame) * (m_current.fLength * m_vScale.z);
        addQuad(vTip, vCenter, vAcross);
        addQuad(vTip, vCenter, -vUp);
    } else if (m_eKind == Kind::Standing) {
        // Turns about its up axis towards the camera, with its foot at the centre. The cross
        // product is normalised because its length varies with the height and the angle of view.
        addQuad(vCenter + vUp, vCenter, V3DNormalize(V3DCrossProduct(viewport.GetCamera()->GetDir(), vUp)) * fWidth);
    } else {
        addQuad(vCenter + vUp, vCenter - vUp, vAcross);
    }
    return vertices.first(count);
}

bool V3DBillBoard::Draw(std::span<const V3DLVERTEX> vertices, std::span<const std::uint16_t> indices)
{
    V3DDevice& device = *m_pDevice;
    const ScopedBlend blend(device, m_blend);
    const ScopedRenderState lighting(device, gpu::RenderState::Lighting, false);
    const ScopedRenderState depthWrite(device, gpu::RenderState::ZWriteEnable, false);
    const ScopeExit restoreCull([&device, cull = device.GetFaceCull()] { device.SetFaceCull(cull); });
    device.SetFaceCull(gpu::Cull::None);
    // BuildQuads has already applied the parent matrix, so a world matrix other than identity
    // would move the quads twice.
    device.SetWorldMatrix(g_matIdentity);

    const int iVertCount = static_cast<int>(vertices.size());
    const int iIndexCount = static_cast<int>(indices.size());
    // The counts have to stay within the sizes that Create gave m_stream. A failed upload skips
    // the draw.
    return m_stream.SetVerts(vertices.data(), iVertCount) && m_stream.SetIndices(indices.data(), iIndexCount)
           && DrawTriangles(device, m_stream, m_pTexture.get(), iVertCount, iIndexCount);
}
