#pragma once

#include "foundation/math/V3DMatrix.h"

#include <map>

class V3DBone;

/// Changes a bone's local matrix on top of the animation. Controllers can be chained; nobody in the chain owns another.
class V3DBoneController {
public:
    explicit V3DBoneController(V3DBone* pBone) : m_pBone(pBone) {}
    virtual ~V3DBoneController() = default;

    /// Multiplies `*pMat` by its change, and hands it on to the next controller.
    virtual bool Update(int iDeltaTime, V3DBone* pBone, V3DMATRIX4* pMat) = 0;

    V3DBone* GetBone() const { return m_pBone; }
    V3DBoneController* GetNext() const { return m_pNext; }
    void SetNext(V3DBoneController* pNext) { m_pNext = pNext; }

    /// The change that it made last.
    const V3DMATRIX4& GetControllerTM() const { return m_matController; }

    // Notes that the controller's user keeps on it. A key is its address, not its text: use one constant for both.
    void SetProperty(const char* szName, int iValue) { m_properties[szName] = iValue; }
    bool GetProperty(const char* szName, int* piValue) const
    {
        const auto found = m_properties.find(szName);
        if (!piValue || found == m_properties.end())
            return false;
        *piValue = found->second;
        return true;
    }

protected:
    V3DMATRIX4 m_matController = g_matIdentity;

private:
    V3DBone* m_pBone;
    V3DBoneController* m_pNext = nullptr;
    std::map<const char*, int> m_properties;
};
