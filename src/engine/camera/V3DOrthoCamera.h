/*
 * An orthographic camera that keeps only its four sides and leaves position, direction, depth
 * range and matrix upkeep to the base.
 */
#pragma once

#include "engine/camera/V3DCameraBase.h"

/// A camera without perspective, which sees a box.
class V3DOrthoCamera : public V3DCameraBase {
public:
    V3DOrthoCamera() : V3DCameraBase(V3DClassID::OrthoCamera) {}

    bool Init(V3DDevice* pDevice, float left, float right, float bottom, float top, float zFront, float zBack);
    bool SetProjectionParam(float left, float right, float bottom, float top, float zFront, float zBack);

private:
    struct Sides {
        float left = -1, right = 1, bottom = -1, top = 1;
    };

    V3DMATRIX4 MakeProjection() const override;
    void UpdateViewFrustum(V3DFrustum& frustum) const override;

    // Measured from the view axis in camera space, so unequal sides give an off-centre box.
    Sides m_sides;
};
