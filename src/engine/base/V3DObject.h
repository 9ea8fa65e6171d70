#pragma once

#include "engine/base/V3DClassID.h"
#include "foundation/text/VString.h"

/// The root of the engine's objects: a kind and a name.
class V3DObject {
public:
    V3DObject() = default;
    explicit V3DObject(V3DClassID classID) : m_eClassID(classID) {}
    virtual ~V3DObject() = default;

    V3DClassID GetClassID() const { return m_eClassID; }
    const VString& GetName() const { return m_strName; }

    /// Null gives the empty name. Objects that are found by an id of their name override this to keep the id true.
    virtual void SetName(const char* name) { m_strName = name; }

protected:
    // Only a derived class may copy, so that nothing is sliced.
    V3DObject(const V3DObject&) = default;
    V3DObject& operator=(const V3DObject&) = default;

private:
    V3DClassID m_eClassID = V3DClassID::Unknown;
    VString m_strName;
};
