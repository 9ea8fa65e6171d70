#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DMatrix.h"

#include <vector>

/// A place and an orientation in the world, which carries its children along. It owns neither them nor its parent.
/// Every change goes through SetAbsoluteTM, SetRelativeTM or SetPos, so a class that overrides those sees them all.
class V3DCoordinate : public V3DObject {
public:
    V3DCoordinate() : V3DCoordinate(V3DClassID::Coordinate) {}
    V3DCoordinate(const V3DCoordinate&) = delete;
    V3DCoordinate& operator=(const V3DCoordinate&) = delete;
    ~V3DCoordinate() override;

    // In the world
    virtual void SetAbsoluteTM(const V3DMATRIX4& mat);
    virtual void SetPos(const V3DVECTOR3& vPos);
    virtual void SetDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp);
    virtual void SetPosDirAndUp(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp);
    virtual void Move(const V3DVECTOR3& vDelta);

    // In the parent's space
    virtual void SetRelativeTM(const V3DMATRIX4& mat);
    virtual void SetRelativePos(const V3DVECTOR3& vPos);
    virtual void SetRelativeDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp);
    virtual void SetRelativePosDirAndUp(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp);
    virtual void MoveRelative(const V3DVECTOR3& vDelta);

    // About the object's own axis when `bLocal`; else about the world's, which moves the object too.
    virtual void RotateX(float fRad, bool bLocal);
    virtual void RotateY(float fRad, bool bLocal);
    virtual void RotateZ(float fRad, bool bLocal);
    virtual void RotateAxis(const V3DVECTOR3& vAxis, float fRad, bool bLocal);

    const V3DMATRIX4& GetAbsoluteTM() const { return m_matAbsolute; }
    const V3DMATRIX4& GetRelativeTM() const { return m_matRelative; }
    V3DVECTOR3 GetPos() const { return m_matAbsolute.GetPosition(); }
    V3DVECTOR3 GetDir() const { return m_matAbsolute.GetRow(V3DMATRIX4::kDirectionRow); }
    V3DVECTOR3 GetUp() const { return m_matAbsolute.GetRow(V3DMATRIX4::kUpRow); }
    V3DVECTOR3 GetRight() const { return m_matAbsolute.GetRow(V3DMATRIX4::kRightRow); }

    /// The child keeps its relative matrix, and comes into line when this object next changes.
    bool AddChild(V3DCoordinate* pChild);
    void RemoveChild(V3DCoordinate* pChild);
    void RemoveAllChildren();
    V3DCoordinate* GetParent() const { return m_pParent; }

    void UpdateRelativeTM();
    void UpdateChildrenTM();
    void MoveChildren(const V3DVECTOR3& vDelta);

protected:
    explicit V3DCoordinate(V3DClassID classID) : V3DObject(classID) {}

private:
    void Rotate(const V3DMATRIX4& rotation, bool bLocal);

    V3DMATRIX4 m_matAbsolute = g_matIdentity;
    V3DMATRIX4 m_matRelative = g_matIdentity;
    V3DCoordinate* m_pParent = nullptr;
    std::vector<V3DCoordinate*> m_aChildren;
};
