/*
 * Counts the references to single channels and turns channel numbers into group masks. AddRef and
 * ReleaseRef change the counts that GetFreeChannel searches, all under one lock. GetGroupMask
 * takes no lock and reads the channel count, so that count must stay put once masks are asked for.
 */
#include "VPhysXIntegration/scene/VPhysXCollisionChannelManager.h"

#include <algorithm>

namespace {

constexpr int kBitsPerWord = 32;

bool IsSingleChannel(int channel)
{
    return channel >= 0 && channel < VPhysXCollisionChannelManager::kMaxChannels;
}

// The range excludes `end`, so an empty one gives a zero mask. Channel 37 sets bit 5 of word 1.
physics::NxGroupsMask MaskOfRange(int first, int end)
{
    physics::NxGroupsMask mask{};
    for (int channel = first; channel < end; ++channel)
        mask[channel / kBitsPerWord] |= 1u << (channel % kBitsPerWord);
    return mask;
}

} // namespace

void VPhysXCollisionChannelManager::SetChannelCount(int count)
{
    m_nChannelCount = std::clamp(count, 0, kMaxChannels);
}

int VPhysXCollisionChannelManager::GetFreeChannel() const
{
    const VPhysXScopedLock lock(m_Lock);
    for (int channel = 0; channel < m_nChannelCount; ++channel) {
        if (m_aReferences[channel] == 0)
            return channel;
    }
    return kNoChannel;
}

void VPhysXCollisionChannelManager::AddRef(int channel)
{
    const VPhysXScopedLock lock(m_Lock);
    if (IsSingleChannel(channel))
        ++m_aReferences[channel];
}

void VPhysXCollisionChannelManager::ReleaseRef(int channel)
{
    const VPhysXScopedLock lock(m_Lock);
    if (IsSingleChannel(channel) && m_aReferences[channel] > 0)
        --m_aReferences[channel];
}

physics::NxGroupsMask VPhysXCollisionChannelManager::GetGroupMask(int channel) const
{
    if (IsSingleChannel(channel))
        return MaskOfRange(channel, channel + 1);
    if (channel == kCommonChannel)
        return MaskOfRange(0, m_nChannelCount);
    // `kNoChannel` and numbers out of range get an empty range, and so a mask without bits.
    return MaskOfRange(0, channel == kEveryChannel ? kMaxChannels : 0);
}
