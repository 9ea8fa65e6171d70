#pragma once

#include "platform/physics/desc/NxActorDesc.h"
#include "platform/physics/objects/NxShape.h"

namespace physics {

/// A rigid body or a piece of fixed scenery. Nothing moves it but its user.
class NxActor final : public NxDescribedObject<NxObjectKind::Actor, NxActorDesc>,
                      public NxSleeper,
                      public NxForceFieldReceiver {
public:
    explicit NxActor(const NxActorDesc& desc)
        : NxDescribedObject(desc), m_aShapes(desc.shapes.begin(), desc.shapes.end())
    {
    }

    const char* getName() const { return m_Desc.name; }
    std::size_t getNbShapes() const { return m_aShapes.size(); }
    std::span<NxShape> getShapes() { return m_aShapes; }

    bool isDynamic() const { return m_Desc.body.has_value(); }

    /// A static actor has no body flags: it ignores changes and reads them all as clear.
    bool readBodyFlag(std::uint32_t flag) const { return m_Desc.body && (m_Desc.body->flags & flag) != 0; }

    void raiseBodyFlag(std::uint32_t flag)
    {
        if (m_Desc.body)
            m_Desc.body->flags |= flag;
    }

    void clearBodyFlag(std::uint32_t flag)
    {
        if (m_Desc.body)
            m_Desc.body->flags &= ~flag;
    }

    const NxMat34& getGlobalPose() const { return m_Desc.globalPose; }
    void setGlobalPose(const NxMat34& pose) { m_Desc.globalPose = pose; }

    /// Gives a kinematic actor its target. With no steps to wait for, it arrives at once.
    void moveGlobalPose(const NxMat34& pose)
    {
        m_Desc.globalPose = pose;
        ++m_nMoves;
    }

    std::size_t getMoveCount() const { return m_nMoves; }

private:
    std::vector<NxShape> m_aShapes;
    std::size_t m_nMoves = 0;
};

} // namespace physics
