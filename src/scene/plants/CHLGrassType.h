#pragma once

#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DVector.h"
#include "foundation/text/VString.h"
#include "scene/plants/CHLGrassTypeParams.h"
#include "scene/plants/GrassVertex.h"

#include <memory>
#include <span>
#include <vector>

class CHLGrassBitsMap;
class CHLGrassLand;
class V3DDevice;
class V3DFrame;
class V3DTexture;
class V3DViewport;
class VLogFile;

/// One kind of grass: a blade model of one mesh with its texture, how it is placed, and the bit maps that plant it.
class CHLGrassType {
public:
    static constexpr const char* kBadGrassFile = "grasses\\badgrass.mox";

    CHLGrassType();
    ~CHLGrassType();
    CHLGrassType(const CHLGrassType&) = delete;
    CHLGrassType& operator=(const CHLGrassType&) = delete;

    /// Falls back on kBadGrassFile when the model is missing. `pParams` may be null for the defaults.
    bool Init(V3DDevice* pDevice, CHLGrassLand* pLand, int id, int ignored, const char* szFile, VLogFile* pLog,
              const CHLGrassTypeParams* pParams);
    bool Release();

    /// Copies (width x height) / 8 bytes of bits; bit 7 of a byte is the leftmost cell.
    bool AddGrassBitsMap(const unsigned char* pBits, const V3DVECTOR3& vCentre, float cellSize, int width, int height,
                         int* pID);
    /// An id that it does not hold changes nothing.
    bool RemoveGrassBitsMap(int id);

    void Tick(const V3DVECTOR3& vCameraPos);
    bool Render(V3DViewport* pViewport);

    int GetID() const { return m_iID; }
    CHLGrassLand* GetLand() const { return m_pLand; }
    const CHLGrassTypeParams& GetParams() const { return m_Params; }
    const char* GetFile() const { return m_szFile; }
    const VString& GetTextureFile() const { return m_strTexture; }
    V3DTexture* GetTexture() const { return m_pTexture.get(); }
    std::span<const GrassVertex> GetVerts() const { return m_aVerts; }
    std::span<const std::uint16_t> GetIndices() const { return m_aIndices; }
    int GetVertCount() const { return static_cast<int>(m_aVerts.size()); }
    int GetFaceCount() const { return static_cast<int>(m_aIndices.size() / 3); }
    std::span<const std::unique_ptr<CHLGrassBitsMap>> GetBitsMaps() const { return m_BitsMaps; }
    CHLGrassBitsMap* FindBitsMap(int id) const;

private:
    bool LoadModel(const char* szFile);
    bool TakeMesh(const V3DFrame& frame);
    void SetParams(const CHLGrassTypeParams* pParams);
    void Log(const char* szFormat, const char* szName = nullptr) const;

    V3DDevice* m_pDevice = nullptr;
    VLogFile* m_pLog = nullptr;
    CHLGrassLand* m_pLand = nullptr;
    bool m_bNoModel = true;
    int m_iID = 0;
    char m_szFile[256] = {};
    CHLGrassTypeParams m_Params;
    VString m_strTexture;
    V3DTexturePtr m_pTexture;
    std::vector<std::unique_ptr<CHLGrassBitsMap>> m_BitsMaps;
    std::vector<GrassVertex> m_aVerts;
    std::vector<std::uint16_t> m_aIndices;
    int m_iNextMapID = 0;
};
