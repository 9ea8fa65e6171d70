#pragma once

#include <array>
#include <memory>

namespace tess {

/// Receives what a tessellation makes. The vertex data are those handed to AddVertex, or those that Combine gave.
class TessellationOutput {
public:
    virtual ~TessellationOutput() = default;

    /// The next corner of a triangle; every three make one.
    virtual void Vertex(void* pVertexData) = 0;

    /// A new vertex where edges cross. Its data are kept by the output and stay valid while the triangles are used.
    virtual void* Combine(const std::array<double, 3>& position) = 0;

    virtual void Error() = 0;
};

/// Cuts closed contours into independent triangles, never fans or strips. An area covered by an even number of
/// contours stays empty. Vertex positions must not move between BeginPolygon and EndPolygon.
class Tessellator {
public:
    /// Null when the library can make none.
    static std::unique_ptr<Tessellator> Create();

    virtual ~Tessellator() = default;

    /// Vertices closer than this are merged.
    virtual void SetTolerance(double tolerance) = 0;

    virtual void BeginPolygon(TessellationOutput& output) = 0;
    virtual void BeginContour() = 0;
    virtual void AddVertex(double* pPosition, void* pVertexData) = 0;
    virtual void EndContour() = 0;
    virtual void EndPolygon() = 0;
};

} // namespace tess
