#pragma once

#include "engine/stream/V3DVertexType.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DAABB.h"
#include "platform/trees/TreeKit.h"
#include "scene/collision/ConvexBrush.h"

#include <array>
#include <memory>
#include <vector>

class CHLForest;
class V3DDevice;
class V3DStream;
class V3DViewport;
class VLogFile;
struct BrushTraceInfo;

/// The strips of one part of a tree kind (its branches or its fronds), in the stage's space about the tree's foot:
/// one strip of indices for each level of detail.
struct CHLTreeStrips {
    std::vector<V3DVERTEX> aVerts;
    std::vector<std::vector<std::uint16_t>> aStrips;
};

/// What a loaded tree kind is made of.
struct CHLTreeParts {
    std::unique_ptr<trees::Tree> pMaster;
    std::array<float, 6> aBoundBox{}; ///< in the kit's space: min x, y, z, max x, y, z
    V3DTexturePtr pBillboardTex;      ///< of billboards and leaf cards
    V3DTexturePtr pBranchTex;
    CHLTreeStrips branches;
    CHLTreeStrips fronds;
    std::vector<std::unique_ptr<ConvexBrush>> aBrushes; ///< the collision form of one tree, about its foot
};

/// One kind of tree of the forest: a master tree of the kit with its textures, strips and brushes, and the list of
/// its instances on the stage.
class CHLTree {
public:
    /// A tree that stands on the stage.
    struct Instance {
        int iID = 0;
        std::unique_ptr<trees::Tree> pTree;
        V3DVECTOR3 vPos; ///< of its foot
        bool bVisible = false;
        int iLeafLevel = -1; ///< the leaf cards' level of detail to draw; -1 for none
        V3DAABB box;
    };

    CHLTree();
    ~CHLTree();
    CHLTree(const CHLTree&) = delete;
    CHLTree& operator=(const CHLTree&) = delete;

    /// False when a strip's stream cannot be made.
    bool Init(V3DDevice* pDevice, CHLForest* pForest, VLogFile* pLog, CHLTreeParts parts);
    bool Release();

    bool AddTree(const V3DVECTOR3& vPos, int* pID);
    /// An id that it does not hold changes nothing.
    bool RemoveTree(int id);
    void ReleaseInstances();

    // The forest's passes, in the order it calls them.
    void UpdateFrame(V3DViewport* pViewport);
    void RenderBranches(V3DViewport* pViewport);
    void RenderFronds(V3DViewport* pViewport);
    /// Writes the billboards and leaf cards of whole instances, from instance *pCursor on, as quads of four vertices,
    /// no more than maxQuads. *pQuads gets the quads written, and *pCursor passes every instance that was finished.
    void FillCards(V3DVERTEX* pVertices, int maxQuads, int* pQuads, int* pCursor);
    bool Trace(BrushTraceInfo& info) const;

    int GetInstanceCount() const { return static_cast<int>(m_aInstances.size()); }
    const std::vector<Instance>& GetInstances() const { return m_aInstances; }
    int GetNumLeafCards() const { return m_iNumLeafCards; }
    int GetNumBillboards() const { return m_iNumBillboards; }
    int GetCardCount() const { return m_iNumLeafCards + m_iNumBillboards; }
    V3DTexture* GetBillboardTexture() const { return m_pBillboardTex.get(); }

private:
    /// A part's strips in one stream, and where each level's strip begins in its indices.
    struct Strips {
        int iVerts = 0;
        std::vector<int> aLengths;
        std::vector<int> aStarts;
        std::unique_ptr<V3DStream> pStream;
    };

    bool CreateStrips(Strips& strips, const CHLTreeStrips& source);
    void RenderStrips(const Strips& strips, trees::GeometryPart part);

    V3DDevice* m_pDevice = nullptr;
    VLogFile* m_pLog = nullptr;
    CHLForest* m_pForest = nullptr;
    std::unique_ptr<trees::Tree> m_pTreeRT;
    trees::Geometry m_Geometry;
    std::array<float, 6> m_aBoundBox{};
    V3DTexturePtr m_pBillboardTex;
    V3DTexturePtr m_pBranchTex;
    Strips m_branches;
    Strips m_fronds;
    int m_iNumLeafCards = 0;
    int m_iNumBillboards = 0;
    std::vector<std::unique_ptr<ConvexBrush>> m_aBrushes;
    std::vector<Instance> m_aInstances;
    int m_iNextID = 0;
};
