/*
 * Draws a rigid mesh with its target shapes added, either by vertex shader or by refilling a
 * dynamic stream on the CPU. The choice is made at load time and kept in m_bStaticStream, because
 * the two ways need different streams.
 */
#include "skin/mesh/V3DMorphRigidMesh.h"

#include "skin/mesh/V3DMeshStream.h"

#include <algorithm>

bool V3DMorphRigidMesh::Init(V3DEngine* pEngine)
{
    return V3DRigidMesh::Init(pEngine)
           && Step(m_morph.Init(this), "V3DMorphRigidMesh::Init, Failed to initialize morph data!");
}

void V3DMorphRigidMesh::Release()
{
    m_morph.Release();
    V3DRigidMesh::Release();
}

bool V3DMorphRigidMesh::Load(VFile* pFile, V3DSkin* pSkin)
{
    // Must precede the base Load, whose CreateStream picks the buffer's usage by this flag.
    m_bStaticStream = UsesVertexShader();
    return V3DRigidMesh::Load(pFile, pSkin)
           && Step(m_morph.Load(pFile, pSkin), "V3DMorphRigidMesh::Load, Failed to load morph data!");
}

bool V3DMorphRigidMesh::Save(VFile* pFile)
{
    return V3DRigidMesh::Save(pFile)
           && Step(m_morph.Save(pFile), "V3DMorphRigidMesh::Save, Failed to save morph data!");
}

bool V3DMorphRigidMesh::Render(V3DViewport* pViewport, V3DSkinModel* pModel, V3DSkin*)
{
    if (!m_pStream)
        return true;
    if (!m_bStaticStream)
        return RenderSoftware(pModel);
    return m_morph.ApplyVSChannels(pModel) && RenderVertexShader(pViewport, *pModel, m_morph.GetFirstBoneRegister());
}

bool V3DMorphRigidMesh::RenderSoftware(V3DSkinModel* pModel)
{
    const auto morph = [&](std::span<V3DVERTEX> vertices) {
        // Starts from the unmorphed vertices at every draw; otherwise the deltas would pile up
        // from one draw to the next.
        std::ranges::copy(m_aVertices, vertices.begin());
        m_morph.Morph(pModel, vertices);
    };
    return SetBoneAsWorld(*pModel) && V3DFillAndAppear(*m_pStream, morph) && DrawTriangles();
}
