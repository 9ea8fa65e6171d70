#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DAABB.h"

#include <vector>

class Record;
class V3DDevice;
class V3DEngine;
class V3DMaterial;
class V3DSkin;
class V3DSkinModel;
class V3DTexture;
class V3DViewport;
class VFile;

/// A mesh of a skin. All skins of one file share it, so whatever differs between them is passed in.
class V3DSkinMeshBase : public V3DObject {
public:
    V3DSkinMeshBase() : V3DSkinMeshBase(V3DClassID::SkinMeshBase) {}
    V3DSkinMeshBase(const V3DSkinMeshBase&) = delete;
    V3DSkinMeshBase& operator=(const V3DSkinMeshBase&) = delete;

    virtual bool Init(V3DEngine* pEngine);
    virtual void Release();
    virtual bool Load(VFile*, V3DSkin*) { return true; }
    virtual bool Save(VFile*) { return true; }

    /// The renderer has set the texture, the material and any vertex shader.
    virtual bool Render(V3DViewport*, V3DSkinModel*, V3DSkin*) { return true; }

    // Null for an index that the skin lacks.
    virtual V3DTexture* GetTexture(const V3DSkin* pSkin) const;
    virtual V3DMaterial* GetMaterial(const V3DSkin* pSkin) const;

    virtual int GetVertexNum() const { return m_nVertices; }
    virtual int GetIndexNum() const { return m_nIndices; }

    /// The bytes that it holds, those on the device included.
    virtual int GetDataSize() const { return 0; }

    /// How many morph channels are blended into it.
    virtual int GetDrawnChannelNum() const { return 0; }

    int GetTextureIndex() const { return m_iTexture; }
    int GetMaterialIndex() const { return m_iMaterial; }
    const V3DAABB& GetAABB() const { return m_aabb; }
    const std::vector<std::uint16_t>& GetIndices() const { return m_aIndices; }
    int GetRefCount() const { return m_iRefCount; }

    /// Null when nothing is drawn.
    V3DDevice* GetDevice() const;

protected:
    explicit V3DSkinMeshBase(V3DClassID kind);

    /// The log line for each part of a mesh's record that can fail.
    struct RecordTexts {
        const char* szName;
        const char* szBlock;
        const char* szVertices;
        const char* szIndices;
        const char* szCounts = szBlock;
    };

    /// Logs the line unless the step went well.
    static bool Step(bool bDone, const char* szFailure);

    bool TransferName(Record& record, const RecordTexts& texts);

    /// The texture, the material and the two counts, which the rest of a file that is read must be able to hold.
    bool TransferBlock(Record& record, const RecordTexts& texts, std::size_t vertexBytes);

    /// Fails when an index names no vertex.
    bool TransferIndices(Record& record, const RecordTexts& texts);

    /// Of the vertices and the indices together.
    int GetGeometrySize(std::size_t vertexBytes) const;

    bool IsDrawable() const { return GetDevice() && m_nVertices > 0 && m_nIndices > 0; }
    bool DrawTriangles() const { return DrawTriangles(m_nVertices, m_nIndices); }
    bool DrawTriangles(int vertexCount, int indexCount) const;

    template <class Vertex>
    void BuildAABB(const std::vector<Vertex>& vertices)
    {
        m_aabb = {};
        if (vertices.empty())
            return;
        m_aabb.Clear();
        for (const Vertex& vertex : vertices)
            m_aabb.AddVertex(vertex.pos);
        m_aabb.CompleteCenterExts();
    }

    V3DEngine* m_pEngine = nullptr;
    int m_iTexture = -1;
    int m_iMaterial = 0;
    int m_nVertices = 0;
    int m_nIndices = 0;
    std::vector<std::uint16_t> m_aIndices;

private:
    friend class V3DSkinMeshMan;

    int m_iRefCount = 1;
    V3DAABB m_aabb;
};
