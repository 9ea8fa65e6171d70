#pragma once

#include "gfx/property/GFX_PROPERTY.h"

#include <type_traits>

/// Gets or sets one property by its id. One list of properties serves both ways:
///
///     void Lamp::Properties(GfxPropertyAccess& access)
///     {
///         access.Field(100, m_fReach);
///         access.Field(101, m_strModel, GfxValueType::ModelPath);
///         if (access.Scaled(102, m_fHalfWidth, 2.0f))    // shown doubled; true when it has just been set
///             Rebuild();
///         V3DGFXElement::Properties(access);
///     }
class GfxPropertyAccess {
public:
    /// Sets when `pNewValue` is given, and gets otherwise.
    explicit GfxPropertyAccess(int id, const GFX_PROPERTY* pNewValue = nullptr) : m_iId(id), m_pNewValue(pNewValue) {}

    /// An int, unsigned, bool, float, enum, vector, quaternion, matrix or `VString`. True when it has just been set.
    template <class Value>
    bool Field(int id, Value& field, GfxValueType shownAs = GfxValueType::None)
    {
        if (id != m_iId || m_bFound)
            return false;
        m_bFound = true;
        if (m_pNewValue) {
            Assign(field);
            return true;
        }
        if constexpr (std::is_enum_v<Value>)
            m_value = static_cast<int>(field);
        else
            m_value = field;
        if (shownAs != GfxValueType::None)
            m_value.SetType(shownAs);
        return false;
    }

    /// A float that is shown multiplied by a factor.
    bool Scaled(int id, float& field, float factor);
    /// Radians that are shown as degrees.
    bool Degrees(int id, float& radians);
    /// A vector that is normalised when it is set.
    bool Direction(int id, V3DVECTOR3& direction);

    int GetId() const { return m_iId; }
    bool IsFound() const { return m_bFound; }
    /// Whether one of the fields so far has been set.
    bool WasSet() const { return m_bFound && m_pNewValue; }
    /// Empty unless it was found by a get.
    const GFX_PROPERTY& GetValue() const { return m_value; }

private:
    void Assign(int& field) const { field = m_pNewValue->ToInt(); }
    void Assign(std::uint32_t& field) const { field = m_pNewValue->ToUnsigned(); }
    void Assign(bool& field) const { field = m_pNewValue->ToBool(); }
    void Assign(float& field) const { field = m_pNewValue->ToFloat(); }
    void Assign(V3DVECTOR3& field) const { field = m_pNewValue->ToVector(); }
    void Assign(V3DQUATERNION& field) const { field = m_pNewValue->ToQuaternion(); }
    void Assign(V3DMATRIX4& field) const { field = m_pNewValue->ToMatrix(); }
    void Assign(VString& field) const { field = m_pNewValue->ToText(); }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void Assign(Enum& field) const { field = static_cast<Enum>(m_pNewValue->ToInt()); }

    int m_iId;
    const GFX_PROPERTY* m_pNewValue;
    GFX_PROPERTY m_value;
    bool m_bFound = false;
};
