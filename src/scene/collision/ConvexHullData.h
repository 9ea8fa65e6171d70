#pragma once

#include "foundation/math/V3DAABB.h"
#include "scene/collision/ConvexHullFace.h"

#include <cstdint>
#include <span>
#include <vector>

class VFile;

/// One convex collision volume: its corners and its faces. Brushes are built from it. It reads and writes a binary
/// form, which composite models carry, and a text form.
class ConvexHullData {
public:
    /// The tags of the binary form's versions 0, 1 and 2; they are the first line of the text form as well.
    static constexpr std::size_t kTagSize = 41;
    static constexpr int kVersion = 2;

    /// The brushes of a hull with these flags are passed over by traces that filter.
    enum Flag : std::uint32_t { SkipBoxTraces = 4, SkipRays = 8 };

    /// Fails on a text file. Without `bKeepVertices` the corners are dropped afterwards; the box stays.
    bool Load(VFile* pFile, bool bKeepVertices);
    /// Always writes the latest version. Fails on a text file.
    bool Save(VFile* pFile) const;

    /// The text form carries no flags and no extra planes, and the box is not computed.
    bool LoadText(VFile& file);
    bool SaveText(VFile& file) const;

    /// The bytes of the body that `SaveToBuffer` writes.
    int GetBufferSize() const;
    std::vector<std::uint8_t> SaveToBuffer() const;
    /// Reads a body of the given version. Whatever was held before is replaced.
    bool LoadFromBuffer(std::span<const std::uint8_t> body, int iVersion);

    /// Moves the corners and planes; the scale of the matrix must be uniform.
    void Transform(const V3DMATRIX4& matrix);

    std::uint32_t GetFlags() const { return m_uFlags; }
    void SetFlags(std::uint32_t flags) { m_uFlags = flags; }
    int GetVersion() const { return m_iVersion; }
    const V3DAABB& GetAABB() const { return m_aabb; }

    const std::vector<V3DVECTOR3>& GetVertices() const { return m_aVertices; }
    const std::vector<ConvexHullFace>& GetFaces() const { return m_aFaces; }
    void AddVertex(const V3DVECTOR3& vertex) { m_aVertices.push_back(vertex); }
    void AddFace(ConvexHullFace face) { m_aFaces.push_back(std::move(face)); }
    void UpdateAABB();

private:
    std::uint32_t m_uFlags = 0;
    std::vector<V3DVECTOR3> m_aVertices;
    std::vector<ConvexHullFace> m_aFaces;
    int m_iVersion = 0;
    V3DAABB m_aabb;
};
