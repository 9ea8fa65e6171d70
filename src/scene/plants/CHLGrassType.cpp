/*
 * Turns a model file into the blade that the blocks copy, and manages the bit maps that plant it.
 * Init loads the model through LoadModel and TakeMesh, which keep copies of the vertices and
 * indices, so the frame can go at once. After that, Tick and Render pass the land's calls on to
 * the bit maps, with Render setting the culling, alpha states and texture they share. The land and
 * the device are borrowed and must outlive the type.
 */
#include "scene/plants/CHLGrassType.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/frame/V3DFrame.h"
#include "engine/frame/V3DMesh.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/file/VFileImage.h"
#include "foundation/log/VLogFile.h"
#include "scene/plants/CHLGrassBitsMap.h"
#include "scene/plants/CHLGrassLand.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kModelOpenFlags = VFOPEN_READ | VFOPEN_BINARY;

} // namespace

CHLGrassType::CHLGrassType() = default;

CHLGrassType::~CHLGrassType()
{
    Release();
}

bool CHLGrassType::Init(V3DDevice* pDevice, CHLGrassLand* pLand, int id, int /*ignored*/, const char* szFile,
                        VLogFile* pLog, const CHLGrassTypeParams* pParams)
{
    m_pDevice = pDevice;
    m_pLand = pLand;
    m_iID = id;
    m_pLog = pLog;
    // Keeps at most 255 characters; the last byte of the zeroed buffer is never written, so the
    // name stays terminated. It is the requested name even when the fallback model gets loaded.
    std::strncpy(m_szFile, szFile, sizeof m_szFile - 1);
    if (!LoadModel(szFile))
        return false;
    SetParams(pParams);
    return true;
}

bool CHLGrassType::LoadModel(const char* szFile)
{
    VFileImage file;
    if (!file.Open(szFile, kModelOpenFlags)) {
        Log("CHLGrassType::Init(), can not found grass file [%s]!", szFile);
        if (!file.Open(kBadGrassFile, kModelOpenFlags)) {
            Log("CHLGrassType::Init(), can not found bad grass file, so grass type will not be loaded");
            return false;
        }
    }

    // The order of the checks matters: TakeMesh reads the first mesh, so the count must be tested
    // before it. A file that opens but has child frames or several meshes fails here, without
    // trying the fallback.
    V3DFrame frame;
    const bool bLoaded =
        frame.Load(m_pDevice, &file) && frame.GetChildren().empty() && frame.GetMeshes().size() == 1 && TakeMesh(frame);
    frame.Release();
    return bLoaded;
}

bool CHLGrassType::TakeMesh(const V3DFrame& frame)
{
    const V3DMesh& mesh = *frame.GetMeshes().front();
    const std::span<const V3DVERTEX> aVerts = mesh.GetVerts();
    const std::span<const std::uint16_t> aIndices = mesh.GetIndices();
    // One blade must fit the land's streams, and its indices must stay within it.
    if (aVerts.size() > CHLGrassLand::kMaxVerts || aIndices.size() / 3 > CHLGrassLand::kMaxFaces
        || std::ranges::any_of(aIndices, [&](std::uint16_t index) { return index >= aVerts.size(); }))
        return false;

    m_bNoModel = false;
    V3DTextureMan& textures = *m_pDevice->GetV3DEngine()->GetTextureMan();
    // The added reference is the type's own, so the texture outlives the release of the frame.
    m_pTexture = textures.Hold(textures.AddTextureRef(mesh.GetTexture()));
    m_strTexture = m_pTexture ? m_pTexture->GetMapFile() : VString();

    // The sway grows with the square of the height, from none at the root; a flat blade does not sway.
    const V3DAABB box = mesh.GetAABB();
    const float height = box.Maxs.y - box.Mins.y;
    m_aVerts.resize(aVerts.size());
    // With a height of 2 and the root at y = 0, a vertex at y = 1 gets a sway of 0.25 and the tip
    // 1. The wave index stays 0 until CHLGrassBlock::Build sets it for each planted blade.
    std::ranges::transform(aVerts, m_aVerts.begin(), [&](const V3DVERTEX& vertex) {
        const float rise = height > 0 ? vertex.pos.y / height : 0;
        return GrassVertex{vertex.pos, 0, rise * rise, 0, vertex.u, vertex.v};
    });
    // Drops an incomplete last triangle: of 7 indices, 6 are kept.
    m_aIndices.assign(aIndices.begin(), aIndices.begin() + aIndices.size() / 3 * 3);
    return true;
}

