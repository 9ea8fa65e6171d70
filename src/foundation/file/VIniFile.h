#pragma once

#include "foundation/text/VString.h"

#include <span>
#include <string_view>
#include <vector>

class VFile;

/// Sections of keys and values, with the comment lines between them. Names are blind to case.
/// The getters give their defaults until a file has been opened; the setters and `Save` need none.
class VIniFile {
public:
    /// The path is relative to the base directory, and may lie in a package.
    bool Open(std::string_view path);
    /// An empty file is true, but leaves the object unopened.
    bool Open(VFile* pFile);
    void Close();
    bool IsOpened() const { return m_bOpened; }

    int GetValueAsInt(std::string_view section, std::string_view key, int defaultValue) const;
    float GetValueAsFloat(std::string_view section, std::string_view key, float defaultValue) const;
    VString GetValueAsString(std::string_view section, std::string_view key, std::string_view defaultValue = "") const;
    /// Reads integers that blanks or commas separate. False when there are fewer; those found are stored.
    bool GetValueAsIntArray(std::string_view section, std::string_view key, std::span<int> values) const;

    bool WriteIntValue(std::string_view section, std::string_view key, int value);
    bool WriteFloatValue(std::string_view section, std::string_view key, float value);

    /// The path is relative to the base directory. The old file stays when saving fails.
    bool Save(std::string_view path) const;

private:
    struct Key {
        VString strName;
        VString strValue;
    };

    /// A section, or a comment line from its semicolon on.
    struct Item {
        bool bComment = false;
        VString strText;
        std::vector<Key> aKeys;

        bool IsSection(std::string_view name) const;
    };

    void ParseLine(std::string_view line);
    void ParseKey(std::string_view line);
    void SetValue(std::string_view section, std::string_view key, const VString& value);
    const VString* FindValue(std::string_view section, std::string_view key) const;

    std::vector<Item> m_aItems;
    bool m_bOpened = false;
};
