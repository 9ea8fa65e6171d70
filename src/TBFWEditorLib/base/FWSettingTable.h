#pragma once

#include "TBFWEditorLib/assembly/FWPropertyRow.h"
#include "TBFWEditorLib/base/FWAssert.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

class FWArchive;

/// How an archive keeps a setting.
enum class FWStoredAs : std::uint8_t {
    Int32,
    Float32,
    /// The low eight bits of an int, read back with their sign.
    SignedByte,
};

/// One setting that the parameter dialog edits, in the columns of a table: the member of the settings that holds it,
/// how an archive keeps it, its caption, its value in a new object, and its range. An int member is shown as an int,
/// a float member as a float.
template <class Settings>
struct FWSetting {
    std::variant<int Settings::*, float Settings::*> member;
    FWStoredAs storedAs;
    const char16_t* caption;
    double first;
    double minimum;
    double maximum;
};

namespace fw_setting {

void Serialize(FWArchive& ar, int& value, FWStoredAs storedAs);
void Serialize(FWArchive& ar, float& value, FWStoredAs storedAs);

template <class Value>
FWPropertyRow Shown(Value value, double minimum, double maximum, const char16_t* caption)
{
    return {GFX_PROPERTY(value), GFX_PROPERTY(static_cast<Value>(minimum)), GFX_PROPERTY(static_cast<Value>(maximum)),
            VWString(caption)};
}

inline void Take(const GFX_PROPERTY& shown, int& value)
{
    value = shown.ToInt();
}

inline void Take(const GFX_PROPERTY& shown, float& value)
{
    value = shown.ToFloat();
}

} // namespace fw_setting

/// The settings of one class, in the order of its record and of the parameter dialog. Its rows are the class's only
/// account of them: a new object's values, the record, and the dialog's rows all come from here.
template <class Settings>
class FWSettingTable {
public:
    using Row = FWSetting<Settings>;

    /// A class without settings.
    constexpr FWSettingTable() = default;
    constexpr explicit FWSettingTable(std::span<const Row> rows) : m_rows(rows) {}

    /// Every setting at its first value.
    Settings First() const
    {
        Settings settings{};
        ForEach(settings, [](const Row& row, int /*index*/, auto& value) {
            value = static_cast<std::remove_reference_t<decltype(value)>>(row.first);
        });
        return settings;
    }

    /// In the archive's direction.
    void Serialize(FWArchive& ar, Settings& settings) const
    {
        ForEach(settings,
                [&](const Row& row, int /*index*/, auto& value) { fw_setting::Serialize(ar, value, row.storedAs); });
    }

    /// The same, for a record that keeps the settings in another order than the rows: in the order of `record`, each
    /// as its row says.
    template <class Value>
    void Serialize(FWArchive& ar, Settings& settings, std::span<Value Settings::*const> record) const
    {
        for (Value Settings::*member : record)
            fw_setting::Serialize(ar, settings.*member, RowOf(member).storedAs);
    }

    /// Appends a row for each setting.
    void FillParams(FWPropertyRows& rows, const Settings& settings) const
    {
        ForEach(settings, [&](const Row& row, int /*index*/, auto value) {
            rows.Add(fw_setting::Shown(value, row.minimum, row.maximum, row.caption));
        });
    }

    /// Takes the settings back from the rows that FillParams gave, each converted to the setting's type. A row that
    /// is not there leaves its setting as it is.
    void TakeParams(const FWPropertyRows& rows, Settings& settings) const
    {
        ForEach(settings, [&](const Row& /*row*/, int index, auto& value) {
            if (rows.IsValidIndex(index))
                fw_setting::Take(rows[index].value, value);
        });
    }

private:
    template <class Value>
    const Row& RowOf(Value Settings::*member) const
    {
        const auto found = std::ranges::find(m_rows, decltype(Row::member)(member), &Row::member);
        FW_ASSERT(found != m_rows.end());
        return *found;
    }

    /// Calls `visit(row, index, value)` with every row and the setting that it describes.
    template <class Held, class Visit>
    void ForEach(Held& settings, const Visit& visit) const
    {
        // A class without settings has no member to point at, and the compiler warns of the code that would.
        if constexpr (!std::is_empty_v<Settings>) {
            for (int index = 0; index < std::ssize(m_rows); ++index) {
                const Row& row = m_rows[index];
                std::visit([&](auto member) { visit(row, index, settings.*member); }, row.member);
            }
        }
    }

    std::span<const Row> m_rows;
};
