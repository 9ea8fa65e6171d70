#pragma once

#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexturePtr.h"
#include "legacy/common/LegacyCommon.h"
#include "legacy/elements/V3DMarkSplitter.h"
#include "legacy/elements/V3DTexGrid.h"

class VFile;

struct V3DBillBoardKey {
    float fWidth = 0.5f; ///< half of it, like the height
    float fHeight = 0.5f;
    float fLength = 4.0f;
    float fRotation = 0.0f; ///< degrees
    V3DCOLOR color = kColorWhite;
    int iTick = 0;
};

/// One or two textured quads of a legacy effect, whose size, turn and colour pass through keys.
class V3DBillBoard : public V3DObject {
public:
    static constexpr std::size_t kMaxKeys = 16;

    /// The marks are flat too, unless the scene can lay them onto its surfaces.
    enum class Kind { Crossed, Flat, Mark, Standing, LightMark, DirectedMark };

    V3DBillBoard() : V3DObject(V3DClassID::BillBoard) {}

    /// A binary file leaves the defaults.
    bool Load(V3DDevice* pDevice, VFile* pFile);
    bool Create();
    void Release();

    void SetParentTM(const V3DMATRIX4& mat) { m_matParent = mat; }
    void SetScale(const V3DVECTOR3& vScale) { m_vScale = vScale; }
    /// Lays a mark onto the scene anew, after it has moved.
    void SplitMark();

    bool Start();
    void Stop() { m_bFinished = true; }
    /// With a single key it never finishes.
    bool TickAnimation();
    bool Render(V3DViewport* pViewport);

    bool IsFinished() const { return m_bFinished; }
    Kind GetKind() const { return m_eKind; }
    const V3DBillBoardKey& GetCurrent() const { return m_current; }
    const V3DTexGrid& GetTexGrid() const { return m_grid; }

private:
    void Read(Record& record);
    bool IsMark() const;
    V3DMarkSplitter* GetSplitter() const;
    void RewindPass();
    /// False when the last pass has ended.
    bool AdvanceKeys();
    std::span<V3DLVERTEX> BuildQuads(const V3DViewport& viewport, std::span<V3DLVERTEX> vertices) const;
    bool RenderMark();
    bool Draw(std::span<const V3DLVERTEX> vertices, std::span<const std::uint16_t> indices);

    V3DDevice* m_pDevice = nullptr; ///< null switches it off
    VString m_strTexture;
    V3DTexturePtr m_pTexture;
    V3DBlendPair m_blend;
    V3DTexGrid m_grid;
    V3DStream m_stream;
    V3DVertexSlot* m_pSlot = nullptr;
    V3DMarkSplitter::Mark m_mark;

    Kind m_eKind = Kind::Crossed;
    V3DVECTOR3 m_vPos;
    V3DVECTOR3 m_vDir = g_vAxisZ;
    V3DVECTOR3 m_vUp = g_vAxisY;
    V3DVECTOR3 m_vScale{1.0f};
    V3DMATRIX4 m_matParent = g_matIdentity;

    std::vector<V3DBillBoardKey> m_aKeys{1};
    std::int64_t m_iPasses = 1; ///< 0 is endless
    V3DBillBoardKey m_current;
    std::size_t m_nKey = 0;
    int m_iTick = 0;
    int m_iPassesDone = 0;
    bool m_bFinished = true;
};
