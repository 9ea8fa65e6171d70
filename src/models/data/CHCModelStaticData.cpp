/*
 * Loads the data that models of one file share: settings, combined actions, effects and scripts.
 * Load reads the whole record first and only then compiles the scripts, calls the Init script and
 * loads the physics data. Sections are gated by the file's version and by whether it is text or
 * binary, and what is not read keeps the default that Content sets. Scripts that were refused for
 * their load's limits are tried again when FireModelLoaded is called.
 */
#include "models/data/CHCModelStaticData.h"

#include "foundation/file/VFilePath.h"
#include "gfx/core/GfxHost.h"
#include "models/data/HCFixedList.h"
#include "models/data/HCModelFile.h"
#include "models/data/HCScriptText.h"
#include "models/events/CHCGfxEvent.h"
#include "models/physics/V3DModelPhysSyncData.h"
#include "skin/skeleton/V3DAnimJoint.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <cinttypes>

namespace {

constexpr int kRefusedVersion = -1;

} // namespace

CHCModelStaticData::Content::Content()
{
    // These defaults stand for a file without the sections: outer values of 1, and channel masks
    // that let every kind of event fire. Zeroed masks would silence all events.
    aOuterValues.fill(1.0f);
    aChannelMasks.fill(CHCEvent::kAllKinds);
}

CHCModelStaticData::CHCModelStaticData() : m_combineActs(hcm::kTableSize), m_coGfx(hcm::kTableSize) {}

CHCModelStaticData::~CHCModelStaticData()
{
    Release();
}

bool CHCModelStaticData::Load(const char* szPath)
{
    HCModelFile file;
    if (!szPath || !*szPath || !file.Open(szPath, VFOPEN_READ | VFOPEN_TEXT))
        return false;

    // The old content is given up only once the new file is open, so a path that cannot be opened
    // leaves the object as it was. A file that opens but is refused leaves it empty.
    Release();
    m_strPath = szPath;
    RecordReader record(file);
    if (!Read(record)) {
        Release();
        return false;
    }

    CompileScripts();
    CallScript(HCScriptEvent::Init);
    LoadPhysSyncData();
    return true;
}

void CHCModelStaticData::Release()
{
    m_content = {};
    m_coGfx.clear();
    m_combineActs.clear();
    m_bChannelsResolved = false;

    // The Release script must run before the scripts and the method table go, as CallScript needs
    // both. The content and the actions are already cleared when it runs.
    CallScript(HCScriptEvent::Release);
    m_aScripts = {};
    m_methodTable.Release();
    m_scriptStops.Clear();
    m_pPhysSyncData.reset();
}

CHCCombineAct* CHCModelStaticData::GetCombineAct(std::string_view name) const
{
    const auto* pEntry = m_combineActs.get(name);
    return pEntry ? pEntry->get() : nullptr;
}

void CHCModelStaticData::ResolveChannelBones(const V3DSkeleton& skeleton)
{
    // The first skeleton settles the joints, and later calls do nothing until Release clears the
    // flag. Without this the joints would be appended again for each model.
    if (std::exchange(m_bChannelsResolved, true))
        return;

    for (HCChannelBones& channel : m_content.aChannelBones) {
        for (const VString& name : channel.m_aBoneNames) {
            const V3DBone* pBone = skeleton.GetBone(name);
            const V3DAnimJoint* pJoint = pBone ? pBone->GetAnimJoint() : nullptr;
            int iJoint = -1;
            // Names without a bone or a joint are passed over, so m_aJoints can be shorter than
            // m_aBoneNames and the two must not be indexed together.
            if (pJoint && skeleton.GetJoint(pJoint->GetName(), &iJoint))
                channel.m_aJoints.push_back(iJoint);
        }
    }
}

// The file

// A text file that ends early, or lacks its version line, loads with the defaults of what it lacks. A binary file cut
// short has no lines to fall back on, and is refused.
bool CHCModelStaticData::Read(Record& record)
{
    if (!ReadVersion(record))
        return false;

    // The order of these reads is the order in the file. A binary file holds only the path, the
    // appearance, the actions and, from kChildren on, the children; whatever is read behind
    // TextSince keeps its default there.
    record.Field("SkinModelPath", m_content.strSkinModelPath);
    if (TextSince(record, hcm::since::kAutoUpdate))
        record.Field("AutoUpdata", m_content.bAutoUpdate);
    if (BinaryOrSince(record, hcm::since::kAppearance))
        ReadAppearance(record);
    if (TextSince(record, hcm::since::kDefSpeed))
        record.Field("DefSpeed", m_content.fDefSpeed);
    if (TextSince(record, hcm::since::kChannelBones))
        ReadChannelBones(record);
    if (TextSince(record, hcm::since::kChannelMasks))
        FixedListFields(record, "ChannelCount", "ChannelMask", m_content.aChannelMasks);

    ReadActions(record);

    if (TextSince(record, hcm::since::kScripts))
        ReadScripts(record);
    if (TextSince(record, hcm::since::kAddiSkins))
        ReadAddiSkins(record);
    if (m_iVersion >= hcm::since::kChildren)
        ListOrNone(record, "ChildCount", m_content.aChildren);
    if (TextSince(record, hcm::since::kPhysFile))
        record.Field("PhysFileName", m_content.strPhysFileName);
    return record.Ok();
}

