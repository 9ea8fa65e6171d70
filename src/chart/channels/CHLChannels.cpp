/*
 * Adds to the common channel what some kinds have of their own: setters for their blocks, and
 * extra fields that Init resets and KindFields stores. An Init override resets its own fields and
 * then hands on to CHLChannel::Init, which clears the blocks and draws the id. Since Load calls
 * Init first, the extra fields hold their defaults when KindFields begins to read.
 */
#include "chart/channels/CHLChannels.h"

#include "foundation/record/Record.h"

bool CHLKeyChannel::Init(int* pId)
{
    m_iDirection = 0;
    return CHLChannel::Init(pId);
}

void CHLKeyChannel::KindFields(Record& record)
{
    record.Value(m_iDirection);
}

bool CHLSequenceChannel::SetBlockProp(int index, std::span<const int> keys, int length)
{
    // The length comes last, so refused keys leave the whole block unchanged.
    return GetBlock(index) && GetBlock(index)->SetKeys(keys) && SetBlockLength(index, length);
}

bool CHLActionChannel::Init(int* pId)
{
    return SetBoneGroup(kAllBones, {}) && CHLChannel::Init(pId);
}

bool CHLActionChannel::SetBlockProp(int index, std::string_view name, float motionBPM)
{
    CHLActionBlock* pBlock = GetBlock(index);
    if (!pBlock)
        return false;
    pBlock->m_strName = name;
    pBlock->m_fMotionBPM = motionBPM;
    return true;
}

bool CHLActionChannel::SetBoneGroup(int group, std::span<const int> bones)
{
    // On a new channel, group 3 with bones 1 and 2 sets both, and group 16 is refused. A later
    // call with group 7 and bone 4 keeps the 3 and replaces the bones with 4; group 0 clears both.
    if (group == kAllBones || m_iBoneGroup == kAllBones) {
        if (group < kAllBones || group > kLastBoneGroup)
            return false;
        m_iBoneGroup = group;
    }
    m_aBones = group == kAllBones ? std::vector<int>() : std::vector(bones.begin(), bones.end());
    return true;
}

void CHLActionChannel::KindFields(Record& record)
{
    record.Value(m_iBoneGroup);
    // Bones are stored only for a channel with a group, so reading has to know the group before it
    // can tell whether a list follows.
    if (record.CheckIndex(m_iBoneGroup, kLastBoneGroup + 1) && m_iBoneGroup != kAllBones)
        record.List({}, m_aBones);
}

bool CHLEffectChannel::SetBlockProp(int index, std::string_view name, int length, int fadeIn, int fadeOut)
{
    CHLEffectBlock* pBlock = GetBlock(index);
    if (!pBlock)
        return false;
    pBlock->m_strName = name;
    pBlock->m_iLength = length;
    pBlock->m_iFadeIn = fadeIn;
    pBlock->m_iFadeOut = fadeOut;
    return true;
}

bool CHLAnimationChannel::Init(int* pId)
{
    m_subject = {};
    return CHLChannel::Init(pId);
}

bool CHLAnimationChannel::SetBlockName(int index, std::string_view name)
{
    CHLAnimationBlock* pBlock = GetBlock(index);
    if (pBlock)
        pBlock->m_strName = name;
    return pBlock != nullptr;
}

void CHLAnimationChannel::KindFields(Record& record)
{
    record.Value(m_subject.strName, m_subject.vPos, m_subject.vDir, m_subject.vUp);
}

bool CHLCameraChannel::SetBlockProp(int index, std::string_view name, int loopMode)
{
    CHLCameraBlock* pBlock = GetBlock(index);
    if (!pBlock)
        return false;
    pBlock->m_strName = name;
    pBlock->m_iLoopMode = loopMode;
    return true;
}
