/*
 * Turns a description of a composite model into the bytes of its text or binary file. The builder
 * methods fill the description first; EncodeHcm then writes the signature and hands one
 * RecordWriter down through WriteFile, which sets the order of the sections. The writer's form is
 * the shared switch: the IsText() checks leave whole sections out of the binary file, so a change
 * in order or in a check changes the format.
 */
#include "formats/models/HcmWriter.h"

#include "foundation/file/VMemFile.h"
#include "models/data/HCScriptText.h"

namespace {

void WriteAction(RecordWriter& record, const HcmAction& action)
{
    record.Field("CombineActName", action.name);
    record.Field("LoopCount", action.loopCount);
    if (record.IsText()) {
        record.Count("RankCount", action.ranks.size());
        // The map yields the channels in ascending order, whatever the order in which they were
        // added.
        for (const auto& [channel, rank] : action.ranks)
            record.Line("Channel: %d, Rank: %d", channel, rank);
        record.Field("EventChannel", action.eventChannel);
        record.Field("PlaySpeed", action.playSpeed);
        record.Count("BaseActCount", action.baseActs.size());
        for (const CHCBaseAct& baseAct : action.baseActs)
            record.Write(baseAct);
    }
    // Events go out in list order and nothing here sorts them, so they must have been added by
    // start time. The pointers must not be null.
    record.Count("EventCount", action.events.size());
    for (const auto& pEvent : action.events)
        pEvent->Write(record);
}

template <class Item>
void WriteList(RecordWriter& record, std::string_view countKey, const std::vector<Item>& items)
{
    record.Count(countKey, items.size());
    for (const Item& item : items)
        record.Write(item);
}

// Unlike WriteList, which leaves the layout of an item to its record type, this gives each value a
// field under the same key: two outer values become a count of 2 and two "Float" fields.
template <class Value>
void WriteValues(Record& record, std::string_view countKey, std::string_view key, const std::vector<Value>& values)
{
    record.Count(countKey, values.size());
    for (const Value& value : values)
        record.Field(key, value);
}

void WriteAppearance(RecordWriter& record, const HcmDesc& desc)
{
    record.Line("OrgColor: %x", desc.orgColor);
    record.Field("SrcBlend", desc.srcBlend);
    record.Field("DestBlend", desc.destBlend);
    WriteValues(record, "OuterNum", "Float", desc.outerValues);

    // The binary form has no flag to announce the new scales, so it takes boneScales even when
    // newBoneScales is filled. In text the flag comes before the list, because the same "BoneNum"
    // key introduces either kind of item.
    const bool bNewScale = record.IsText() && !desc.newBoneScales.empty();
    if (record.IsText())
        record.Field("NewScale", bNewScale);
    if (bNewScale)
        WriteList(record, "BoneNum", desc.newBoneScales);
    else
        WriteList(record, "BoneNum", desc.boneScales);
    // Has no key, so its place after the bone scales is all that identifies it. An empty name is
    // still written to hold that place.
    if (record.IsText())
        record.WholeLine(desc.footBone);
}

void WriteChannels(RecordWriter& record, const HcmDesc& desc)
{
    record.Field("DefSpeed", desc.defSpeed);
    record.Count("ChannelCount", desc.channelBones.size());
    for (const auto& [channel, bones] : desc.channelBones) {
        record.Field("Channel", channel);
        record.Write(bones);
    }
    // Uses the same count key as the channel bones above; only the order tells the two lists
    // apart.
    WriteValues(record, "ChannelCount", "ChannelMask", desc.channelMasks);
}

// Scripts come out in the order of their event values, since the map is sorted by them.
void WriteScripts(Record& record, const HcmDesc& desc)
{
    record.Count("ScriptCount", desc.scripts.size());
    for (const auto& [event, text] : desc.scripts) {
        record.Field("id", event);
        WriteScriptLines(record, text);
    }
}

void WriteFile(RecordWriter& record, const HcmDesc& desc)
{
    record.VersionField();
    record.Field("SkinModelPath", desc.skinModelPath);
    if (record.IsText())
        record.Field("AutoUpdata", desc.autoUpdate);
    WriteAppearance(record, desc);
    if (record.IsText())
        WriteChannels(record, desc);

    // Both counts come before either list: 2 effects and 3 actions give 2, 3, two effect records
    // and then three actions.
    record.Count("CoGfxNum", desc.coGfx.size());
    record.Count("ComActCount", desc.actions.size());
    for (const CHCGfxEvent& gfx : desc.coGfx)
        gfx.Write(record);
    for (const HcmAction& action : desc.actions)
        WriteAction(record, action);

    if (record.IsText()) {
        WriteScripts(record, desc);
        WriteValues(record, "AddiSkinCount", "AddiSkinPath", desc.addiSkins);
    }
    // Present in both forms, and the last section of the binary one.
    WriteList(record, "ChildCount", desc.children);
    if (record.IsText())
        record.Field("PhysFileName", desc.physFileName);
}

} // namespace

HcmAction& HcmAction::AddBaseAct(std::string_view skinAction, std::uint32_t startTime, int plays)
{
    // Equal minimum and maximum loop numbers fix the number of plays.
    baseActs.push_back(
        {.m_strName = VString(skinAction), .m_dwStartTime = startTime, .m_iLoopMinNum = plays, .m_iLoopMaxNum = plays});
    return *this;
}

CHCGfxEvent& HcmAction::AddGfx(std::string_view path, std::string_view hook, std::uint32_t startTime)
{
    // The list holds the event by shared pointer, so this reference outlives later additions to
    // the list, unlike the one from AddAction.
    auto& event = AddEvent<CHCGfxEvent>(startTime);
    event.m_strFilePath = path;
    event.m_strHookName = hook;
    return event;
}

HcmAction& HcmDesc::AddAction(std::string_view name, int loopCount)
{
    actions.push_back({.name = VString(name), .loopCount = loopCount});
    return actions.back();
}

std::vector<std::uint8_t> EncodeHcm(const HcmDesc& desc, Record::Form form)
{
    VMemFile file;
    RecordWriter record(file, form, hcm::kVersion);
    // The signature names the form and has to precede WriteFile, which starts with the version.
    record.Signature(record.IsText() ? "MOXT" : "MOXB");
    WriteFile(record, desc);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}
