/*
 * Draws points, rectangles and boxes at once, through one stream for screen vertices and another
 * for world vertices. A drawing fills its stream, lets BeginDrawing bind it and set the states,
 * draws, and leaves through EndDrawing, which sets the states back. Without a device the drawing
 * calls do nothing and report success.
 */
#include "engine/font/V3DGDI.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DMatrix.h"

#include <algorithm>

namespace {

constexpr int kStreamCapacity = 96;

/// The two triangles of a rectangle's front, then those of its back.
constexpr std::uint16_t kRectIndices[] = {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1};
// The back has the same four corners in the opposite winding, so two triangles give the front
// alone and four give both sides.
constexpr int kTrianglesPerSide = 2;

std::unique_ptr<V3DStream> CreateStream(V3DDevice* pDevice, V3DVertexType vertexType, const char* szFailure)
{
    auto pStream = std::make_unique<V3DStream>();
    if (pStream->Init(pDevice, vertexType, kStreamCapacity, kStreamCapacity, V3DSTRM_DEFAULTPOOL, V3DSTRM_DEFAULTPOOL))
        return pStream;
    g_V3DErrLog.Log("%s", szFailure);
    return nullptr;
}

} // namespace

V3DGDI::V3DGDI() = default;
V3DGDI::~V3DGDI() = default;

bool V3DGDI::Init(V3DDevice* pDevice, const char* szTextureFile)
{
    // Starting from nothing lets Init be called again, and leaves the device null on a server.
    Release();
    if (V3DIsServer())
        return true;

    m_pWorldStream = CreateStream(pDevice, V3DVT_POS_COLOR_TEX1, "V3DGDI::Init() Init Stream Fail!");
    if (!m_pWorldStream)
        return false;
    m_pScreenStream = CreateStream(pDevice, V3DVT_SCREEN_COLOR_TEX1, "V3DGDI::Init() Init TL Stream Fail!");
    if (!m_pScreenStream)
        return false;

    if (szTextureFile && *szTextureFile) {
        m_pTexture = pDevice->GetV3DEngine()->GetTextureMan()->Acquire(szTextureFile);
        if (!m_pTexture)
            return false;
    }
    // Set last, so after a failed Init the device is still null and the drawing calls return
    // early.
    m_pDevice = pDevice;
    return true;
}

bool V3DGDI::Release()
{
    m_pWorldStream.reset();
    m_pScreenStream.reset();
    m_pTexture.reset();
    m_pDevice = nullptr;
    return true;
}

bool V3DGDI::DrawPoint(int x, int y, V3DCOLOR color, float fSize)
{
    if (!m_pDevice)
        return true;
    const V3DTLVERTEX point{.pos = {static_cast<float>(x), static_cast<float>(y), 0.0f}, .diffuse = color};
    if (!m_pScreenStream->SetVerts(&point, 1))
        return false;

    BeginDrawing(*m_pScreenStream);
    m_pDevice->SetPointSize(fSize);
    // The point covers what is already on the screen, whatever its depth. EndDrawing does not
    // restore this test, so it is switched on again here, even when the draw failed.
    m_pDevice->SetZTestEnable(false);
    const bool bDrawn = m_pDevice->DrawPrimitive(gpu::Primitive::PointList, 0, 1);
    m_pDevice->SetZTestEnable(true);
    return EndDrawing(bDrawn);
}

bool V3DGDI::Draw3DRect(const V3DVECTOR3& vCenter, const V3DVECTOR3& vHeightDir, const V3DVECTOR3& vFacing,
                        float fWidth, float fHeight, V3DCOLOR color, bool bTwoSided)
{
    if (!m_pDevice)
        return true;

    // The double product keeps the part of the facing that is at right angles to the height, so
    // the two need not be perpendicular: height (0,0,1) with facing (0,1,1) gives (0,1,0). They
    // must not be parallel, as the product is then zero and has no direction.
    const V3DVECTOR3 vNormal = V3DNormalize(V3DCrossProduct(V3DCrossProduct(vHeightDir, vFacing), vHeightDir));
    const V3DMATRIX4 placing = V3DTransformMatrix(vHeightDir, vNormal, vCenter);
    // The rectangle is laid out flat, with its width on x and its height on z, and v runs
    // downwards. For a width of 4 and a height of 2, corner (0, 0) starts at (-2, 0, 1) and corner
    // (1, 1) at (2, 0, -1).
    const auto corner = [&](float u, float v) {
        return V3DLVERTEX{V3DVECTOR3((u - 0.5f) * fWidth, 0.0f, (0.5f - v) * fHeight) * placing, color, kColorBlack, u,
                          v};
    };
    const V3DLVERTEX corners[] = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
    if (!m_pWorldStream->SetVerts(corners, std::size(corners))
        || !m_pWorldStream->SetIndices(kRectIndices, std::size(kRectIndices)))
        return false;

    BeginDrawing(*m_pWorldStream);
    // The corners are already in world space; a matrix left by an earlier draw would move them
    // again.
    m_pDevice->SetWorldMatrix(g_matIdentity);
    return EndDrawing(m_pDevice->DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, std::size(corners), 0,
                                                      kTrianglesPerSide * (bTwoSided ? 2 : 1)));
}

bool V3DGDI::Draw3DBox(const V3DAABB& box, V3DCOLOR color)
{
    struct Face {
        V3DVECTOR3 vFacing;
        V3DVECTOR3 vHeightDir;
        float fDistance, fHalfWidth, fHalfHeight;
    };

    const auto [x, y, z] = box.Extents;
    // Extents are half sizes. With extents (1, 2, 3) the first face lies 2 from the centre along
    // y, and is 2 wide and 6 high.
    const Face faces[] = {{g_vAxisY, g_vAxisZ, y, x, z},  {-g_vAxisY, g_vAxisZ, y, x, z},
                          {g_vAxisZ, -g_vAxisY, z, x, y}, {-g_vAxisZ, -g_vAxisY, z, x, y},
                          {g_vAxisX, -g_vAxisY, x, z, y}, {-g_vAxisX, -g_vAxisY, x, z, y}};
    // Stops at the first face that fails.
    return std::ranges::all_of(faces, [&](const Face& face) {
        return Draw3DRect(box.Center + face.vFacing * face.fDistance, face.vHeightDir, face.vFacing,
                          2.0f * face.fHalfWidth, 2.0f * face.fHalfHeight, color, false);
    });
}

void V3DGDI::BeginDrawing(V3DStream& stream)
{
    stream.Appear(0, true);
    // Without a texture of its own, the stage is cleared so that the last one bound does not
    // colour the drawing.
    if (m_pTexture)
        m_pTexture->Appear(0);
    else
        m_pDevice->ClearTexture(0);
    m_pDevice->SetLightingEnable(false);
    m_pDevice->SetZWriteEnable(false);
    m_pDevice->SetDefaultBlend();
}

bool V3DGDI::EndDrawing(bool bDrawn)
{
    // Runs after a failed draw as well. Lighting and depth writing are switched on, not returned
    // to what they were before BeginDrawing.
    if (m_pTexture)
        m_pTexture->Disappear(0);
    m_pDevice->SetLightingEnable(true);
    m_pDevice->SetZWriteEnable(true);
    if (!bDrawn)
        g_V3DErrLog.Log("V3DGDI::DrawTriangle() DrawIndexedPrimitive Fail!");
    return bDrawn;
}
