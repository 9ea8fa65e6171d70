#pragma once

#include "skin/skeleton/V3DJoint.h"

/// A joint that code turns about its three axes. Files know three kinds of it, which behave alike.
class V3DControllerJoint : public V3DJoint {
public:
    /// What turns the joint as time passes.
    class Controller {
    public:
        virtual ~Controller() = default;
        virtual void Advance(V3DControllerJoint& joint, int iDeltaTime) = 0;
    };

    explicit V3DControllerJoint(V3DJointType type) : V3DJoint(type) {}

    void SetController(std::unique_ptr<Controller> pController) { m_pController = std::move(pController); }

    /// In radians.
    void SetAngles(const V3DVECTOR3& vAngles) { m_vAngles = vAngles; }
    const V3DVECTOR3& GetAngles() const { return m_vAngles; }

    bool Update(int iDeltaTime) override
    {
        if (m_pController)
            m_pController->Advance(*this, iDeltaTime);
        return V3DJoint::Update(iDeltaTime);
    }

    V3DMATRIX4& GetMatrix(V3DMATRIX4& matOut) const override
    {
        return matOut = V3DRotateX(m_vAngles.x) * V3DRotateY(m_vAngles.y) * V3DRotateZ(m_vAngles.z);
    }

private:
    std::unique_ptr<Controller> m_pController;
    V3DVECTOR3 m_vAngles;
};
