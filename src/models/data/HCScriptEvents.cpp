/*
 * A constant table describes each script event by its method, parameters and description, and the
 * functions look it up by the event's value.
 */
#include "models/data/HCScriptEvents.h"

namespace {

constexpr const char* kStartActParameters[] = {"model", "act_channel", "act_name"};
constexpr const char* kModelLoadedParameters[] = {"model"};
constexpr const char* kChangeEquipParameters[] = {"model", "equip_id", "path_id", "equip_flag", "fashion_mode"};

// The rows must keep the order of HCScriptEvent, whose value is the index: Init is 2 and finds the
// third row.
constexpr HCScriptEventInfo kScriptEvents[kScriptEventNum] = {
    {"StartAct", kStartActParameters, "每次播放动作时生效"},
    {"EndAct", {}, "每次停止动作时生效"},
    {"Init", {}, "每次加载时生效"},
    {"Release", {}, "每次释放时生效"},
    {"ModelLoaded", kModelLoadedParameters, "每个模型加载后生效"},
    {"ChangeEquip", kChangeEquipParameters, "每次换装备时生效"},
};

} // namespace

const HCScriptEventInfo& GetScriptEventInfo(HCScriptEvent event)
{
    return kScriptEvents[static_cast<int>(event)];
}

int GetScriptEventParamCount(HCScriptEvent event)
{
    return static_cast<int>(GetScriptEventInfo(event).parameters.size());
}

const char* GetScriptEventParamName(HCScriptEvent event, int index)
{
    const auto parameters = GetScriptEventInfo(event).parameters;
    // The cast turns a negative index into a huge one, so one comparison rejects both ends.
    return static_cast<std::size_t>(index) < parameters.size() ? parameters[index] : nullptr;
}