void CHLGrassType::SetParams(const CHLGrassTypeParams* pParams)
{
    m_Params = pParams ? *pParams : CHLGrassTypeParams{};
    // Grass is always drawn alpha-tested, in the unflagged pass.
    m_Params.bAlphaBlend = false;
    m_Params.iAlphaRef = CHLGrassTypeParams::kDefaultAlphaRef;
}

// Messages without a placeholder leave szName null, and the format then ignores it.
void CHLGrassType::Log(const char* szFormat, const char* szName) const
{
    if (m_pLog)
        m_pLog->Log(szFormat, szName);
}

bool CHLGrassType::Release()
{
    for (const auto& pMap : m_BitsMaps)
        pMap->Release();
    // Destroys the maps, so pointers from FindBitsMap end here. The id counter runs on, and later
    // maps get fresh ids.
    m_BitsMaps.clear();
    m_pTexture.reset();
    m_aVerts.clear();
    m_aIndices.clear();
    return true;
}

bool CHLGrassType::AddGrassBitsMap(const unsigned char* pBits, const V3DVECTOR3& vCentre, float cellSize, int width,
                                   int height, int* pID)
{
    *pID = m_iNextMapID++;
    // The id is already used up at this point, even if Init fails: after map 0 and one failure,
    // the next map gets 2.
    auto pMap = std::make_unique<CHLGrassBitsMap>();
    if (!pMap->Init(m_pDevice, this, *pID, vCentre, cellSize, width, height)) {
        Log("CHLGrassType::AddGrassBitsMap(), failed to initialize new grass bits map!");
        return false;
    }
    // Must follow Init, which fixes the size of the map: 64 x 32 cells read 256 bytes from pBits.
    // The bytes are copied, so the caller keeps its buffer.
    pMap->SetBits(pBits);
    m_BitsMaps.push_back(std::move(pMap));
    return true;
}

bool CHLGrassType::RemoveGrassBitsMap(int id)
{
    const auto found = std::ranges::find(m_BitsMaps, id, &CHLGrassBitsMap::GetID);
    if (found != m_BitsMaps.end()) {
        (*found)->Release();
        m_BitsMaps.erase(found);
    }
    return true;
}

CHLGrassBitsMap* CHLGrassType::FindBitsMap(int id) const
{
    const auto found = std::ranges::find(m_BitsMaps, id, &CHLGrassBitsMap::GetID);
    return found != m_BitsMaps.end() ? found->get() : nullptr;
}

void CHLGrassType::Tick(const V3DVECTOR3& vCameraPos)
{
    for (const auto& pMap : m_BitsMaps)
        pMap->Tick(vCameraPos);
}

bool CHLGrassType::Render(V3DViewport* pViewport)
{
    if (m_BitsMaps.empty())
        return true;
    V3DDevice& device = *m_pDevice;
    const gpu::Cull cull = device.GetFaceCull();
    // Blades are thin and must show from both sides. The previous mode is put back after the maps
    // are drawn.
    device.SetFaceCull(gpu::Cull::None);

    if (m_Params.bAlphaBlend) {
        device.SetAlphaBlendEnable(true);
        device.SetAlphaTestEnable(false);
        device.SetZWriteEnable(false);
    } else {
        device.SetAlphaTestEnable(true);
        device.SetAlphaBlendEnable(false);
        // Pixels whose alpha is not above the reference are dropped, so the blades need no sorting
        // by depth.
        device.SetAlphaFunction(gpu::Compare::Greater);
        device.SetAlphaRef(m_Params.iAlphaRef);
    }

    if (m_pTexture)
        m_pTexture->Appear(0);
    else
        device.ClearTexture(0);
    for (const auto& pMap : m_BitsMaps)
        pMap->Render(pViewport);

    device.SetFaceCull(cull);
    // The blend, test and depth-write states below are set to fixed values, not to those found on
    // entry.
    device.ClearTexture(0);
    device.SetAlphaBlendEnable(true);
    device.SetAlphaTestEnable(false);
    device.SetZWriteEnable(true);
    return true;
}
