#pragma once

#include "engine/base/V3DObject.h"
#include "models/data/HCModelFormat.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class CHCEvent;
class Record;
class V3DDevice;
class V3DSkinModel;
class VFile;

/// An action of the skin model as a step of a combined action. Times are milliseconds.
struct CHCBaseAct {
    VString m_strName;
    std::uint32_t m_dwStartTime = 0;
    std::uint32_t m_dwEndTime = 0;  ///< 0 while no skin model has had such an action
    std::uint32_t m_dwDuration = 0; ///< of one play
    int m_iLoopMinNum = 1;
    int m_iLoopMaxNum = 1;

    bool IsEndless() const { return m_iLoopMinNum == hcm::kEndless || m_iLoopMaxNum == hcm::kEndless; }
    void Fields(Record& record);
};

/// A named sequence of base actions with timed events. All models of one file share it; a CHCCombineActPlayer plays it.
class CHCCombineAct : public V3DObject {
public:
    CHCCombineAct();
    ~CHCCombineAct() override;

    /// Always true: what the record lacks keeps its default, and events that do not load are dropped. In a binary
    /// file cut short the record ends where the bytes do.
    bool Load(V3DDevice* pDevice, VFile* pFile, std::uint32_t dwVersion);
    /// The same through a record of the caller's, which then tells whether the bytes ran out.
    void Read(V3DDevice* pDevice, Record& record);

    /// Takes the lengths of the base actions from the skin model.
    void UpdateLengths(const V3DSkinModel& skinModel);

    std::span<const CHCBaseAct> GetBaseActs() const { return m_aBaseActs; }
    std::span<const std::unique_ptr<CHCEvent>> GetEvents() const { return m_aEvents; }

    /// Of the whole sequence; may be hcm::kEndless.
    int GetLoopCount() const { return m_iLoopCount; }
    /// Whether some base action repeats for ever.
    bool IsEndless() const;

    /// The least plays of each base action added up, in milliseconds: without gaps and without the loop count.
    int GetTotalLength() const { return m_iTotalLength; }

    std::uint8_t GetRank(int iChannel) const { return m_aRanks[iChannel]; }
    int GetEventChannel() const { return m_iEventChannel; }
    float GetPlaySpeed() const { return m_fPlaySpeed; }

private:
    void ReadRanks(Record& record);
    void ReadBaseActs(Record& record);
    void ReadEvents(Record& record);
    void ReadOldEvents(Record& record);

    int m_iLoopCount = 1;
    std::vector<CHCBaseAct> m_aBaseActs;
    std::vector<std::unique_ptr<CHCEvent>> m_aEvents;
    int m_iTotalLength = 0;
    std::array<std::uint8_t, hcm::kChannelNum> m_aRanks{};
    int m_iEventChannel = 0;
    float m_fPlaySpeed = 1.0f;
};
