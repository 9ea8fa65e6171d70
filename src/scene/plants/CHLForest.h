#pragma once

#include "engine/material/V3DMaterial.h"
#include "foundation/math/V3DVector.h"
#include "foundation/random/VPerlinNoise1D.h"

#include <memory>
#include <vector>

class CHLTree;
class V3DDevice;
class V3DLight;
class V3DStream;
class V3DViewport;
class VLogFile;
struct BrushTraceInfo;

namespace trees {
class Kit;
}

/// The trees of the stage: its tree kinds, drawn in one pass a frame through the tree kit, with the scene's
/// directional light. It also answers collision traces against them.
class CHLForest {
public:
    CHLForest();
    ~CHLForest();
    CHLForest(const CHLForest&) = delete;
    CHLForest& operator=(const CHLForest&) = delete;

    /// Binds it before its first tick. The light and the log may be null; without a kit it uses the program's.
    bool Init(V3DDevice* pDevice, V3DLight* pLight, VLogFile* pLog, trees::Kit* pKit = nullptr);
    /// The billboard and leaf-card stream, for that many quads at once.
    bool CreateStream(int quads);
    bool ReleaseStream();
    /// Releases and frees every tree kind, then the stream.
    bool ReleaseTrees();

    /// Takes over a loaded tree kind.
    void AddTreeKind(std::unique_ptr<CHLTree> pTree);

    bool Tick(unsigned dt);
    bool Render(V3DViewport* pViewport);
    /// The position is not used: the wind is the same everywhere.
    float GetWindStrength(const V3DVECTOR3& vPos) const;
    /// True when any tree kind was hit; the record then holds the nearest hit.
    bool Trace(BrushTraceInfo& info) const;

    // For the tree kinds
    const V3DVECTOR3& GetLightDir() const { return m_vLightDir; }
    float GetDetail() const { return m_fDetail; }
    void AddFaces(int count) { m_iNumFaces += count; }
    int GetFaceCount() const { return m_iNumFaces; }
    float GetTime() const { return m_fTime; }
    V3DStream* GetStream() const { return m_pStream.get(); }
    std::size_t GetTreeKindCount() const { return m_Trees.size(); }

private:
    void SetTreeStates(const V3DViewport& viewport) const;
    bool RenderCards(CHLTree& tree);

    V3DDevice* m_pDevice = nullptr;
    V3DLight* m_pLight = nullptr;
    V3DVECTOR3 m_vLightDir{0, -1, 0};
    VLogFile* m_pLog = nullptr;
    trees::Kit* m_pKit = nullptr;
    VPerlinNoise1D m_WindNoise;
    float m_fTime = 0;
    std::vector<std::unique_ptr<CHLTree>> m_Trees;
    int m_iNumFaces = 0;
    int m_iStreamCap = 0;
    int m_iStreamUsed = 0;
    std::unique_ptr<V3DStream> m_pStream;
    float m_fDetail = 1.0f;
    V3DMaterial m_Material;
};
