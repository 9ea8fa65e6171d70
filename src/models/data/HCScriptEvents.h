#pragma once

#include <span>

/// The occasions for which a ".hcm" file may carry a script, by their ids in the file.
enum class HCScriptEvent { StartAct, EndAct, Init, Release, ModelLoaded, ChangeEquip };

inline constexpr int kScriptEventNum = 6;

struct HCScriptEventInfo {
    const char* szMethod;
    std::span<const char* const> parameters;
    const char* szDescription; ///< UTF-8
};

const HCScriptEventInfo& GetScriptEventInfo(HCScriptEvent event);
int GetScriptEventParamCount(HCScriptEvent event);

/// Null for an index out of range.
const char* GetScriptEventParamName(HCScriptEvent event, int index);
