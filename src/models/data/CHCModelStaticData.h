#pragma once

#include "LuaWrapper/CLuaMethodTable.h"
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "foundation/containers/hashtab.h"
#include "foundation/math/V3DColor.h"
#include "models/actions/CHCCombineAct.h"
#include "models/data/HCModelRecords.h"
#include "models/data/HCScriptEvents.h"
#include "platform/gpu/States.h"

class CHCGfxEvent;
class CHCModel;
class V3DModelPhysSyncData;
class V3DSkeleton;

/// The content of one ".hcm" file, which all models loaded from it share. Its scripts run in the sandboxed state.
class CHCModelStaticData {
public:
    using ActTable = hashtab<std::unique_ptr<CHCCombineAct>, VString>;
    using GfxTable = hashtab<std::unique_ptr<CHCGfxEvent>, VString>;

    CHCModelStaticData();
    ~CHCModelStaticData();

    /// A failure leaves nothing loaded and has run no script.
    bool Load(const char* szPath);
    void Release();

    const VString& GetPath() const { return m_strPath; }
    /// The name in the folder of this file.
    VString GetPathBeside(std::string_view name) const;
    /// -1 after a file was refused as too new.
    int GetVersion() const { return m_iVersion; }

    /// Minds case. Null for a name that the file does not define.
    CHCCombineAct* GetCombineAct(std::string_view name) const;
    const ActTable& GetCombineActs() const { return m_combineActs; }
    const GfxTable& GetCoGfx() const { return m_coGfx; }

    const VString& GetSkinModelPath() const { return m_content.strSkinModelPath; }
    std::span<const VString> GetAddiSkins() const { return m_content.aAddiSkins; }
    std::span<const HCChildRecord> GetChildren() const { return m_content.aChildren; }
    bool IsAutoUpdate() const { return m_content.bAutoUpdate; }
    float GetDefSpeed() const { return m_content.fDefSpeed; }

    /// White stands for no tint.
    V3DCOLOR GetOrgColor() const { return m_content.clOrgColor; }
    gpu::Blend GetSrcBlend() const { return m_content.eSrcBlend; }
    gpu::Blend GetDestBlend() const { return m_content.eDestBlend; }
    std::span<const float> GetOuterValues() const { return m_content.aOuterValues; }

    std::span<const HCBoneScale> GetBoneScales() const { return m_content.aBoneScales; }
    std::span<const HCNewBoneScale> GetNewBoneScales() const { return m_content.aNewBoneScales; }
    const VString& GetFootBone() const { return m_content.strFootBone; }

    /// Finds the joints of the channels' bones; only the first call does anything.
    void ResolveChannelBones(const V3DSkeleton& skeleton);
    const HCChannelBones& GetChannelBones(int iChannel) const { return m_content.aChannelBones[iChannel]; }
    /// The kinds of event that fire on the channel; see CHCEvent::GetKindBit.
    std::uint32_t GetChannelMask(int iChannel) const { return m_content.aChannelMasks[iChannel]; }

    /// Null unless the file names some.
    V3DModelPhysSyncData* GetPhysSyncData() const { return m_pPhysSyncData.get(); }

    void AddScript(HCScriptEvent event, const char* szText);
    const VString& GetScript(HCScriptEvent event) const { return ScriptOf(event).strText; }
    /// Whether there is one that compiled.
    bool HasScript(HCScriptEvent event) const { return ScriptOf(event).bPresent; }
    void FireStartAct(CHCModel* pModel, int iChannel, const char* szActName);
    /// First compiles the scripts that the load that read the file refused, and runs its Init, when this load runs
    /// scripts: the file is shared, and a refusal belongs to the load that met it.
    void FireModelLoaded(CHCModel* pModel);
    /// Names this file to its scripts' runs, the script events of its combined actions too. Once one of them is
    /// stopped at its bounds, the rest are refused until the file is loaded anew.
    ScopedScriptOrigin ScriptOrigin() { return ScopedScriptOrigin(m_strPath, &m_scriptStops); }

private:
    struct Script {
        VString strText;
        bool bPresent = false;
        /// Refused for what the load that read the file met, and owed to the next load that runs scripts.
        bool bOwed = false;
    };

    struct ScriptRecord {
        int iEvent = -1;
        VString strText;
    };

    /// The plain values of the file.
    struct Content {
        Content();

        VString strSkinModelPath;
        bool bAutoUpdate = true;
        V3DCOLOR clOrgColor = 0xFFFFFFFF;
        gpu::Blend eSrcBlend = gpu::Blend::SrcAlpha;
        gpu::Blend eDestBlend = gpu::Blend::InvSrcAlpha;
        std::array<float, hcm::kOuterValueNum> aOuterValues;
        std::vector<HCBoneScale> aBoneScales;
        std::vector<HCNewBoneScale> aNewBoneScales;
        VString strFootBone;
        float fDefSpeed = 1.0f;
        std::array<HCChannelBones, hcm::kChannelNum> aChannelBones;
        std::array<std::uint32_t, hcm::kChannelNum> aChannelMasks;
        std::vector<ScriptRecord> aScriptRecords;
        std::vector<VString> aAddiSkins;
        std::vector<HCChildRecord> aChildren;
        VString strPhysFileName;
    };

    bool Read(Record& record);
    bool ReadVersion(Record& record);
    void ReadAppearance(Record& record);
    void ReadChannelBones(Record& record);
    void ReadActions(Record& record);
    void ReadScripts(Record& record);
    void ReadAddiSkins(Record& record);
    bool TextSince(const Record& record, int iVersion) const;
    bool BinaryOrSince(const Record& record, int iVersion) const;

    void CompileScripts();
    void CompileOwedScripts();
    void CallScript(HCScriptEvent event, const vector<CScriptValue>& args = {});
    const Script& ScriptOf(HCScriptEvent event) const { return m_aScripts[static_cast<std::size_t>(event)]; }
    void LoadPhysSyncData();

    VString m_strPath;
    int m_iVersion = 0;
    Content m_content;
    ActTable m_combineActs;
    GfxTable m_coGfx;
    bool m_bChannelsResolved = false;
    std::array<Script, kScriptEventNum> m_aScripts;
    CLuaMethodTable m_methodTable;
    ScriptStopMark m_scriptStops;
    std::unique_ptr<V3DModelPhysSyncData> m_pPhysSyncData;
};
