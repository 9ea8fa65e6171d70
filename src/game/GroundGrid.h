#pragma once

class V3DEngine;
struct V3DMATRIX4;

/// Draws the green grid, four units wide, that stands in for a stage under a dancer with this transform.
void DrawGroundGrid(V3DEngine& engine, const V3DMATRIX4& transform);
