#pragma once

#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"

#include <memory>

class V3DDevice;
class V3DStream;
struct V3DAABB;

/// Small drawings that are made at once, blended and unlit: a point on the screen, a rectangle or a box in the world.
class V3DGDI {
public:
    V3DGDI();
    virtual ~V3DGDI();

    /// Everything is drawn with the texture, if one is named.
    bool Init(V3DDevice* pDevice, const char* szTextureFile = nullptr);
    bool Release();

    bool DrawPoint(int x, int y, V3DCOLOR color, float fSize = 1.0f);
    bool Draw3DRect(const V3DVECTOR3& vCenter, const V3DVECTOR3& vHeightDir, const V3DVECTOR3& vFacing, float fWidth,
                    float fHeight, V3DCOLOR color, bool bTwoSided);
    bool Draw3DBox(const V3DAABB& box, V3DCOLOR color);

private:
    void BeginDrawing(V3DStream& stream);
    /// Puts the states back, and passes on whether the draw succeeded.
    bool EndDrawing(bool bDrawn);

    V3DDevice* m_pDevice = nullptr; ///< stays null when the engine runs without drawing
    std::unique_ptr<V3DStream> m_pWorldStream;
    std::unique_ptr<V3DStream> m_pScreenStream;
    V3DTexturePtr m_pTexture;
};

/// The engine's own, from its Init to its Release.
inline V3DGDI* g_pV3DGDI = nullptr;
