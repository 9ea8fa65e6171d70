#pragma once

#include "skin/actions/V3DSkinModelActionInstance.h"
#include "skin/skeleton/V3DPose.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

/// Plays actions on a set of joints, one for each rank. The highest drives the bones; the others run on unseen.
class V3DSkinModelActionChannel {
public:
    static constexpr int kAllRanks = -1;

    /// How long the bones take to ease back into an action that comes up again.
    static constexpr int kResumeTransitionMs = 200;

    V3DSkinModelActionChannel(V3DSkinModel* pModel, int iIndex) : m_pModel(pModel), m_iIndex(iIndex) {}

    void SetJointList(std::span<const int> aJoints) { m_aJoints.assign(aJoints.begin(), aJoints.end()); }
    std::span<const int> GetJointList() const { return m_aJoints; }

    /// Replaces the action of the same rank; unless `bRestart`, one of the same name plays on instead.
    /// False for an unknown action and for one whose tracks cannot be had.
    bool PlayAction(std::string_view name, int iNumLoop, int iTransTime, bool bRestart, bool bAbsTrack);
    void StopAction(int iRank = kAllRanks);
    bool Update(int iDeltaTime);
    void BeginTransition(int iTransTime);

    /// Null when nothing plays.
    V3DSkinModelActionInstance* GetHeadAction(int* piRank = nullptr) const;
    int GetQueuedNum() const { return static_cast<int>(m_aQueue.size()); }

    int GetIndex() const { return m_iIndex; }
    float GetWeight() const { return m_fWeight; }
    void SetWeight(float fWeight) { m_fWeight = fWeight; }
    V3DBlendMode GetBlendMode() const { return m_eBlendMode; }
    void SetBlendMode(V3DBlendMode mode) { m_eBlendMode = mode; }

private:
    struct Entry {
        int iRank;
        std::unique_ptr<V3DSkinModelActionInstance> pInstance;
    };

    V3DSkinModelActionInstance* Enqueue(V3DSkinModelActionCore& action, bool bRestart);

    V3DSkinModel* m_pModel;
    int m_iIndex;
    float m_fWeight = 1;
    V3DBlendMode m_eBlendMode = V3DBlendMode::Blend;
    std::vector<int> m_aJoints;
    std::vector<Entry> m_aQueue; ///< highest rank first
};
