#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/VScalar.h"
#include "foundation/record/Record.h"
#include "gfx/property/GfxPropertyAccess.h"
#include "gfx/property/GfxPropertyList.h"

#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

/// Which files hold a row: from which version on, and whether binary files have it always, only from that version on
/// too, or never.
struct GfxGate {
    enum class Binary { AsText, Always, Never };

    std::uint32_t version = 0;
    Binary binary = Binary::AsText;

    bool Holds(const Record& record) const
    {
        if (record.IsBinary() && binary != Binary::AsText)
            return binary == Binary::Always;
        return record.Since(version);
    }
};

constexpr GfxGate GfxSince(std::uint32_t version)
{
    return {version, GfxGate::Binary::AsText};
}
constexpr GfxGate GfxBinaryOrSince(std::uint32_t version)
{
    return {version, GfxGate::Binary::Always};
}
constexpr GfxGate GfxTextSince(std::uint32_t version)
{
    return {version, GfxGate::Binary::Never};
}

/// How a property shows the value of its row, when not as it is stored.
struct GfxShown {
    enum class Kind { AsStored, Scaled, Degrees, Direction };

    Kind kind = Kind::AsStored;
    GfxValueType type = GfxValueType::None; ///< that a get gives, when not that of the value
    float factor = 1;
};

constexpr GfxShown GfxShownAs(GfxValueType type)
{
    return {GfxShown::Kind::AsStored, type};
}
/// A float shown multiplied by `factor`.
constexpr GfxShown GfxScaled(float factor)
{
    return {GfxShown::Kind::Scaled, GfxValueType::None, factor};
}
/// Radians, or a vector of them, shown as degrees.
inline constexpr GfxShown kGfxDegrees{GfxShown::Kind::Degrees};
/// A vector that is normalised when it is set.
inline constexpr GfxShown kGfxDirection{GfxShown::Kind::Direction};

/// The editor lists this row's caption just after that of another property, rather than in the order of the file.
struct GfxListedAfter {
    int id = 0;
};

/// One stored value of an element type, or of a part of one such as an emitter: where its file keeps it, the property
/// that shows it and the caption under which the editor lists that. Or else a part of the file that is not one value,
/// which a function of `Element` transfers.
///
///     {"Radius", kRadius, "圆环半径", &Shape::fRadius},
///     {"Pitch", kPitch, "倾斜角度", &Shape::fPitch, kGfxDegrees},
///     {"Sects", kSects, "圆环分段数", &Shape::iSects, GfxTextSince(kWithSects)},
///     {&V3DGFXArc::ProfileFields},
///
/// A key with a `%` in it is the layout of the whole line. No key: the file does not hold it; no id: it is no
/// property; no caption: the editor does not list it. `Values` is the struct of the type's stored values; `More`
/// are the kinds of value beyond numbers, bools, vectors and texts that it holds.
template <class Element, class Values, class... More>
struct GfxRow {
    using Member = std::variant<std::monostate, int Values::*, std::uint32_t Values::*, bool Values::*, float Values::*,
                                V3DVECTOR3 Values::*, VString Values::*, More Values::*...>;
    using Step = void (Element::*)(Record&);

    template <class... Extras>
    constexpr GfxRow(std::string_view key, int id, const char* szCaption, Member member, Extras... extras)
        : key(key), id(id), szCaption(szCaption), member(member)
    {
        (Take(extras), ...);
    }

    template <class... Extras>
    constexpr GfxRow(Step step, Extras... extras) : step(step)
    {
        (Take(extras), ...);
    }

    /// A property that another part of the element answers, which the editor lists among these.
    static constexpr GfxRow Listed(int id, const char* szCaption) { return {{}, id, szCaption, {}}; }

    std::string_view key;
    int id = 0;
    const char* szCaption = nullptr;
    Member member;
    Step step = nullptr;
    GfxGate gate;
    GfxShown shown;
    int iListedAfter = 0;

private:
    constexpr void Take(GfxGate value) { gate = value; }
    constexpr void Take(GfxShown value) { shown = value; }
    constexpr void Take(GfxListedAfter value) { iListedAfter = value.id; }
};

