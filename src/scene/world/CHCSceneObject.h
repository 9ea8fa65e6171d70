#pragma once

#include "foundation/math/V3DVector.h"

#include <cstdint>

/// Something that the scene's blocks list by id and share: the scene loads it for the first block that lists it, and
/// frees it with the last. The reference count is that of the blocks.
class CHCSceneObject {
public:
    enum class Type : int {
        WaterArea = 0,
        GrassArea = 1,
        BoxArea = 2,
        CritterGroup = 3,
        Ornament = 4,
        BezierRoute = 5,
        SpotCtrl = 6,
    };

    explicit CHCSceneObject(Type type) : m_type(type) {}
    CHCSceneObject(const CHCSceneObject&) = delete;
    CHCSceneObject& operator=(const CHCSceneObject&) = delete;
    virtual ~CHCSceneObject() = default;

    /// What a kind holds beyond its record; grids may wait until the first tick.
    virtual bool Load(bool /*bDeferGrids*/) { return true; }
    virtual void Release() {}
    virtual V3DVECTOR3 GetPos() const { return g_vOrigin; }

    Type GetType() const { return m_type; }

    /// The id under which the scene keeps it.
    std::uint32_t GetID() const { return m_dwID; }
    void SetID(std::uint32_t dwID) { m_dwID = dwID; }

    int GetRefCount() const { return m_iRefCount; }
    void AddRef() { ++m_iRefCount; }
    /// Drops a reference unless it is the last, and tells whether it was: the last goes with the object itself.
    bool DropRef()
    {
        if (m_iRefCount >= 2) {
            --m_iRefCount;
            return false;
        }
        return true;
    }

private:
    Type m_type;
    std::uint32_t m_dwID = 0;
    int m_iRefCount = 1;
};
