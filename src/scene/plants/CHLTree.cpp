/*
 * Holds one tree kind's instances, updates them each frame, draws their branch and frond strips,
 * writes their billboards and leaf cards as quads into the caller's memory, and traces against
 * their brushes. UpdateFrame has to run before the drawing calls of a frame, because it decides
 * the visibility and the leaf level that they read from the instances. The strips live once in
 * streams that the instances share, while the cards are computed anew for each fill. One geometry
 * buffer serves the frame update, the strips and the cards, so its contents last only until the
 * next request to the kit.
 */
#include "scene/plants/CHLTree.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/V3DDevice.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexture.h"
#include "foundation/log/VLogFile.h"
#include "foundation/math/V3DCollision.h"
#include "scene/plants/CHLForest.h"

#include <algorithm>

namespace {

// Indices into the six bound box floats. They keep the kit's axes, so kMinZ and kMaxZ are the ones
// that give a tree's height.
enum BoundBox { kMinX, kMinY, kMinZ, kMaxX, kMaxY, kMaxZ };

/// The detail factor at which trees give way to their billboards altogether.
constexpr float kBillboardsOnly = 0.4f;
constexpr int kQuadCorners = 4;

/// From the kit's space, whose z is up, to the stage's.
V3DVECTOR3 FromKit(float x, float y, float z)
{
    // Swapping y and z turns (1, 2, 3) into (1, 3, 2). The swap is its own inverse, but it also
    // mirrors, so the winding of a triangle turns over with it.
    return {x, z, y};
}

V3DVECTOR3 FromKit(const trees::Vector& v)
{
    return FromKit(v[0], v[1], v[2]);
}

// A normal of length 1e-6 or less becomes the zero vector, which avoids dividing by zero when a
// trace has no plane to report.
void NormalizePlane(BrushTraceInfo& info)
{
    const float length = V3DMagnitude(info.plane.vNormal);
    info.plane.vNormal = length > 1e-6f ? info.plane.vNormal / length : V3DVECTOR3();
}

} // namespace

// Defined here, where V3DStream is a complete type. The header only declares it, and the
// unique_ptr in Strips needs the full type to destroy a stream.
CHLTree::CHLTree() = default;

CHLTree::~CHLTree()
{
    Release();
}

// Takes over the master, textures and brushes, while the strips are only copied into streams. The
// device must be stored before CreateStrips uses it. After a failure the parts already taken stay
// until Release.
bool CHLTree::Init(V3DDevice* pDevice, CHLForest* pForest, VLogFile* pLog, CHLTreeParts parts)
{
    m_pDevice = pDevice;
    m_pForest = pForest;
    m_pLog = pLog;
    m_pTreeRT = std::move(parts.pMaster);
    m_aBoundBox = parts.aBoundBox;
    m_pBillboardTex = std::move(parts.pBillboardTex);
    m_pBranchTex = std::move(parts.pBranchTex);
    m_aBrushes = std::move(parts.aBrushes);
    return m_pTreeRT && CreateStrips(m_branches, parts.branches) && CreateStrips(m_fronds, parts.fronds);
}

// Joins the strips of all levels into one index list and notes where each begins: strips of 5, 0
// and 4 indices give starts 0, 5, 5 and lengths 5, 0, 4. It appends to the lists, so the Strips
// passed in must be empty.
bool CHLTree::CreateStrips(Strips& strips, const CHLTreeStrips& source)
{
    std::vector<std::uint16_t> aIndices;
    for (const auto& strip : source.aStrips) {
        strips.aStarts.push_back(static_cast<int>(aIndices.size()));
        strips.aLengths.push_back(static_cast<int>(strip.size()));
        aIndices.insert(aIndices.end(), strip.begin(), strip.end());
    }
    strips.iVerts = static_cast<int>(source.aVerts.size());
    // A kind without this part is valid. The stream stays null, and RenderStrips then draws
    // nothing.
    if (source.aVerts.empty() || aIndices.empty())
        return true;

    strips.pStream = std::make_unique<V3DStream>();
    return strips.pStream->Init(m_pDevice, V3DVT_POS_NORMAL_TEX1, strips.iVerts, static_cast<int>(aIndices.size()),
                                V3DSTRM_STATIC, V3DSTRM_STATIC)
           && strips.pStream->SetVerts(source.aVerts.data(), strips.iVerts)
           && strips.pStream->SetIndices(aIndices.data(), static_cast<int>(aIndices.size()));
}