/// For the row of a value that the file holds and no property shows.
inline constexpr int kGfxNoProperty = 0;
/// For the row of a property that the editor does not list.
inline constexpr const char* kGfxUnlisted = nullptr;

namespace gfx_row_detail {

template <class Value>
void Transfer(Record& record, std::string_view key, Value& value)
{
    if (key.find('%') != std::string_view::npos)
        record.Line(key, value);
    else
        record.Field(key, value);
}

/// Text has the colour packed, as a signed number; binary files its four floats.
inline void Transfer(Record& record, std::string_view key, V3DCOLORVALUE& color)
{
    if (record.IsBinary()) {
        record.Value(color.r, color.g, color.b, color.a);
        return;
    }
    auto packed = static_cast<std::int32_t>(color.ToRGBA());
    if (record.Field(key, packed) && record.IsReading())
        color = V3DCOLORVALUE(static_cast<V3DCOLOR>(packed));
}

template <class Value>
bool Access(GfxPropertyAccess& access, int id, Value& value, const GfxShown& shown)
{
    using enum GfxShown::Kind;
    if constexpr (std::is_same_v<Value, float>) {
        if (shown.kind == Scaled)
            return access.Scaled(id, value, shown.factor);
        if (shown.kind == Degrees)
            return access.Degrees(id, value);
    } else if constexpr (std::is_same_v<Value, V3DVECTOR3>) {
        if (shown.kind == Direction)
            return access.Direction(id, value);
        if (shown.kind == Degrees) {
            V3DVECTOR3 degrees = value * V3DRadToDeg(1);
            if (!access.Field(id, degrees))
                return false;
            value = degrees * V3DDegToRad(1);
            return true;
        }
    }
    return access.Field(id, value, shown.type);
}

/// A colour value is shown packed.
inline bool Access(GfxPropertyAccess& access, int id, V3DCOLORVALUE& color, const GfxShown&)
{
    V3DCOLOR packed = color.ToRGBA();
    if (!access.Field(id, packed))
        return false;
    color = V3DCOLORVALUE(packed);
    return true;
}

template <class Member, class Visit>
void IfValue(const Member& member, Visit visit)
{
    std::visit(
        [&](auto pointer) {
            if constexpr (!std::is_same_v<decltype(pointer), std::monostate>)
                visit(pointer);
        },
        member);
}

} // namespace gfx_row_detail

/// Transfers the parts of the file that the rows name, in their order.
template <class Element, class Values, class... More>
void GfxRowFields(Record& record, std::span<const GfxRow<Element, Values, More...>> rows, Element& element,
                  Values& values)
{
    for (const GfxRow<Element, Values, More...>& row : rows) {
        if (!row.gate.Holds(record))
            continue;
        if (row.step)
            (element.*row.step)(record);
        else if (!row.key.empty())
            gfx_row_detail::IfValue(row.member,
                                    [&](auto member) { gfx_row_detail::Transfer(record, row.key, values.*member); });
    }
}

/// Gets or sets the value whose row has the access's id. True when it has just been set.
template <class Element, class Values, class... More>
bool GfxRowProperties(GfxPropertyAccess& access, std::span<const GfxRow<Element, Values, More...>> rows, Values& values)
{
    if (access.IsFound())
        return false;
    bool bSet = false;
    for (const GfxRow<Element, Values, More...>& row : rows) {
        if (row.id != kGfxNoProperty && row.id == access.GetId())
            gfx_row_detail::IfValue(row.member, [&](auto member) {
                bSet = gfx_row_detail::Access(access, row.id, values.*member, row.shown);
            });
    }
    return bSet;
}

/// Adds the rows that the editor lists.
template <class Element, class Values, class... More>
void GfxListRows(GfxPropertyList& list, std::span<const GfxRow<Element, Values, More...>> rows)
{
    for (const GfxRow<Element, Values, More...>& row : rows) {
        if (row.szCaption)
            list.push_back({row.szCaption, row.id, row.iListedAfter});
    }
}
