#include "TBFWEditorLib/assembly/FWOutterProperty.h"

#include "foundation/file/VScriptFile.h"
#include "platform/os/Numbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

struct PropertyType {
    std::string_view token;
    GfxValueType type;
    bool bRange;
};

constexpr std::array kPropertyTypes = {
    PropertyType{"FLOAT", GfxValueType::Float, true},     PropertyType{"bool", GfxValueType::Bool, false},
    PropertyType{"COLOR", GfxValueType::Unsigned, false}, PropertyType{"VECTOR", GfxValueType::Vector, false},
    PropertyType{"STRING", GfxValueType::Text, false},
};

/// The first number of the text, or 0 when it begins with none.
template <class Number>
Number TakeOr0(std::string_view& text)
{
    return os::TakeNumber<Number>(text).value_or(Number{});
}

/// A value as the property line writes it. Text that holds no number gives 0, as a scan that converts nothing does;
/// a quoted token that is empty or only white space gives nothing, as a scan that meets the end of its input does.
std::optional<GFX_PROPERTY> ParseValue(GfxValueType type, std::string_view text)
{
    if (type != GfxValueType::Text && text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos)
        return std::nullopt;
    switch (type) {
    case GfxValueType::Float: return GFX_PROPERTY(TakeOr0<float>(text));
    case GfxValueType::Bool: {
        GFX_PROPERTY value(TakeOr0<int>(text));
        value.SetType(GfxValueType::Bool);
        return value;
    }
    case GfxValueType::Unsigned: return GFX_PROPERTY(TakeOr0<std::uint32_t>(text));
    case GfxValueType::Vector: {
        // "x:y:z"; the scan stops at the first part that is missing.
        float coordinates[3] = {};
        for (int i = 0; i < 3; ++i) {
            const std::optional<float> coordinate = os::TakeNumber<float>(text);
            if (!coordinate)
                break;
            coordinates[i] = *coordinate;
            if (i < 2 && !text.starts_with(':'))
                break;
            text.remove_prefix(i < 2 ? 1 : 0);
        }
        return GFX_PROPERTY(V3DVECTOR3(coordinates[0], coordinates[1], coordinates[2]));
    }
    default: return GFX_PROPERTY(VString(text));
    }
}

} // namespace

bool FWOutterProperty::Load(VScriptFile& script, int index)
{
    if (!script.GetNextToken(true))
        return false;
    SetName(script.GetToken());

    if (!script.GetNextToken(false))
        return false;
    const std::string_view token = script.GetToken();
    const auto found = std::ranges::find(kPropertyTypes, token, &PropertyType::token);
    if (found == kPropertyTypes.end())
        return false;

    const auto takeValue = [&](GFX_PROPERTY& value) {
        if (!script.GetNextToken(false))
            return false;
        const std::optional<GFX_PROPERTY> parsed = ParseValue(found->type, script.GetToken());
        if (parsed)
            value = *parsed;
        return parsed.has_value();
    };
    if (!takeValue(m_value) || (found->bRange && (!takeValue(m_minimum) || !takeValue(m_maximum))))
        return false;
    SetID(index);
    return true;
}