bool CHCModelStaticData::ReadVersion(Record& record)
{
    // A text file without a version line stays at 0 and so reads as the oldest kind.
    m_iVersion = 0;
    record.Field("Version", m_iVersion);
    if (record.IsText() && m_iVersion > hcm::kVersion) {
        m_iVersion = kRefusedVersion;
        return record.Fail("version too new");
    }
    // The records inside get the number as unsigned: a version of -1 reaches them as 4294967295.
    record.SetVersion(static_cast<std::uint32_t>(m_iVersion));
    return record.Ok();
}

// The file's own gates take its version as signed, unlike those of the records in it.

bool CHCModelStaticData::TextSince(const Record& record, int iVersion) const
{
    return record.IsText() && m_iVersion >= iVersion;
}

bool CHCModelStaticData::BinaryOrSince(const Record& record, int iVersion) const
{
    return record.IsBinary() || m_iVersion >= iVersion;
}

void CHCModelStaticData::ReadAppearance(Record& record)
{
    record.Line("OrgColor: %x", m_content.clOrgColor);
    if (BinaryOrSince(record, hcm::since::kBlend)) {
        record.Field("SrcBlend", m_content.eSrcBlend);
        record.Field("DestBlend", m_content.eDestBlend);
    }
    FixedListFields(record, "OuterNum", "Float", m_content.aOuterValues);

    // Both kinds of scale list stand under the same BoneNum label, so this flag alone tells which
    // one follows. Only one of the two lists is filled, and in a binary file it is aBoneScales.
    bool bNewScale = false;
    if (TextSince(record, hcm::since::kNewScale))
        record.Field("NewScale", bNewScale);
    if (bNewScale)
        ListOrNone(record, "BoneNum", m_content.aNewBoneScales);
    else
        ListOrNone(record, "BoneNum", m_content.aBoneScales);

    if (TextSince(record, hcm::since::kFootBone))
        record.WholeLine(m_content.strFootBone);
}

void CHCModelStaticData::ReadChannelBones(Record& record)
{
    for ([[maybe_unused]] const std::size_t i : HCItems(record, "ChannelCount")) {
        int iChannel = -1;
        HCChannelBones bones;
        record.Field("Channel", iChannel);
        bones.Fields(record);
        // The bones are read before the channel is checked, so that an item with a bad number is
        // still consumed and the next one is read from its proper place. If a channel occurs
        // twice, the later item wins.
        if (hcm::IsChannel(iChannel))
            m_content.aChannelBones[iChannel] = std::move(bones);
    }
}

void CHCModelStaticData::ReadActions(Record& record)
{
    // Both counts stand in the file ahead of both lists, so they have to be read here, in this
    // order, before either loop starts.
    const HCItems coGfx =
        BinaryOrSince(record, hcm::since::kCoGfx) ? HCItems(record, "CoGfxNum") : HCItems::None(record);
    const HCItems combineActs(record, "ComActCount");
    V3DDevice* pDevice = GfxGetV3DDevice();

    for (const std::size_t i : coGfx) {
        if (auto pGfx = EventCast<CHCGfxEvent>(CHCEvent::Read(nullptr, record))) {
            pGfx->Init(pDevice);
            // The key carries the item's place in the file, not the number of effects kept. If the
            // second of three items is no such effect, the keys are 0_co and 2_co.
            m_coGfx.put(VString::Formatted("%d_co", static_cast<int>(i)), std::move(pGfx));
        }
    }

    for ([[maybe_unused]] const std::size_t i : combineActs) {
        auto pAct = std::make_unique<CHCCombineAct>();
        // A combined action never fails its file, but in a binary file one that runs out of bytes is a file cut
        // short, which nothing behind it may show: below the version of the children the actions end the file.
        RecordReader actRecord(record.File(), record.Version());
        pAct->Read(pDevice, actRecord);
        if (record.IsBinary())
            record.Check(actRecord.Ok(), "a combined action is cut short");
        // If two actions have the same name, the later one replaces and destroys the earlier.
        auto& pEntry = m_combineActs[pAct->GetName()];
        pEntry = std::move(pAct);
    }
}

