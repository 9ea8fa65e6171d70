#pragma once

#include <cstddef>
#include <string_view>

/// A name's text; a null name is the empty text.
inline std::string_view VPhysXNameText(const char* szName)
{
    return szName ? szName : "";
}

/// The process-wide pool of names. A pooled name lives until the program ends, so records copy the pointer and
/// never free it. Any thread may call.
class VPhysXStringManager {
public:
    /// The same pointer for equal texts (case counts); null for a null or empty one.
    static const char* GetString(std::string_view text);
    static const char* GetString(const char* szText) { return GetString(VPhysXNameText(szText)); }

    /// Frees every name, as happens at exit.
    static void Release();

    static std::size_t GetNodeCount();
    static std::size_t GetByteCount();
};
