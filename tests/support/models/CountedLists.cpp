/*
 * Describes the counted lists of the ".hcm" text format and makes files whose count is far larger
 * than the list behind it. EveryCountedList gives for each list the lines that lead up to it, one
 * item, and a function that tells how many items were read. MakeHugeCountFile turns such a
 * description into a file and reports how many items it really holds.
 */
#include "support/models/CountedLists.h"

#include "models/events/CHCAttackEvent.h"
#include "models/events/CHCChildActEvent.h"
#include "models/events/CHCGfxEvent.h"
#include "models/events/CHCScriptEvent.h"

#include <algorithm>

namespace {

/// A line of script in a ".hcm" file decodes to this many bytes.
constexpr std::size_t kScriptLineBytes = 1500;

// Works only on data whose file declares the action "dance", as the result of the lookup is used
// unchecked.
template <class Kind>
const Kind& EventOfDance(const CHCModelStaticData& data)
{
    return EventOf<Kind>(*data.GetCombineAct("dance"));
}

} // namespace

std::vector<CountedList> EveryCountedList()
{
    // Each of these strings continues an earlier one with its lists left empty, so a list can be
    // reached without items in those before it. A change to an early string therefore reaches all
    // the entries built on it.
    const std::string appearance = "Version: 40\nSkinModelPath: body.smd\nAutoUpdata: 0\nOrgColor: ffffffff\n"
                                   "SrcBlend: 5\nDestBlend: 6\n";
    const std::string head = appearance + "OuterNum: 0\n";
    const std::string channels = head + "NewScale: 0\nBoneNum: 0\n\nDefSpeed: 1\n";
    const std::string actions = channels + "ChannelCount: 0\nChannelCount: 0\n";
    const std::string action = actions + "CoGfxNum: 0\nComActCount: 1\nCombineActName: dance\nLoopCount: 1\n";
    const std::string events = action + "RankCount: 0\nEventChannel: 0\nPlaySpeed: 1\nBaseActCount: 0\n";
    // The lists inside an event need exactly one event around them, so this count is fixed at 1.
    const std::string oneEvent = events + "EventCount: 1\n";
    const std::string eventBase = "StartTime: 0\nTimeSpan: -1\nOnce: 0\n";
    const std::string hook = "FxFilePath: glow.gfx\nHookName: \nHookOffset: 0, 0, 0\nHookYaw: 0\nHookPitch: 0\n";
    // Stops just before GfxParamCount, so that one entry can end it with a count of 0 and another
    // can test that very count.
    const std::string gfxUpToParams = eventBase + hook
                                      + "HookRot: 0\nBindParent: 1\nFadeOut: 1\nUseModelAlpha: 1\nGfxScale: 1\n"
                                        "GfxAlpha: 1\nGfxSpeed: 1\nGfxOuterPath: 0\nGfxRelToHCM: 0\n";
    const std::string scripts = actions + "CoGfxNum: 0\nComActCount: 0\n";
    // Version 6 lists effects and child acts separately; both are read into the events of the
    // action, so they share a reader with EventCount.
    const std::string oldAction = "Version: 6\nSkinModelPath: body.smd\nComActCount: 1\nCombineActName: dance\n"
                                  "LoopCount: 1\nBaseActCount: 0\n";
    std::string scriptLine;
    // Four characters of Base64 give three bytes, so 500 rounds make 2000 characters that decode
    // to 1500 bytes without padding.
    for (std::size_t i = 0; i < kScriptLineBytes / 3; ++i)
        scriptLine += "LS1h"; // "--a"

    // Counts only entries equal to the written value, so slots that hold something else are not
    // taken for items that were read.
    const auto count = [](auto found, auto value) {
        return static_cast<std::size_t>(std::ranges::count(found, value));
    };
    const auto eventsOfDance = [](const CHCModelStaticData& data) {
        return data.GetCombineAct("dance")->GetEvents().size();
    };
    // The text before a list ends with its key and a space, because the count is appended
    // directly. An item has no line break at its end. The number after the function is the most it
    // can report, where that is less than all: repeated items for one channel, action or script,
    // for instance, still give 1.
    return {
        {"OuterNum", appearance + "OuterNum: ", "Float: 0.5",
         [count](const CHCModelStaticData& data) { return count(data.GetOuterValues(), 0.5f); }, 8},
        {"BoneNum", head + "NewScale: 0\nBoneNum: ", "BoneIndex: 2\nBoneSclType: 1\nBoneScale: 1, 2, 3",
         [](const CHCModelStaticData& data) { return data.GetBoneScales().size(); }},
        {"BoneNum, new style", head + "NewScale: 1\nBoneNum: ", "BoneIndex: 2\nBoneScale: 1, 2, 3",
         [](const CHCModelStaticData& data) { return data.GetNewBoneScales().size(); }},
        {"ChannelCount of bones", channels + "ChannelCount: ", "Channel: 4\nBoneNum: 1\nL Arm",
         [](const CHCModelStaticData& data) { return data.GetChannelBones(4).m_aBoneNames.size(); }, 1},
        {"BoneNum of a channel", channels + "ChannelCount: 1\nChannel: 4\nBoneNum: ", "L Arm",
         [](const CHCModelStaticData& data) { return data.GetChannelBones(4).m_aBoneNames.size(); }},
        {"ChannelCount of masks", channels + "ChannelCount: 0\nChannelCount: ", "ChannelMask: 5",
         [](const CHCModelStaticData& data) {
             std::size_t masks = 0;
             // The items name no channel, so the function looks through all of them for the mask
             // 5.
             for (int channel = 0; channel < hcm::kChannelNum; ++channel)
                 masks += data.GetChannelMask(channel) == 5;
             return masks;
         },
         hcm::kChannelNum},
        {"CoGfxNum", actions + "CoGfxNum: ", "EventType: 100\n" + gfxUpToParams + "GfxParamCount: 0",
         [](const CHCModelStaticData& data) { return data.GetCoGfx().size(); }, CountedList::kAll, "ComActCount: 0\n"},
        {"ComActCount", actions + "CoGfxNum: 0\nComActCount: ",
         "CombineActName: dance\nLoopCount: 1\nRankCount: 0\nEventChannel: 0\nPlaySpeed: 1\n"
         "BaseActCount: 0\nEventCount: 0",
         [](const CHCModelStaticData& data) { return data.GetCombineActs().size(); }, 1},
        {"RankCount", action + "RankCount: ", "Channel: 3, Rank: 7",
         [](const CHCModelStaticData& data) { return std::size_t{data.GetCombineAct("dance")->GetRank(3) == 7}; }, 1},
        {"BaseActCount", action + "RankCount: 0\nEventChannel: 0\nPlaySpeed: 1\nBaseActCount: ",
         "BaseActName: bend\nActStartTime: 7\nLoopMinNum: 1\nLoopMaxNum: 1",
         [](const CHCModelStaticData& data) { return data.GetCombineAct("dance")->GetBaseActs().size(); }},
        {"EventCount", events + "EventCount: ",
         "EventType: 103\n" + eventBase
             + "ColorValue: 1, 1, 1, 1\nColorValue: 1, 0, 0, 0\nColorValue: 0, 0, 0, 0\nColorValue: 4, 4, 4, 4\n"
               "ApplyChild: 0",
         eventsOfDance},
        {"FxCount", oldAction + "FxCount: ",
         "FxType: 100\nFxStartTime: 5\n" + hook + "BindParent: 1\nGfxScale: 1\nGfxParamCount: 0", eventsOfDance},
        {"ChildActCount", oldAction + "FxCount: 0\nChildActCount: ", "ActStartTime: 100\nChildActName: swing",
         eventsOfDance},
        {"GfxParamCount", oneEvent + "EventType: 100\n" + gfxUpToParams + "GfxParamCount: ",
         "ParamEleName: a\nParamId: 1\nParamDataType: 0\nParamDataIsCmd: 0",
         [](const CHCModelStaticData& data) { return EventOfDance<CHCGfxEvent>(data).m_aParams.size(); }},
        {"Segs",
         oneEvent + "EventType: 102\n" + eventBase
             + "ChildActName: swing\nHHName: HH\nIsTrail: 1\n"
               "TrailSpan: 60\nSegs: ",
         "Pos: 1, 2, 3\nDir: 0, 0, 0, 1",
         [](const CHCModelStaticData& data) { return EventOfDance<CHCChildActEvent>(data).m_aSegments.size(); }},
        {"AtkDelayNum",
         oneEvent + "EventType: 104\n" + eventBase
             + "AtkPath: hit.atk\nDivisions: 1\n"
               "AtkUseDelay: 1\nAtkDelayNum: ",
         "AtkDelayTime: 10",
         [count](const CHCModelStaticData& data) {
             return count(EventOfDance<CHCAttackEvent>(data).m_aDelayTimes, 10);
         },
         2},
        {"ScriptLines of an event", oneEvent + "EventType: 105\n" + eventBase + "ScriptLines: ", scriptLine,
         [](const CHCModelStaticData& data) {
             // The lines are joined into one script, so its length gives their number: 3000 bytes
             // are two lines.
             return EventOfDance<CHCScriptEvent>(data).m_strScript.GetLength() / kScriptLineBytes;
         }},
        {"ScriptCount", scripts + "ScriptCount: ", "id: 1\nScriptLines: 1\n" + scriptLine,
         [](const CHCModelStaticData& data) { return std::size_t{data.HasScript(HCScriptEvent::EndAct)}; }, 1},
        {"ScriptLines of the file", scripts + "ScriptCount: 1\nid: 1\nScriptLines: ", scriptLine,
         [](const CHCModelStaticData& data) {
             return data.GetScript(HCScriptEvent::EndAct).GetLength() / kScriptLineBytes;
         }},
        {"AddiSkinCount", scripts + "ScriptCount: 0\nAddiSkinCount: ", "AddiSkinPath: hat.ski",
         [](const CHCModelStaticData& data) { return data.GetAddiSkins().size(); }},
        {"ChildCount", scripts + "ScriptCount: 0\nAddiSkinCount: 0\nChildCount: ",
         "ChildName: fan\nChildPath: fan.hcm\nHHName: HH_grip\nCCName: CC_base",
         [](const CHCModelStaticData& data) { return data.GetChildren().size(); }},
    };
}

