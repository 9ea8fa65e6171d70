/*
 * Keeps two matrices for each object, one in the world and one relative to its parent, tied by the
 * rule absolute = relative * parent's absolute. A setter writes one of them, derives the other and
 * then carries the change down to the descendants. The world setters end in SetAbsoluteTM or
 * SetPos, the relative ones in SetRelativeTM. Links between parent and child are set and cleared
 * on both sides together.
 */
#include "skin/skeleton/V3DCoordinate.h"

// Neither side owns the other, so both links are cut here, or the parent and the children would
// keep dangling pointers.
V3DCoordinate::~V3DCoordinate()
{
    if (m_pParent)
        m_pParent->RemoveChild(this);
    RemoveAllChildren();
}

void V3DCoordinate::SetAbsoluteTM(const V3DMATRIX4& mat)
{
    m_matAbsolute = mat;
    UpdateRelativeTM();
    UpdateChildrenTM();
}

void V3DCoordinate::SetPos(const V3DVECTOR3& vPos)
{
    // Taken before the matrix changes: from x = 2 to x = 5 the children move by 3 as well. Their
    // relative matrices stay as they are, since a pure move of the parent shifts them all alike.
    const V3DVECTOR3 vDelta = vPos - GetPos();
    m_matAbsolute.SetPosition(vPos);
    UpdateRelativeTM();
    MoveChildren(vDelta);
}

void V3DCoordinate::SetDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    SetAbsoluteTM(V3DTransformMatrix(vDir, vUp, GetPos()));
}

void V3DCoordinate::SetPosDirAndUp(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    SetAbsoluteTM(V3DTransformMatrix(vDir, vUp, vPos));
}

void V3DCoordinate::Move(const V3DVECTOR3& vDelta)
{
    SetPos(GetPos() + vDelta);
}

void V3DCoordinate::SetRelativeTM(const V3DMATRIX4& mat)
{
    m_matRelative = mat;
    m_matAbsolute = m_pParent ? m_matRelative * m_pParent->m_matAbsolute : m_matRelative;
    UpdateChildrenTM();
}

void V3DCoordinate::SetRelativePos(const V3DVECTOR3& vPos)
{
    V3DMATRIX4 mat = m_matRelative;
    mat.SetPosition(vPos);
    SetRelativeTM(mat);
}

void V3DCoordinate::SetRelativeDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    SetRelativeTM(V3DTransformMatrix(vDir, vUp, m_matRelative.GetPosition()));
}

void V3DCoordinate::SetRelativePosDirAndUp(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    SetRelativeTM(V3DTransformMatrix(vDir, vUp, vPos));
}

void V3DCoordinate::MoveRelative(const V3DVECTOR3& vDelta)
{
    SetRelativePos(m_matRelative.GetPosition() + vDelta);
}

void V3DCoordinate::RotateX(float fRad, bool bLocal)
{
    Rotate(V3DRotateX(fRad), bLocal);
}

void V3DCoordinate::RotateY(float fRad, bool bLocal)
{
    Rotate(V3DRotateY(fRad), bLocal);
}

void V3DCoordinate::RotateZ(float fRad, bool bLocal)
{
    Rotate(V3DRotateZ(fRad), bLocal);
}

void V3DCoordinate::RotateAxis(const V3DVECTOR3& vAxis, float fRad, bool bLocal)
{
    Rotate(V3DRotateAxis(vAxis, fRad), bLocal);
}

void V3DCoordinate::Rotate(const V3DMATRIX4& rotation, bool bLocal)
{
    // Vectors are rows, so the left factor acts first: there the object turns in place, while on
    // the right its position turns too. Half a turn about the world's Y takes it from (1, 0, 0) to
    // (-1, 0, 0).
    SetAbsoluteTM(bLocal ? rotation * m_matAbsolute : m_matAbsolute * rotation);
}

bool V3DCoordinate::AddChild(V3DCoordinate* pChild)
{
    if (!pChild)
        return false;
    // A child has one parent: left in the old parent's list too, it would be moved by both, and outlive its place
    // in the old one.
    if (pChild->m_pParent)
        pChild->m_pParent->RemoveChild(pChild);
    m_aChildren.push_back(pChild);
    pChild->m_pParent = this;
    return true;
}

void V3DCoordinate::RemoveChild(V3DCoordinate* pChild)
{
    if (std::erase(m_aChildren, pChild) > 0)
        pChild->m_pParent = nullptr;
}

void V3DCoordinate::RemoveAllChildren()
{
    // Not done through RemoveChild, which would erase from the list while this loop walks it.
    for (V3DCoordinate* pChild : m_aChildren)
        pChild->m_pParent = nullptr;
    m_aChildren.clear();
}

void V3DCoordinate::UpdateRelativeTM()
{
    m_matRelative = m_pParent ? m_matAbsolute * V3DInverseMatrix(m_pParent->m_matAbsolute) : m_matAbsolute;
}

void V3DCoordinate::UpdateChildrenTM()
{
    for (V3DCoordinate* pChild : m_aChildren) {
        // Set before the call below, because the grandchildren multiply by it.
        pChild->m_matAbsolute = pChild->m_matRelative * m_matAbsolute;
        pChild->UpdateChildrenTM();
    }
}

void V3DCoordinate::MoveChildren(const V3DVECTOR3& vDelta)
{
    for (V3DCoordinate* pChild : m_aChildren) {
        pChild->m_matAbsolute.SetPosition(pChild->GetPos() + vDelta);
        pChild->MoveChildren(vDelta);
    }
}
