/*
 * Fades a bone from one scale to another and multiplies the result into the matrix that runs down
 * the controller chain. SetScale restarts the fade from the scale shown now, and Update advances
 * it before it calls the next controller.
 */
#include "skin/skeleton/V3DBoneScaleController.h"

#include "skin/skeleton/V3DBone.h"

#include <algorithm>

bool V3DBoneScaleController::SetScale(const V3DVECTOR3& vScale, int iTransTime)
{
    m_vStart = m_vCurrent;
    m_vTarget = vScale;
    m_iTransTime = iTransTime;
    m_iElapsed = 0;
    if (iTransTime <= 0)
        m_vCurrent = vScale;
    return true;
}

bool V3DBoneScaleController::Update(int iDeltaTime, V3DBone* pBone, V3DMATRIX4* pMat)
{
    if (m_iElapsed < m_iTransTime) {
        // Capped at the time left, so that the factor ends at exactly 1.
        m_iElapsed += std::min(iDeltaTime, m_iTransTime - m_iElapsed);
        m_vCurrent = V3DLerp(m_vStart, m_vTarget, static_cast<float>(m_iElapsed) / static_cast<float>(m_iTransTime));
    }

    // The matrix is applied in the parent's space, so go into the bone's, scale, and come back.
    const V3DMATRIX4& matRelative = GetBone()->GetRelativeTM();
    m_matController = V3DScaling(m_vCurrent);
    *pMat = *pMat * matRelative.GetInverse() * m_matController * matRelative;
    return !GetNext() || GetNext()->Update(iDeltaTime, pBone, pMat);
}
