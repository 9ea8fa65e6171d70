/*
 * Chooses how elements hand their world matrices to the card, and loads them. Init settles on a
 * vertex shader, indexed vertex blending or the plain world matrix, and the other methods follow
 * that mode. Appear comes first, then LoadMatrix for indices below GetSize, then the draw, and
 * Disappear at the end.
 */
#include "gfx/render/GfxPalette.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DShaderMan.h"

namespace {

/// A card with no more than the classic four blend matrices has no palette.
constexpr int kClassicBlendMatrices = 4;

// The registers of the shader.
constexpr int kNumbersRegister = 0;
constexpr int kViewRegister = 1;
constexpr int kProjectionRegister = 5;
constexpr int kPaletteRegister = 10;
// Three registers hold an affine matrix once it is transposed, as its last column is 0, 0, 0, 1. A
// colour channel of 5 arrives as 5/255, and times 765.01 that is just over 15, the offset of entry
// 5.
constexpr int kRegistersPerEntry = 3;

/// The index arrives as a colour channel; the last number turns that into its first register.
constexpr float kShaderNumbers[] = {1.0f, 0.0f, 0.0f, 765.01f};

constexpr gpu::VertexElement kDeclaration[] = {{0, 0, gpu::ElementType::Float3},
                                               {0, 1, gpu::ElementType::Color},
                                               {0, 2, gpu::ElementType::Color},
                                               {0, 3, gpu::ElementType::Color},
                                               {0, 4, gpu::ElementType::Float2}};

void SetMatrixConstants(V3DDevice& device, int firstRegister, const V3DMATRIX4& matrix, int count = V3DMATRIX4::kSize)
{
    device.SetVertexShaderConstants(firstRegister, V3DTransposeMatrix(matrix).Data(), count);
}

void SetIndexedBlend(V3DDevice& device, bool bOn)
{
    // With zero weights each vertex follows one matrix, picked by its index, and nothing is
    // blended.
    device.SetVertexBlendFlag(bOn ? gpu::VertexBlend::Weights0 : gpu::VertexBlend::Disable);
    device.SetIndexedVertexBlendEnable(bOn);
}

} // namespace

void GfxPalette::Init(V3DDevice* pDevice)
{
    // Resets the mode to None with a size of 1, which stays if neither way below can be used.
    Release();
    m_pDevice = pDevice;
    const gpu::Caps& caps = pDevice->GetCaps();
    if (caps.maxVertexBlendMatrixIndex > kClassicBlendMatrices) {
        m_mode = GfxPaletteMode::IndexedBlend;
        m_nSize = caps.maxVertexBlendMatrixIndex;
    }

    // With 96 constants there is room for (96 - 10) / 3 = 28 matrices. The shader wins a tie, and
    // a failed load keeps the mode chosen above.
    const int shaderSize = (caps.maxVertexShaderConstants - kPaletteRegister) / kRegistersPerEntry;
    if (shaderSize < m_nSize || !pDevice->TestVertexShaderVersion(1, 1))
        return;
    V3DShaderMan& shaders = *pDevice->GetV3DEngine()->GetShaderMan();
    m_pShader = shaders.Hold(shaders.LoadVertexShader("Shaders\\vs\\gfx_pallete_vs.txt", false, kDeclaration));
    if (m_pShader) {
        m_mode = GfxPaletteMode::VertexShader;
        m_nSize = shaderSize;
    }
}

void GfxPalette::Release()
{
    m_pShader.reset();
    m_mode = GfxPaletteMode::None;
    m_nSize = 1;
}

void GfxPalette::Appear(const V3DCameraBase& camera) const
{
    if (m_mode == GfxPaletteMode::IndexedBlend) {
        SetIndexedBlend(*m_pDevice, true);
    } else if (m_mode == GfxPaletteMode::VertexShader) {
        // Binding the shared stream clears the vertex shader, so this has to come after it.
        m_pShader->Appear();
        m_pDevice->SetVertexShaderConstants(kNumbersRegister, kShaderNumbers, 1);
        SetMatrixConstants(*m_pDevice, kViewRegister, camera.GetViewTM());
        SetMatrixConstants(*m_pDevice, kProjectionRegister, camera.GetProjectionTM() * camera.GetPostProjectionTM());
    }
}

void GfxPalette::Disappear() const
{
    if (m_mode == GfxPaletteMode::IndexedBlend)
        SetIndexedBlend(*m_pDevice, false);
    else if (m_mode == GfxPaletteMode::VertexShader)
        m_pShader->Disappear();
}

void GfxPalette::LoadMatrix(int index, const V3DMATRIX4& world) const
{
    switch (m_mode) {
    case GfxPaletteMode::None: m_pDevice->SetWorldMatrix(world); break;
    case GfxPaletteMode::IndexedBlend: m_pDevice->SetIndexedVertexBlendMatrix(index, world); break;
    case GfxPaletteMode::VertexShader:
        SetMatrixConstants(*m_pDevice, kPaletteRegister + kRegistersPerEntry * index, world, kRegistersPerEntry);
        break;
    }
}
