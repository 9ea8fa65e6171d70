#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DOBB.h"

#include <memory>
#include <optional>
#include <vector>

class Record;
class V3DDevice;
class V3DMesh;
class V3DViewport;
class VFile;

/// A named box that moves with a frame.
struct V3DFrameBox {
    VString strName;
    V3DOBB obb;
    std::uint32_t uFlags = 0;
    std::uint32_t uExtra = 0;
};

/// A node of a rigid, key-framed hierarchy: a matrix for each animation frame, meshes, boxes and child frames.
/// Duplicates share all but their children and their pose.
class V3DFrame : public V3DObject {
public:
    using ExtraValues = std::array<std::uint32_t, 3>;

    V3DFrame();
    ~V3DFrame() override;

    /// An empty frame, whose matrices are all zero.
    bool Init(V3DDevice* pDevice, int iFrameCount);
    bool Load(V3DDevice* pDevice, VFile* pFile);
    bool Duplicate(V3DDevice* pDevice, const V3DFrame* pSource);
    bool Release();

    bool AddChild(std::unique_ptr<V3DFrame> pChild);
    bool AddMesh(std::unique_ptr<V3DMesh> pMesh);
    bool AddBoundingBox(const V3DFrameBox& box);

    /// Poses it and all below it; the number wraps. Without a matrix it hangs from its parent.
    bool UpdateToFrame(int iFrame, const V3DMATRIX4* pParentTM = nullptr);

    /// A mesh that goes to the engine's mesh collector or sorter is not drawn.
    bool Render(V3DViewport* pViewport, bool bSortAlpha = false, bool bUseCollector = false);

    // These find, for each animation frame, a box around it and all below it, in its own space.
    bool BuildAutoOBB();
    bool BuildAutoAABB();

    // The number wraps. Null when none were built, as for an empty frame.
    const V3DOBB* GetAutoOBB(int iFrame) const;
    const V3DAABB* GetAutoAABB(int iFrame) const;

    V3DFrame* GetParent() const { return m_pParent; }
    std::span<const std::unique_ptr<V3DFrame>> GetChildren() const { return m_aChildren; }
    std::span<const std::unique_ptr<V3DMesh>> GetMeshes() const;
    bool IsEmpty() const { return GetMeshes().empty() && m_aChildren.empty(); }

    // Null at the end.
    V3DFrame* GetFirstChildFrame();
    V3DFrame* GetNextChildFrame();
    V3DMesh* GetFirstMesh();
    V3DMesh* GetNextMesh();

    /// Depth first, in any case.
    bool FindChildByName(const char* szName, V3DFrame** ppFrame) const;

    const V3DMATRIX4& GetAbsoluteTM() const { return m_matAbsolute; }
    /// The first for a number that it does not have.
    const V3DMATRIX4& GetRelativeTM(int iFrame) const;
    void SetRelativeTM(int iFrame, const V3DMATRIX4& matrix);
    int GetCurrentFrame() const { return m_iCurrentFrame; }
    /// Of its own matrices.
    int GetFrameCount() const;
    std::span<const V3DFrameBox> GetBoundingBoxes() const;

    // These take in its meshes and all below it.
    int GetMaxFrameCount() const { return m_totals.iMaxFrames; }
    int GetVertCount() const { return m_totals.iVertices; }
    int GetIndexCount() const { return m_totals.iIndices; }
    int GetTotalBoxCount() const { return m_totals.iBoxes; }

    // For its user; a duplicate starts with zeros.
    void SetExtraValues(const ExtraValues& values) { m_aExtraValues = values; }
    const ExtraValues& GetExtraValues() const { return m_aExtraValues; }

private:
    struct Shared;

    struct Totals {
        int iMaxFrames = 0;
        int iVertices = 0;
        int iIndices = 0;
        int iBoxes = 0;
    };

    bool Read(V3DDevice* pDevice, Record& record);
    void ReadMeshes(Record& record);
    void ReadChildren(Record& record);
    bool RenderMesh(V3DMesh& mesh, V3DViewport* pViewport, bool bSortAlpha, bool bUseCollector);
    const V3DMATRIX4& CurrentRelativeTM() const;
    std::optional<V3DOBB> FitOBB() const;
    V3DAABB FitAABB() const;
    template <class Box, class Fit>
    bool BuildAutoBoxes(std::vector<Box>& boxes, Fit fit);

    V3DDevice* m_pDevice = nullptr;
    V3DFrame* m_pParent = nullptr;
    std::shared_ptr<Shared> m_pShared; ///< never null
    std::vector<std::unique_ptr<V3DFrame>> m_aChildren;
    Totals m_totals;
    V3DMATRIX4 m_matAbsolute = g_matIdentity;
    int m_iCurrentFrame = 0;
    std::size_t m_nNextChild = 0;
    std::size_t m_nNextMesh = 0;
    ExtraValues m_aExtraValues{};
};
