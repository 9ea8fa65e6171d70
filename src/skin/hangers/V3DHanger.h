#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DMatrix.h"

class V3DBone;
class V3DSkeletonHook;
class V3DSkinModel;
class VFile;

enum class V3DHangerType : std::int32_t { GFX, SkinModel };

/// Holds something to a bone or a hook of the model that owns it.
class V3DHanger : public V3DObject {
public:
    V3DHanger(const V3DHanger&) = delete;
    V3DHanger& operator=(const V3DHanger&) = delete;

    virtual bool Load(VFile* pFile);
    virtual bool Save(VFile* pFile) const;

    // The thing that is hung.
    virtual bool LoadHangerObject() = 0;
    virtual void ReleaseHangerObject() = 0;

    /// Follows the bone or hook, after the owner's skeleton was updated. False when the skeleton has no such thing.
    virtual bool Update(int iDeltaTime);

    V3DHangerType GetHangerType() const { return m_eType; }
    V3DSkinModel* GetOwner() const { return m_pOwner; }

    void Bind(bool bOnBone, std::string_view name);
    bool IsBoundOnBone() const { return m_bOnBone; }
    const VString& GetBindName() const { return m_strBindName; }

    /// Of the bone or hook at the last update, without scale.
    const V3DMATRIX4& GetBindTM() const { return m_matBind; }

    /// Where the thing hangs, seen from the bone or hook.
    void SetOffsetTM(const V3DMATRIX4& mat) { m_matOffset = mat; }
    const V3DMATRIX4& GetOffsetTM() const { return m_matOffset; }

    void SetScaleWithBone(bool bScale) { m_bScaleWithBone = bScale; }
    bool IsScaledWithBone() const { return m_bScaleWithBone; }

    /// The accumulated scale of the bone that it hangs on, if it follows that; else 1.
    float GetBoneScale();

protected:
    V3DHanger(V3DClassID classID, V3DHangerType type, V3DSkinModel* pOwner)
        : V3DObject(classID), m_pOwner(pOwner), m_eType(type)
    {
    }

private:
    V3DBone* FindBone();
    V3DSkeletonHook* FindHook();

    V3DSkinModel* m_pOwner;
    V3DHangerType m_eType;
    VString m_strBindName;
    int m_iBindIndex = -1; ///< once the name has been found
    bool m_bOnBone = false;
    bool m_bScaleWithBone = false;
    V3DMATRIX4 m_matBind = g_matIdentity;
    V3DMATRIX4 m_matOffset = g_matIdentity;
};
