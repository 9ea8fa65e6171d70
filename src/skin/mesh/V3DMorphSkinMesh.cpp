/*
 * Adds target shapes to a skin mesh by extending the steps of V3DSkinMesh: the morph record
 * follows the mesh's own, each converted sub-mesh gets its own delta streams, and the deltas are
 * bound before a part is drawn. In software, the vertices are morphed first and blended with the
 * bones afterwards.
 */
#include "skin/mesh/V3DMorphSkinMesh.h"

#include "skin/mesh/V3DSubMeshPacker.h"

bool V3DMorphSkinMesh::Init(V3DEngine* pEngine)
{
    return V3DSkinMesh::Init(pEngine)
           && Step(m_morph.Init(this), "V3DMorphSkinMesh::Init, Failed to initialize morph data!");
}

void V3DMorphSkinMesh::Release()
{
    m_morph.Release();
    m_aMorphed = {};
    V3DSkinMesh::Release();
}

bool V3DMorphSkinMesh::LoadData(VFile* pFile, V3DSkin* pSkin)
{
    return V3DSkinMesh::LoadData(pFile, pSkin)
           && Step(m_morph.Load(pFile, pSkin), "V3DMorphSkinMesh::LoadData, Failed to load morph data!");
}

bool V3DMorphSkinMesh::Save(VFile* pFile)
{
    return V3DSkinMesh::Save(pFile) && Step(m_morph.Save(pFile), "V3DMorphSkinMesh::Save, Failed to save morph data!");
}

bool V3DMorphSkinMesh::CreateSubMeshes(V3DSkin* pSkin)
{
    // Morphing is done either in a vertex shader or on the CPU, so whatever other method was
    // chosen becomes Software before the base class builds its sub-meshes.
    if (m_method != V3DSkinMethod::VertexShader)
        m_method = V3DSkinMethod::Software;
    return Step(V3DSkinMesh::CreateSubMeshes(pSkin), "V3DMorphSkinMesh::Load, Failed to create sub meshes!");
}

bool V3DMorphSkinMesh::ConvertProcessedSubMesh(const V3DPackedSubMesh& packed)
{
    return V3DSkinMesh::ConvertProcessedSubMesh(packed) && m_morph.AddSubMesh(packed.aSourceVertices);
}

bool V3DMorphSkinMesh::RenderPart(V3DSkinModel* pModel, V3DStream& stream, std::optional<std::size_t> subMesh)
{
    return m_morph.ApplyVSChannels(pModel, subMesh) && V3DSkinMesh::RenderPart(pModel, stream, subMesh);
}

bool V3DMorphSkinMesh::RenderSoftware(V3DViewport* pViewport, V3DSkinModel* pModel, const V3DBonePalette& palette)
{
    // Morph adds in place, so it works on a copy and m_aVertices keeps the unmorphed shape for the
    // next draw.
    m_aMorphed = m_aVertices;
    m_morph.Morph(pModel, std::span(m_aMorphed));
    return DrawBlended(pViewport, *pModel, palette, m_aMorphed);
}