// Can be called repeatedly, and the destructor does so once more. The id counter is not reset, so
// ids handed out later do not repeat earlier ones.
bool CHLTree::Release()
{
    m_aBrushes.clear();
    ReleaseInstances();
    m_branches = {};
    m_fronds = {};
    m_Geometry = {};
    m_pBillboardTex.reset();
    m_pBranchTex.reset();
    m_pTreeRT.reset();
    return true;
}

// *pID is written only on success, and a failed call uses up no id.
bool CHLTree::AddTree(const V3DVECTOR3& vPos, int* pID)
{
    std::unique_ptr<trees::Tree> pInstance = m_pTreeRT ? m_pTreeRT->MakeInstance() : nullptr;
    if (!pInstance) {
        if (m_pLog)
            m_pLog->Log("CHLTree::AddTree(), failed to create a new instance of tree!");
        return false;
    }
    *pID = m_iNextID++;
    pInstance->SetTreePosition(vPos.x, vPos.z, vPos.y);

    // Only the size of the box counts: it is centred on the foot in x and z and rises from it. Kit
    // heights from 0 to 10 give a vertical extent of 5 and a centre 5 above the foot.
    const V3DVECTOR3 vExtents((m_aBoundBox[kMaxX] - m_aBoundBox[kMinX]) / 2,
                              (m_aBoundBox[kMaxZ] - m_aBoundBox[kMinZ]) / 2,
                              (m_aBoundBox[kMaxY] - m_aBoundBox[kMinY]) / 2);
    const V3DVECTOR3 vCenter(vPos.x, vPos.y + vExtents.y, vPos.z);
    // A new instance starts hidden and without leaves, so it is first drawn after the next
    // UpdateFrame.
    m_aInstances.push_back({*pID, std::move(pInstance), vPos, false, -1, V3DAABB::FromCenterExts(vCenter, vExtents)});
    return true;
}

// Removal does not keep the order of the instances, so an index or a FillCards cursor from before
// may name another tree afterwards. Ids stay valid.
bool CHLTree::RemoveTree(int id)
{
    const auto found = std::ranges::find(m_aInstances, id, &Instance::iID);
    if (found != m_aInstances.end()) {
        // The last record takes its place.
        *found = std::move(m_aInstances.back());
        m_aInstances.pop_back();
    }
    return true;
}

void CHLTree::ReleaseInstances()
{
    m_aInstances.clear();
    // Clearing alone would keep the vector's capacity.
    m_aInstances.shrink_to_fit();
}

void CHLTree::UpdateFrame(V3DViewport* pViewport)
{
    m_iNumLeafCards = m_iNumBillboards = 0;
    const V3DCameraBase& camera = *pViewport->GetCamera();
    const float detail = m_pForest->GetDetail();
    for (Instance& instance : m_aInstances) {
        // A culled instance keeps its old leaf level, so readers must check bVisible first, as
        // FillCards does.
        instance.bVisible = camera.AABBInViewFrustum(instance.box);
        if (!instance.bVisible)
            continue;

        trees::Tree& tree = *instance.pTree;
        tree.ComputeLodLevel();
        tree.SetWindStrength(m_pForest->GetWindStrength(instance.vPos), trees::kChosen, trees::kChosen);
        tree.GetGeometry(m_Geometry, trees::kBillboards, trees::kChosen, trees::kChosen, trees::kChosen);
        const int billboards =
            static_cast<int>(std::ranges::count_if(m_Geometry.aBillboards, &trees::Billboard::bActive));
        // The comparison is exact, so a factor of 0.39 does not hide the tree. A tree hidden here
        // is skipped by the strips and by FillCards alike, and its billboards stay out of the
        // count.
        if (detail == kBillboardsOnly && billboards > 0)
            instance.bVisible = false;
        else
            m_iNumBillboards += billboards;

        tree.GetGeometry(m_Geometry, trees::kLeaves, trees::kChosen, trees::kChosen, trees::kChosen);
        const int level = tree.GetDiscreteLeafLodLevel(trees::kChosen);
        // Any failed condition stores -1, which spares FillCards the request for leaves.
        const bool bLeaves = m_Geometry.iLeafLevel != trees::kChosen && level < tree.GetNumLeafLodLevels()
                             && m_Geometry.bLeavesActive && !m_Geometry.aLeaves.empty();
        instance.iLeafLevel = bLeaves ? level : -1;
        if (bLeaves)
            m_iNumLeafCards += static_cast<int>(m_Geometry.aLeaves.size());
    }
}

