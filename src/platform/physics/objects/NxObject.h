#pragma once

#include "platform/physics/NxLedger.h"

namespace physics {

/// Anything that the SDK creates. Whoever created it, the SDK or a scene, owns it; users hold handles.
class NxObject {
public:
    explicit NxObject(NxObjectKind kind) : m_eKind(kind) { NxLedger::noteCreated(kind); }
    NxObject(const NxObject&) = delete;
    NxObject& operator=(const NxObject&) = delete;
    virtual ~NxObject() { NxLedger::noteDestroyed(m_eKind); }

    NxObjectKind getKind() const { return m_eKind; }

    void* userData = nullptr;

private:
    NxObjectKind m_eKind;
};

/// An object that is nothing more than the description that it was made from.
template <NxObjectKind kind, class Desc>
class NxDescribedObject : public NxObject {
public:
    static constexpr NxObjectKind kKind = kind;

    explicit NxDescribedObject(const Desc& desc) : NxObject(kind), m_Desc(desc) {}

    /// The description, with every later change.
    const Desc& getDesc() const { return m_Desc; }

protected:
    Desc m_Desc;
};

} // namespace physics
