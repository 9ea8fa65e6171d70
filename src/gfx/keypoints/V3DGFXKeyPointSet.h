#pragma once

#include "gfx/keypoints/V3DGFXKeyPoint.h"

#include <optional>

class V3DGFXElement;

/// The track of an element: it waits for its start time, passes through its key points, and repeats.
class V3DGFXKeyPointSet {
public:
    static constexpr int kRepeatForEver = -1;

    /// The owner, if there is one, is told at the end of each pass.
    explicit V3DGFXKeyPointSet(V3DGFXElement* pOwner = nullptr) : m_pOwner(pOwner) {}
    V3DGFXKeyPointSet(const V3DGFXKeyPointSet&) = delete;
    V3DGFXKeyPointSet& operator=(const V3DGFXKeyPointSet&) = delete;

    bool Load(VFile* pFile, std::uint32_t version);
    /// The start time and the key points. The repeat values are in the element's header.
    void Fields(Record& record);
    /// Takes the key points and the timing, and stands at the start.
    void CopyFrom(const V3DGFXKeyPointSet& source);

    void Restart();
    void Tick(std::uint32_t elapsedMs);
    bool IsFinished() const { return m_iRepeatCount != kRepeatForEver && m_iPlayedCount == m_iRepeatCount; }

    /// Nothing before the start time, between passes and after the last.
    std::optional<GFX_KEY_POINT> GetCurKeyPoint() const;
    bool HasCurKeyPoint() const { return m_iCurIndex >= 0; }
    int GetCurIndex() const { return m_iCurIndex; }
    const GFX_CUR_KEY_POINT& GetCurState() const { return m_state; }
    std::uint32_t GetElapsedTime() const { return m_dwElapsed; }
    int GetPlayedCount() const { return m_iPlayedCount; }

    std::span<V3DGFXKeyPoint> GetKeyPoints() { return m_aKeyPoints; }
    std::span<const V3DGFXKeyPoint> GetKeyPoints() const { return m_aKeyPoints; }
    void AddKeyPoint(const V3DGFXKeyPoint& keyPoint) { m_aKeyPoints.push_back(keyPoint); }

    // Times are in milliseconds.
    std::uint32_t GetStartTime() const { return m_dwStartTime; }
    void SetStartTime(std::uint32_t time) { m_dwStartTime = time; }
    int GetRepeatCount() const { return m_iRepeatCount; }
    void SetRepeatCount(int count) { m_iRepeatCount = count; }
    std::uint32_t GetRepeatDelay() const { return m_dwRepeatDelay; }
    void SetRepeatDelay(std::uint32_t delay) { m_dwRepeatDelay = delay; }

private:
    friend class V3DGFXElement;

    /// Gives the time that runs over into the next pass, if this one has ended.
    std::optional<std::uint32_t> Advance(std::uint32_t elapsedMs);
    void EndPass();
    void Rewind();
    void Interpolate(int index, std::uint32_t localMs);
    void RunCtrls(int index, std::uint32_t localMs, std::uint32_t elapsedMs);
    void CatchUpTo(int index);
    void SetLocalTime(std::uint32_t localMs);

    V3DGFXElement* m_pOwner;
    std::vector<V3DGFXKeyPoint> m_aKeyPoints;
    std::uint32_t m_dwStartTime = 0;
    int m_iRepeatCount = 1;
    std::uint32_t m_dwRepeatDelay = 0;

    std::uint32_t m_dwElapsed = 0;
    std::uint32_t m_dwLocalTime = 0;         ///< the state's time, in whole milliseconds
    std::optional<std::uint32_t> m_waitedMs; ///< while it waits between passes
    int m_iPlayedCount = 0;
    int m_iCurIndex = -1;
    GFX_CUR_KEY_POINT m_state;
};