HugeCountFile MakeHugeCountFile(const CountedList& list, std::size_t bytes, std::size_t firstLineBytes)
{
    std::string item = list.item;
    // An item of a single line has no line break, and then its whole length counts as the first
    // line.
    const std::size_t firstLine = std::min(item.find('\n'), item.size());
    // Pads the first line with spaces. The inner minimum keeps the unsigned subtraction from
    // wrapping: "Float: 0.5" has 10 bytes, so 16 adds 6 spaces and 4 adds none.
    item.insert(firstLine, std::string(firstLineBytes - std::min(firstLineBytes, firstLine), ' '));

    // The added 1 is the line break of each item. With 11 bytes per item, 110 bytes give 10 items;
    // a size below one item gives none.
    const std::size_t items = bytes / (item.size() + 1);
    // Some lists have other lines between the count and the items, as CoGfxNum has ComActCount.
    // They come on top of the requested bytes.
    std::string behind = list.linesBetween;
    for (std::size_t i = 0; i < items; ++i)
        behind += item + "\n";
    // The count is the number of bytes that follow, not of items: 10 items of 11 bytes are
    // announced as 110. It is thus too high for the list, yet not higher than the bytes left, so
    // comparing it with those alone does not rule it out. The true number is returned beside the
    // text.
    return {list.linesBefore + std::to_string(behind.size()) + "\n" + behind, items};
}
