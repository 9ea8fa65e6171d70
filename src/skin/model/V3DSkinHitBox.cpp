#include "skin/model/V3DSkinHitBox.h"

#include "skin/skeleton/V3DBone.h"

namespace {

/// Makes an axis that all but lies along one of the world's lie along it exactly.
V3DVECTOR3 Snap(const V3DVECTOR3& vAxis)
{
    constexpr float kAlmostOne = 0.99999f;
    for (const V3DVECTOR3& vWorld : {g_vAxisX, g_vAxisY, g_vAxisZ}) {
        const float fAlong = V3DDotProduct(vAxis, vWorld);
        if (std::fabs(fAlong) > kAlmostOne)
            return fAlong > 0 ? vWorld : -vWorld;
    }
    return vAxis;
}

} // namespace

void V3DSkinHitBox::Update(const V3DBone& bone)
{
    // The bone's scale goes into the extents, so the axes must be turned without it.
    const V3DMATRIX4& matTurn = bone.GetNoScaleAbsTM();
    obb.Center = vCenter * bone.GetAbsoluteTM();
    obb.XAxis = Snap(V3DMulVec3x3(vXAxis, matTurn));
    obb.YAxis = Snap(V3DMulVec3x3(vYAxis, matTurn));
    obb.ZAxis = Snap(V3DMulVec3x3(vZAxis, matTurn));
    obb.Extents = V3DVecScale(vExtents, bone.GetAxisScaleLengths());
    obb.UpdateExtAxes();
}
