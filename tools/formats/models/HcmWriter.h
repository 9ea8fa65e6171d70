#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/record/Record.h"
#include "models/actions/CHCCombineAct.h"
#include "models/data/HCModelRecords.h"
#include "models/data/HCScriptEvents.h"
#include "models/events/CHCGfxEvent.h"
#include "platform/gpu/States.h"

#include <map>

/// A combined action. The binary form has only the name, the loop count and the events.
struct HcmAction {
    VString name;
    int loopCount = 1;
    std::map<int, int> ranks = {}; ///< by channel
    int eventChannel = 0;
    float playSpeed = 1.0f;
    std::vector<CHCBaseAct> baseActs = {};
    std::vector<std::shared_ptr<CHCEvent>> events = {}; ///< in the order of their start times

    HcmAction& AddBaseAct(std::string_view skinAction, std::uint32_t startTime = 0, int plays = 1);

    template <class Kind>
    Kind& AddEvent(std::uint32_t startTime = 0)
    {
        auto pEvent = std::make_shared<Kind>();
        pEvent->m_dwStartTime = startTime;
        events.push_back(pEvent);
        return *pEvent;
    }

    /// The path lies in "Gfx".
    CHCGfxEvent& AddGfx(std::string_view path, std::string_view hook = {}, std::uint32_t startTime = 0);
};

/// A composite model file. Names and paths are GBK, and have no blanks.
struct HcmDesc {
    VString skinModelPath = {}; ///< from the base directory, or from the file's folder; empty for none
    V3DCOLOR orgColor = 0xFFFFFFFF;
    gpu::Blend srcBlend = gpu::Blend::SrcAlpha;
    gpu::Blend destBlend = gpu::Blend::InvSrcAlpha;
    std::vector<float> outerValues = {};
    std::vector<HCBoneScale> boneScales = {};
    std::vector<CHCGfxEvent> coGfx = {};
    std::vector<HcmAction> actions = {};
    std::vector<HCChildRecord> children = {};

    // Only in the text form
    bool autoUpdate = true;
    std::vector<HCNewBoneScale> newBoneScales = {}; ///< any of these take the place of the others
    VString footBone = {};
    float defSpeed = 1.0f;
    std::map<int, HCChannelBones> channelBones = {};
    std::vector<std::uint32_t> channelMasks = {};
    std::map<HCScriptEvent, VString> scripts = {};
    std::vector<VString> addiSkins = {}; ///< in "Models"
    VString physFileName = {};

    /// The reference is good until the next one is added.
    HcmAction& AddAction(std::string_view name, int loopCount = 1);
};

/// The file in the newest version, with its tag.
std::vector<std::uint8_t> EncodeHcm(const HcmDesc& desc, Record::Form form = Record::Form::Text);