void CHLTree::RenderBranches(V3DViewport* /*pViewport*/)
{
    RenderStrips(m_branches, trees::kBranches);
}

void CHLTree::RenderFronds(V3DViewport* /*pViewport*/)
{
    // Both faces of a frond are drawn. The earlier cull mode is put back for whatever is drawn
    // next.
    const gpu::Cull cull = m_pDevice->GetFaceCull();
    m_pDevice->SetFaceCull(gpu::Cull::None);
    RenderStrips(m_fronds, trees::kFronds);
    m_pDevice->SetFaceCull(cull);
}

// Binds the part's stream once, then draws at most one strip for each visible instance, at the
// level that the kit reports for it.
void CHLTree::RenderStrips(const Strips& strips, trees::GeometryPart part)
{
    if (!strips.pStream)
        return;
    V3DDevice& device = *m_pDevice;
    const bool bBranches = part == trees::kBranches;
    strips.pStream->Appear();
    // Fronds are drawn with the billboard texture that the forest has set.
    if (bBranches && m_pBranchTex)
        m_pBranchTex->Appear(0);
    else if (bBranches)
        device.ClearTexture(0);

    for (const Instance& instance : m_aInstances) {
        if (!instance.bVisible)
            continue;
        instance.pTree->GetGeometry(m_Geometry, part, trees::kChosen, trees::kChosen, trees::kChosen);
        const float alphaTest = bBranches ? m_Geometry.fBranchAlphaTest : m_Geometry.fFrondAlphaTest;
        const int level = bBranches ? m_Geometry.iBranchLevel : m_Geometry.iFrondLevel;
        // An alpha test of exactly 0 means that the part is not drawn for this instance. Other
        // values lose their fraction on the way to the device, so 84.7 becomes 84.
        if (alphaTest == 0)
            continue;
        // The vertices are relative to the foot, so a translation is enough to place them.
        device.SetWorldMatrix(V3DTranslate(instance.vPos));
        device.SetAlphaRef(static_cast<int>(alphaTest));
        // A level that the kind has no strip for draws nothing.
        const int length = level >= 0 && level < static_cast<int>(strips.aLengths.size()) ? strips.aLengths[level] : 0;
        // A strip of n indices makes n - 2 triangles, 8 for 10 indices, so two or fewer make none.
        if (length > 2) {
            device.DrawIndexedPrimitive(gpu::Primitive::TriangleStrip, 0, strips.iVerts, strips.aStarts[level],
                                        length - 2);
            m_pForest->AddFaces(length - 2);
        }
    }
    if (bBranches)
        device.ClearTexture(0);
}

