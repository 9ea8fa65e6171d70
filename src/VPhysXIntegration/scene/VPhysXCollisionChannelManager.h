#pragma once

#include "VPhysXIntegration/base/VPhysXMutex.h"
#include "platform/physics/NxMath.h"

/// Hands out a scene's collision channels. Objects on different single channels pass through each other; those on
/// the common channel meet all.
class VPhysXCollisionChannelManager {
public:
    static constexpr int kMaxChannels = 128; ///< The single channels lie below this.
    static constexpr int kNoChannel = 128;
    static constexpr int kCommonChannel = 129; ///< Every channel that the scene uses.
    static constexpr int kEveryChannel = 130;

    /// Only while the scene is set up.
    void SetChannelCount(int count);

    /// The first channel without a reference, or `kNoChannel`. It takes no reference itself.
    int GetFreeChannel() const;
    /// Both ignore anything but a single channel.
    void AddRef(int channel);
    void ReleaseRef(int channel);

    physics::NxGroupsMask GetGroupMask(int channel) const;

private:
    std::array<int, kMaxChannels> m_aReferences{};
    int m_nChannelCount = 0;
    mutable VPhysXMutex m_Lock;
};
