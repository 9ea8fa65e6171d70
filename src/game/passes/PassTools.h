#pragma once

#include "engine/shader/V3DProgramPtr.h"
#include "foundation/math/V3DMatrix.h"
#include "platform/gpu/States.h"
#include "platform/gpu/VertexFormat.h"
#include "terrain/PassStates.h"

#include <initializer_list>
#include <span>

class V3DDevice;
class V3DStream;

// What the render passes share.

/// From clip space to the texture coordinates of the picture that was drawn in it.
inline constexpr V3DMATRIX4 kClipToTexture = V3DMatrixFromAxes({0.5f, 0.5f, 0}, {0.5f, 0, 0}, {0, -0.5f, 0}, g_vAxisZ);

inline constexpr int kQuadVertices = 4;
inline constexpr int kQuadTriangles = 2;
inline constexpr int kQuadIndices = 6;

/// Unless `bDone`, writes the line to the client log. Gives `bDone`, so that the steps of a load chain with `&&`.
bool Require(bool bDone, const char* szFailure);

// These give whether the file loaded. A vertex shader's inputs are v0, v1 and so on.
bool LoadPassShader(V3DDevice& device, const char* szFile, V3DPixelShaderPtr& pShader);
bool LoadPassShader(V3DDevice& device, const char* szFile, std::initializer_list<gpu::ElementType> inputs,
                    V3DVertexShaderPtr& pShader);

/// Fills the index buffer with quads whose corners come row by row.
bool FillQuadIndices(V3DStream& stream);
bool DrawQuads(V3DDevice& device, int vertexCount);

/// Clamps and filters a range of texture stages. Afterwards they are empty, wrap and filter linearly.
class ScopedClampedStages {
public:
    ScopedClampedStages(V3DDevice& device, int firstStage, int lastStage);
    ScopedClampedStages(const ScopedClampedStages&) = delete;
    ScopedClampedStages& operator=(const ScopedClampedStages&) = delete;
    ~ScopedClampedStages();

private:
    V3DDevice& m_device;
    int m_iFirst;
    int m_iLast;
};

/// For drawing over the finished scene: no light, no fog, no depth written. Afterwards all are on, as is the depth
/// test, and the fixed pipeline draws with the usual blend.
class ScopedPostPass {
public:
    ScopedPostPass(V3DDevice& device, bool bDepthTest);
    ScopedPostPass(const ScopedPostPass&) = delete;
    ScopedPostPass& operator=(const ScopedPostPass&) = delete;
    ~ScopedPostPass();

private:
    V3DDevice& m_device;
};