void CHCModelStaticData::ReadScripts(Record& record)
{
    ListOrNone(record, "ScriptCount", m_content.aScriptRecords, [&](ScriptRecord& script) {
        // Files older than kScriptLines have no line count, and each of their scripts is one line.
        int iLineCount = 1;
        record.Field("id", script.iEvent);
        if (m_iVersion >= hcm::since::kScriptLines)
            record.Field("ScriptLines", iLineCount);
        script.strText = ReadScriptLines(record, HCItems(record, iLineCount));
    });
}

void CHCModelStaticData::ReadAddiSkins(Record& record)
{
    ListOrNone(record, "AddiSkinCount", m_content.aAddiSkins,
               [&](VString& path) { record.Field("AddiSkinPath", path); });
    std::erase_if(m_content.aAddiSkins, [](const VString& path) { return path.IsEmpty(); });
}

void CHCModelStaticData::LoadPhysSyncData()
{
    if (m_content.strPhysFileName.IsEmpty())
        return;
    // The result of the load is not looked at, so a non-null pointer says only that the model file
    // names a physics file.
    m_pPhysSyncData = std::make_unique<V3DModelPhysSyncData>();
    m_pPhysSyncData->Load(GetPathBeside(m_content.strPhysFileName));
}

VString CHCModelStaticData::GetPathBeside(std::string_view name) const
{
    const std::string_view path = m_strPath;
    // Cutting the title off the end leaves the folder with its separator. For gfx/npc/wolf.ecm
    // with the title wolf.ecm, 8 of 16 characters remain, gfx/npc/, and the name is added to them.
    return VString(path.substr(0, path.size() - VFGetFileTitle(path).GetLength())) + VString(name);
}

// Scripts

void CHCModelStaticData::CompileScripts()
{
    // The object's address in the name keeps the method tables of two living objects apart.
    m_methodTable.Init(VString::Formatted("HCM%" PRIxPTR, reinterpret_cast<std::uintptr_t>(this)), true);
    for (const ScriptRecord& script : std::exchange(m_content.aScriptRecords, {})) {
        // The id comes from the file and becomes an index into m_aScripts, so it is checked before
        // the cast. Scripts with other ids are dropped.
        if (script.iEvent >= 0 && script.iEvent < kScriptEventNum)
            AddScript(static_cast<HCScriptEvent>(script.iEvent), script.strText);
    }
}

void CHCModelStaticData::AddScript(HCScriptEvent event, const char* szText)
{
    const HCScriptEventInfo& info = GetScriptEventInfo(event);
    const ScopedScriptOrigin origin = ScriptOrigin();
    Script& script = m_aScripts[static_cast<std::size_t>(event)];
    script.strText = szText;
    script.bPresent = m_methodTable.AddMethod(info.szMethod, info.parameters, szText);
    // Refused before it ran, or stopped where the load ran out.
    script.bOwed = !script.bPresent && ScopedScriptOrigin::IsRefusedByItsLoad();
}

void CHCModelStaticData::CompileOwedScripts()
{
    bool bInitOwed = false;
    for (std::size_t i = 0; i < m_aScripts.size(); ++i) {
        if (!m_aScripts[i].bOwed)
            continue;
        const auto event = static_cast<HCScriptEvent>(i);
        // The text is copied first because AddScript assigns to the same strText that its argument
        // would otherwise point into.
        AddScript(event, VString(m_aScripts[i].strText));
        bInitOwed = bInitOwed || (event == HCScriptEvent::Init && HasScript(event));
    }
    // The call in Load found no Init script, so it is made up for here, after the loop, when the
    // other owed scripts have had their turn too.
    if (bInitOwed)
        CallScript(HCScriptEvent::Init);
}

void CHCModelStaticData::CallScript(HCScriptEvent event, const vector<CScriptValue>& args)
{
    const ScopedScriptOrigin origin = ScriptOrigin();
    if (HasScript(event))
        m_methodTable.CallMethod(GetScriptEventInfo(event).szMethod, args);
}

void CHCModelStaticData::FireStartAct(CHCModel* pModel, int iChannel, const char* szActName)
{
    // Checking first saves building the arguments, with the conversion of the name, for models
    // without such a script.
    if (HasScript(HCScriptEvent::StartAct)) {
        CallScript(HCScriptEvent::StartAct,
                   ScriptValues(static_cast<void*>(pModel), iChannel, CScriptValue::FromAnsi(szActName)));
    }
}

void CHCModelStaticData::FireModelLoaded(CHCModel* pModel)
{
    // The ModelLoaded script may itself be owed, so the owed ones are compiled before it is
    // called. An owed Init script also runs ahead of it this way.
    CompileOwedScripts();
    CallScript(HCScriptEvent::ModelLoaded, ScriptValues(static_cast<void*>(pModel)));
}
