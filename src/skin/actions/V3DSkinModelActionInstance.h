#pragma once

class V3DBone;
class V3DSkinModel;
class V3DSkinModelActionChannel;
class V3DSkinModelActionCore;

/// One playing of an action on a channel: its clock and its loops.
class V3DSkinModelActionInstance {
public:
    V3DSkinModelActionInstance(V3DSkinModel* pModel, V3DSkinModelActionCore* pAction)
        : m_pModel(pModel), m_pAction(pAction)
    {
    }
    V3DSkinModelActionInstance(const V3DSkinModelActionInstance&) = delete;
    V3DSkinModelActionInstance& operator=(const V3DSkinModelActionInstance&) = delete;
    ~V3DSkinModelActionInstance() { Stop(); }

    /// A negative loop count is endless. With 0 loops, or nothing to move, the instance stays stopped.
    void Play(V3DSkinModelActionChannel* pChannel, int iTransTime, int iNumLoop, bool bAbsTrack);
    void Stop();

    /// The last loop holds its end for one update; the next one stops the instance.
    bool Update(int iDeltaTime, bool bApply);

    /// Hands the bones of the channel their poses at that time.
    void Apply(int iTime);

    V3DSkinModelActionCore* GetAction() const { return m_pAction; }
    bool IsStopped() const { return m_pChannel == nullptr; }
    bool IsFinished() const { return m_bFinished; }
    int GetLoopsLeft() const { return m_iLoopsLeft; }

    /// Between the action's start and end time.
    int GetTime() const { return m_iTime; }

private:
    void Advance(int iDeltaTime);
    bool ApplyAbsolute(int iJoint, V3DBone& bone, int iTime) const;
    void ApplyRelative(int iJoint, V3DBone& bone, int iTime) const;

    V3DSkinModel* m_pModel;
    V3DSkinModelActionCore* m_pAction;
    V3DSkinModelActionChannel* m_pChannel = nullptr;
    int m_iLoopsLeft = 0;
    int m_iTime = 0;
    bool m_bFinished = false;
    bool m_bAbsTrack = false;
};