// Meant to be called repeatedly with the same cursor until it reaches the instance count. With
// room for 100 quads and 40 cards a tree, the first call writes 80 quads and leaves the cursor at
// 2. maxQuads must hold the largest single instance, or the cursor cannot move past it.
void CHLTree::FillCards(V3DVERTEX* pVertices, int maxQuads, int* pQuads, int* pCursor)
{
    *pQuads = 0;
    int written = 0;
    // Billboards are lit as if they faced the light, while leaf cards use their own normals.
    const V3DVECTOR3 vNormal = -m_pForest->GetLightDir();
    const auto quad = [&](const std::array<V3DVECTOR3, kQuadCorners>& corners, const V3DVECTOR3& normal,
                          const std::array<float, 8>& texCoords) {
        // Quad n starts at vertex 4n, so the third fills vertices 8 to 11.
        V3DVERTEX* pQuad = pVertices + kQuadCorners * written++;
        for (int corner = 0; corner < kQuadCorners; ++corner)
            pQuad[corner] = {corners[corner], normal, texCoords[2 * corner], texCoords[2 * corner + 1]};
    };

    for (; *pCursor < static_cast<int>(m_aInstances.size()); ++*pCursor) {
        const Instance& instance = m_aInstances[*pCursor];
        if (instance.bVisible) {
            trees::Tree& tree = *instance.pTree;
            tree.GetGeometry(m_Geometry, trees::kBillboards, trees::kChosen, trees::kChosen, trees::kChosen);
            // Copied out, because the request for leaves below reuses m_Geometry, and both counts
            // are needed before anything is written.
            std::vector<trees::Billboard> aBillboards;
            std::ranges::copy_if(m_Geometry.aBillboards, std::back_inserter(aBillboards), &trees::Billboard::bActive);
            std::vector<trees::Leaf> aLeaves;
            if (instance.iLeafLevel >= 0) {
                tree.GetGeometry(m_Geometry, trees::kLeaves, trees::kChosen, trees::kChosen, trees::kChosen);
                aLeaves = m_Geometry.aLeaves;
            }
            // Only whole instances go into a fill.
            if (written + static_cast<int>(aBillboards.size() + aLeaves.size()) > maxQuads)
                break;

            for (const trees::Billboard& billboard : aBillboards) {
                std::array<V3DVECTOR3, kQuadCorners> corners;
                // The coordinates are packed three to a corner, so corner 2 reads entries 6, 7 and
                // 8. They are relative to the foot, hence the added position.
                for (int k = 0; k < kQuadCorners; ++k) {
                    corners[k] =
                        instance.vPos
                        + FromKit(billboard.aCoords[3 * k], billboard.aCoords[3 * k + 1], billboard.aCoords[3 * k + 2]);
                }
                quad(corners, vNormal, billboard.aTexCoords);
            }
            // A leaf's centre is taken as a place on the stage already, so the foot's position is
            // not added. The corners are offsets from that centre.
            for (const trees::Leaf& leaf : aLeaves) {
                std::array<V3DVECTOR3, kQuadCorners> corners;
                for (int k = 0; k < kQuadCorners; ++k)
                    corners[k] = FromKit(leaf.center) + FromKit(leaf.aCorners[k]);
                quad(corners, FromKit(leaf.normal), leaf.aTexCoords);
            }
        }
        *pQuads = written;
    }
}

// Finds the nearest hit among all instances, visible or not. The instance's box is a cheap first
// test that spares most brush tests for distant trees.
bool CHLTree::Trace(BrushTraceInfo& info) const
{
    const V3DVECTOR3 vStart = info.vStart;
    BrushTraceInfo best = info;
    best.fFraction = BrushTraceInfo::kNoHit;
    bool bHit = false;
    for (const Instance& instance : m_aInstances) {
        const bool bNear = info.bRay
                               ? V3DRayToAABB(vStart, info.vDelta, instance.box.Mins, instance.box.Maxs).has_value()
                               : V3DAABBOverlap(info.boxSweep.Center, info.boxSweep.Extents, instance.box.Center,
                                                instance.box.Extents);
        if (!bNear)
            continue;

        // The brushes stand about the tree's foot.
        BrushTraceInfo local = info;
        // With the foot at (10, 0, 5), a start of (12, 1, 5) becomes (2, 1, 0).
        local.vStart = vStart - instance.vPos;
        for (const auto& pBrush : m_aBrushes) {
            // Reset for each brush, so that an earlier brush's result does not carry over. The
            // strict comparison keeps the first of two equally near hits.
            local.fFraction = BrushTraceInfo::kNoHit;
            if (pBrush->Trace(local) && local.fFraction < best.fFraction) {
                best.TakeResult(local);
                bHit = true;
            }
        }
    }
    info.vStart = vStart;
    if (bHit)
        info.TakeResult(best);
    NormalizePlane(info);
    return bHit;
}
