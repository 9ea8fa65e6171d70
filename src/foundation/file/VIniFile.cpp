/*
 * Parses a text into an ordered list of sections and comment lines, answers lookups from that list
 * and writes it out again. Only comments, sections and keys with a value are kept, so blank lines
 * and lines that do not parse are gone after a load and a save. Values stay text and are converted
 * at each lookup. `m_bOpened` gates the lookups and a second `Open`, but neither the setters nor
 * `Save`.
 */
#include "foundation/file/VIniFile.h"

#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/file/VSafeFile.h"
#include "foundation/file/WholeText.h"
#include "platform/os/Numbers.h"

#include <algorithm>

namespace {

// Any mix of the two goes: " , ,5" becomes "5", and ",," becomes empty.
std::string_view SkipBlanksAndCommas(std::string_view text)
{
    text = os::TrimLeft(text);
    while (text.starts_with(','))
        text = os::TrimLeft(text.substr(1));
    return text;
}

auto FindKey(auto& keys, std::string_view name)
{
    return std::ranges::find_if(keys, [name](const auto& key) { return os::EqualsNoCase(key.strName, name); });
}

} // namespace

bool VIniFile::Item::IsSection(std::string_view name) const
{
    return !bComment && os::EqualsNoCase(strText, name);
}

bool VIniFile::Open(std::string_view path)
{
    VFileImage file;
    if (!file.Open(VFGetFullPath(path), VFOPEN_READ | VFOPEN_BINARY)) {
        VFLog("VIniFile::Open Can't open file [%s].", VString(path).c_str());
        return false;
    }
    return Open(&file);
}

bool VIniFile::Open(VFile* pFile)
{
    if (m_bOpened) {
        VFLog("VIniFile::Open, ini file couldn't be opened twice");
        return false;
    }
    // A file that cannot be read whole (a tagged one falls short by its tag) is a failure, not an empty file.
    const std::optional<std::string> text = ReadWholeText(*pFile, "VIniFile::Open");
    if (!text)
        return false;
    // This returns before the list is cleared, so items that the setters made earlier survive an
    // empty file. A text with content replaces them.
    if (text->empty()) {
        VFLog("VIniFile::Open, Empty ini file");
        return true;
    }
    m_aItems.clear();
    for (const std::string_view line : os::Split(*text, "\n"))
        ParseLine(os::Trim(line));
    m_bOpened = true;
    return true;
}

void VIniFile::Close()
{
    m_aItems.clear();
    m_bOpened = false;
}

void VIniFile::ParseLine(std::string_view line)
{
    if (line.starts_with(';')) {
        m_aItems.push_back({true, line, {}});
    } else if (!line.starts_with('[')) {
        // Blank lines come here too, and are dropped for want of an equals sign.
        ParseKey(line);
    } else if (const std::size_t end = os::FindFirstOf(line, "]"); end != std::string_view::npos) {
        // In "[Video] x" the bracket is at 6, so five characters from 1 on give "Video"; what
        // follows the bracket is ignored. Without a closing bracket no section starts, and the
        // keys below go to the section before.
        m_aItems.push_back({false, os::TrimRight(line.substr(1, end - 1)), {}});
    }
}

void VIniFile::ParseKey(std::string_view line)
{
    const std::size_t equals = line.find('=');
    // Searched from the back, past comments, so a comment between two keys does not end their
    // section. The comment is an item of its own behind the section, and `Save` therefore writes
    // it after all of that section's keys.
    const auto section =
        std::find_if(m_aItems.rbegin(), m_aItems.rend(), [](const Item& item) { return !item.bComment; });
    if (equals == std::string_view::npos || section == m_aItems.rend())
        return;
    // Only the first equals sign splits: "a=b=c" is the key "a" with the value "b=c". A key
    // without a value is not stored, so its getters give the default.
    const std::string_view value = SkipBlanksAndCommas(line.substr(equals + 1));
    if (!value.empty())
        section->aKeys.push_back({os::TrimRight(line.substr(0, equals)), value});
}

// The pointer leads into `m_aItems` and holds only until the list changes. When a section name
// occurs twice, the search goes on into the later one, and the first match wins.
const VString* VIniFile::FindValue(std::string_view section, std::string_view key) const
{
    if (!m_bOpened)
        return nullptr;
    for (const Item& item : m_aItems) {
        if (!item.IsSection(section))
            continue;
        if (const auto found = FindKey(item.aKeys, key); found != item.aKeys.end())
            return &found->strValue;
    }
    return nullptr;
}

int VIniFile::GetValueAsInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const VString* pValue = FindValue(section, key);
    return pValue ? os::ToInt(*pValue) : defaultValue;
}

float VIniFile::GetValueAsFloat(std::string_view section, std::string_view key, float defaultValue) const
{
    const VString* pValue = FindValue(section, key);
    return pValue ? os::ToFloat(*pValue) : defaultValue;
}

VString VIniFile::GetValueAsString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const VString* pValue = FindValue(section, key);
    return pValue ? *pValue : VString(defaultValue);
}

bool VIniFile::GetValueAsIntArray(std::string_view section, std::string_view key, std::span<int> values) const
{
    const VString* pValue = FindValue(section, key);
    if (!pValue)
        return false;
    std::string_view rest = *pValue;
    for (int& value : values) {
        rest = SkipBlanksAndCommas(rest);
        if (rest.empty())
            return false;
        value = os::ToInt(rest);
        // "10, 20,30" gives 10 and leaves ", 20,30", whose comma and blank the next round skips.
        // After the last number `find_first_of` gives npos, which `min` cuts to what is left.
        rest.remove_prefix(std::min(rest.find_first_of(" \t,"), rest.size()));
    }
    return true;
}

bool VIniFile::WriteIntValue(std::string_view section, std::string_view key, int value)
{
    SetValue(section, key, VString::Formatted("%d", value));
    return true;
}

bool VIniFile::WriteFloatValue(std::string_view section, std::string_view key, float value)
{
    // "%f" keeps six decimals, so 0.0000001 is stored as "0.000000".
    SetValue(section, key, VString::Formatted("%f", static_cast<double>(value)));
    return true;
}

void VIniFile::SetValue(std::string_view section, std::string_view key, const VString& value)
{
    // Only the first section of that name is changed. If the key stands in a later one of the same
    // name, the new key hides it, because `FindValue` meets the first section earlier.
    auto item = std::ranges::find_if(m_aItems, [section](const Item& other) { return other.IsSection(section); });
    if (item == m_aItems.end())
        item = m_aItems.insert(item, {false, section, {}});
    if (const auto found = FindKey(item->aKeys, key); found != item->aKeys.end())
        found->strValue = value;
    else
        item->aKeys.push_back({key, value});
}

bool VIniFile::Save(std::string_view path) const
{
    VSafeFile file;
    // Written without a tag, because `Open` would refuse a tagged file as one that cannot be read
    // whole.
    if (!file.Open(VFGetFullPath(path), VFOPEN_CREATE | VFOPEN_TEXT | VFOPEN_NOTAG)) {
        VFLog("VIniFile::Save, Failed to create flie %s", VString(path).c_str());
        return false;
    }
    for (const Item& item : m_aItems) {
        if (item.bComment) {
            file.WriteLine(item.strText);
            continue;
        }
        file.WriteLine("[" + item.strText + "]");
        for (const Key& key : item.aKeys)
            file.WriteLine(key.strName + " = " + key.strValue);
        file.WriteLine("");
    }
    return file.Commit();
}
