#pragma once

#include "engine/shader/V3DProgramPtr.h"

class V3DCameraBase;
class V3DDevice;
struct V3DMATRIX4;

enum class GfxPaletteMode {
    None, ///< the world matrix, and a draw for each element
    VertexShader,
    IndexedBlend,
};

/// Lets elements with different world matrices share a draw, in the way that gives the card the most matrices.
class GfxPalette {
public:
    void Init(V3DDevice* pDevice);
    void Release();

    GfxPaletteMode GetMode() const { return m_mode; }
    /// The matrices of one draw.
    int GetSize() const { return m_nSize; }

    /// After the stream is bound.
    void Appear(const V3DCameraBase& camera) const;
    void Disappear() const;
    void LoadMatrix(int index, const V3DMATRIX4& world) const;

private:
    V3DDevice* m_pDevice = nullptr;
    GfxPaletteMode m_mode = GfxPaletteMode::None;
    int m_nSize = 1;
    V3DVertexShaderPtr m_pShader;
};
