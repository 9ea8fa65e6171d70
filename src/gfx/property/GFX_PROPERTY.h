#pragma once

#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"
#include "foundation/text/VString.h"

#include <array>
#include <cstdint>
#include <cstring>

/// What a property holds, which also tells an editor how to offer it. Archives store these numbers.
enum class GfxValueType : int {
    None = 0,
    Int = 1,
    Unsigned = 2, ///< colours too
    Bool = 3,
    Float = 4,
    Vector = 5,
    Text = 6,
    TexturePath = 7,
    ModelPath = 8,
    SoundPath = 9,
    BlendPreset = 10,
    Matrix = 11,
    Quaternion = 12,
    EffectPath = 13,
    RenderLayer = 14,
    FramePath = 15,
    RenderSide = 16,
    Filter = 17,
};

/// The value of a property or a parameter of an element, a key point or a controller.
class GFX_PROPERTY {
public:
    using Payload = std::array<std::uint8_t, sizeof(V3DMATRIX4)>;

    GFX_PROPERTY() = default;
    GFX_PROPERTY(int value) { Store(GfxValueType::Int, value); }
    GFX_PROPERTY(std::uint32_t value) { Store(GfxValueType::Unsigned, value); }
    GFX_PROPERTY(bool value) { Store(GfxValueType::Bool, value); }
    GFX_PROPERTY(float value) { Store(GfxValueType::Float, value); }
    GFX_PROPERTY(const V3DVECTOR3& value) { Store(GfxValueType::Vector, value); }
    GFX_PROPERTY(const V3DQUATERNION& value) { Store(GfxValueType::Quaternion, value); }
    GFX_PROPERTY(const V3DMATRIX4& value) { Store(GfxValueType::Matrix, value); }
    GFX_PROPERTY(const VString& text) : m_type(GfxValueType::Text), m_strText(text) {}
    GFX_PROPERTY(const char* text) : GFX_PROPERTY(VString(text)) {}

    GfxValueType GetType() const { return m_type; }
    /// Keeps the value: for the kinds that are an int or a text by another name.
    void SetType(GfxValueType type) { m_type = type; }
    bool IsEmpty() const { return m_type == GfxValueType::None; }

    // The three kinds of number convert into each other; a float is truncated.
    int ToInt() const;
    std::uint32_t ToUnsigned() const;
    float ToFloat() const;
    /// Looks only at the first byte of the value.
    bool ToBool() const { return m_payload[0] != 0; }
    V3DVECTOR3 ToVector() const { return Fetch<V3DVECTOR3>(); }
    V3DQUATERNION ToQuaternion() const { return Fetch<V3DQUATERNION>(); }
    V3DMATRIX4 ToMatrix() const { return Fetch<V3DMATRIX4>(); }
    const VString& ToText() const { return m_strText; }

    /// The bytes of every value but a text, for archives.
    Payload& GetPayload() { return m_payload; }

    friend bool operator==(const GFX_PROPERTY&, const GFX_PROPERTY&) = default;

private:
    template <class Value>
    void Store(GfxValueType type, const Value& value)
    {
        m_type = type;
        std::memcpy(m_payload.data(), &value, sizeof value);
    }

    template <class Value>
    Value Fetch() const
    {
        Value value;
        std::memcpy(static_cast<void*>(&value), m_payload.data(), sizeof value);
        return value;
    }

    GfxValueType m_type = GfxValueType::None;
    VString m_strText;
    Payload m_payload{};
};

// Two ints give an int, an int and a float a float. Anything else, and an int divided by 0, is empty.
GFX_PROPERTY operator+(const GFX_PROPERTY& left, const GFX_PROPERTY& right);
GFX_PROPERTY operator-(const GFX_PROPERTY& left, const GFX_PROPERTY& right);
GFX_PROPERTY operator*(const GFX_PROPERTY& left, const GFX_PROPERTY& right);
GFX_PROPERTY operator/(const GFX_PROPERTY& left, const GFX_PROPERTY& right);
