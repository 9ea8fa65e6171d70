#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DMatrix.h"

#include <memory>

class V3DBone;
class V3DSkeleton;
class VFile;

/// A named place on a bone, or on the skeleton itself, where things are hung: a hand's grip, the top of the head.
/// Its world matrices are made when asked for, once for each update of the skeleton.
class V3DSkeletonHook : public V3DObject {
public:
    explicit V3DSkeletonHook(V3DSkeleton* pSkeleton) : V3DObject(V3DClassID::SkeletonHook), m_pSkeleton(pSkeleton) {}

    virtual bool Load(VFile* pFile);
    virtual bool Save(VFile* pFile) const;
    std::unique_ptr<V3DSkeletonHook> Duplicate(V3DSkeleton* pNewSkeleton) const;

    void Update(bool bForce);

    /// With the bone's accumulated scale.
    const V3DMATRIX4& GetAbsoluteTM();
    const V3DMATRIX4& GetNoScaleAbsTM();

    /// Moves the hook with the surface of its bone, after that was scaled.
    void RefreshScaledOffset();

    int GetBoneIndex() const { return m_iBone; }
    V3DBone* GetBonePtr() const;
    int GetHookType() const { return m_iType; }
    const V3DMATRIX4& GetHookTM() const { return m_matHook; }

private:
    V3DSkeleton* m_pSkeleton;
    int m_iBone = -1;
    int m_iType = 0;
    std::uint32_t m_uLastUpdate = 0;
    V3DMATRIX4 m_matHook = g_matIdentity;
    V3DMATRIX4 m_matScaledHook = g_matIdentity;
    V3DMATRIX4 m_matAbsolute = g_matIdentity;
    V3DMATRIX4 m_matNoScaleAbsolute = g_matIdentity;
};
