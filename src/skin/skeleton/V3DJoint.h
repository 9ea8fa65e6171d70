#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DMatrix.h"

#include <memory>

class V3DBone;
class V3DSkeleton;
class VFile;

enum class V3DJointType { Anim, Controller, Controller2, Controller3 };

/// Ties a bone to what moves it. A joint's index in its skeleton is the key of its tracks in a track set.
class V3DJoint : public V3DObject {
public:
    /// `iKind` is a class id, or else a V3DJointType. Null when it is none.
    static std::unique_ptr<V3DJoint> CreateJoint(int iKind, bool bClassID);

    void SetName(const char* szName) override;
    virtual bool Init(V3DSkeleton* pSkeleton);
    virtual void Release() { m_pSkeleton = nullptr; }

    /// A joint of the same kind with what a file stores of this one.
    virtual std::unique_ptr<V3DJoint> Duplicate(V3DSkeleton* pNewSkeleton) const;

    /// Goes on along the chain.
    virtual bool Update(int iDeltaTime);
    virtual V3DMATRIX4& GetMatrix(V3DMATRIX4& matOut) const = 0;
    virtual bool Load(VFile* pFile);
    virtual bool Save(VFile* pFile) const;

    V3DJointType GetJointType() const { return m_eType; }
    std::uint32_t GetNameID() const { return m_uNameID; }
    int GetFirstBoneIndex() const { return m_iFirstBone; }
    int GetBoneIndex() const { return m_iBone; }
    int GetNextJointIndex() const { return m_iNextJoint; }
    V3DBone* GetBonePtr() const;
    V3DJoint* GetNextJoint() const;

protected:
    explicit V3DJoint(V3DJointType type);

private:
    V3DSkeleton* m_pSkeleton = nullptr;
    V3DJointType m_eType;
    std::uint32_t m_uNameID = 0;
    int m_iFirstBone = -1;
    int m_iBone = -1;
    int m_iNextJoint = -1;
};
