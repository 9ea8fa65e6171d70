#pragma once

#include "engine/base/V3DObject.h"
#include "skin/skeleton/V3DPose.h"

#include <array>
#include <optional>

class Record;
class V3DSklTrackSet;
class VFile;

inline constexpr int kActionChannelNum = 16;

/// A named range of frames in a track set. All models of one file share it, and so its ranks.
class V3DSkinModelActionCore : public V3DObject {
public:
    /// How long a track set is kept after its last use.
    static constexpr std::uint32_t kKeepTrackSetMs = 300'000;

    explicit V3DSkinModelActionCore(int iFrameRate)
        : V3DObject(V3DClassID::SkinModelActionCore), m_iFrameRate(iFrameRate)
    {
    }
    V3DSkinModelActionCore(const V3DSkinModelActionCore&) = delete;
    V3DSkinModelActionCore& operator=(const V3DSkinModelActionCore&) = delete;
    ~V3DSkinModelActionCore() override { UnloadTrackSet(); }

    /// `dwVersion` is the model file's.
    bool Load(VFile* pFile, std::uint32_t dwVersion, std::string_view trackDir);
    bool Save(VFile* pFile) const;

    void SetName(const char* szName) override;
    std::uint32_t GetActionID() const { return m_uActionID; }

    void SetFrameRange(float fStart, float fEnd);
    float GetStartFrame() const { return m_fStartFrame; }
    float GetEndFrame() const { return m_fEndFrame; }
    int GetFrameRate() const { return m_iFrameRate; }

    // In milliseconds. Both ends count, so the length is one more than their distance.
    int GetStartTime() const { return m_iStartTime; }
    int GetEndTime() const { return m_iEndTime; }
    int GetTimeLength() const { return m_iLength; }

    /// On a channel a higher rank hides the lower ones. A channel out of range has rank 0.
    int GetRank(int iChannel) const { return IsChannel(iChannel) ? m_aRanks[iChannel] : 0; }
    void SetRank(int iChannel, int iRank);

    /// With `bOwn` the action loads the set itself; else it is the one that the skeleton of that file holds.
    void SetTrackSetFile(std::string_view file, bool bOwn);
    const VString& GetTrackSetFile() const { return m_strTrackSetFile; }

    /// Whether the track set is at hand now.
    bool PrepareTrackSet();
    V3DSklTrackSet* GetTrackSet() const { return m_pTrackSet; }
    bool CanUnloadTrackSet(std::uint32_t dwNow) const;
    void UnloadTrackSet();

    // Relative to the parent, and in skeleton space. None for a joint without such tracks.
    std::optional<V3DPose> GetJointState(int iJoint, int iTime) const;
    std::optional<V3DPose> GetAbsJointState(int iJoint, int iTime) const;

    void AddPlayRef() { ++m_iPlayCount; }
    void ReleasePlayRef() { --m_iPlayCount; }

    static constexpr bool IsChannel(int iChannel) { return iChannel >= 0 && iChannel < kActionChannelNum; }

private:
    bool LoadFrames(Record& record);
    bool LoadFramesOfFirstJoint(Record& record);

    float m_fStartFrame = 0;
    float m_fEndFrame = 0;
    int m_iFrameRate;
    int m_iStartTime = 0;
    int m_iEndTime = 0;
    int m_iLength = 0;
    std::uint32_t m_uActionID = 0;
    std::array<std::uint8_t, kActionChannelNum> m_aRanks{};

    VString m_strTrackSetFile;
    std::uint32_t m_uTrackSetID = 0;
    bool m_bOwnsTrackSet = false;
    V3DSklTrackSet* m_pTrackSet = nullptr;
    int m_iPlayCount = 0;
    std::uint32_t m_uLastUse = 0;
};
