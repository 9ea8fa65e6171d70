#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>

class V3DDevice;

/// The stages of a frame whose time the statistics overlay shows.
enum class V3DTiming {
    DrawPrimitives,
    AnimationTick,
    MediaTick,
    SceneUpdateTick,
    SceneRayTraceTick,
    SceneAABBTraceTick,
    SceneSphereTraceTick,
    SkinModelTick,
    SkeletonTick,
    OthersTick,
    TotalTick,
    MeshRender,
    MeshCollectorRender,
    VertexCollectorRender,
    SkinModelRender,
    GFXRender,
    SceneRender,
    ImageModelRender,
    TextRender,
    OthersRender,
    TotalRender,
    Count,
};

/// Live objects, and then the traces of this frame.
enum class V3DCounter {
    Model,
    GFX,
    Texture,
    Sprite, ///< a V2DSprite from its first Init
    String, ///< nothing in this system makes one of the engine's strings, so it stays 0
    Stream,
    SkinModel,
    SceneRayTrace,
    SceneAABBTrace,
    SceneSphereTrace,
    Count,
};

/// The engine's timing records and counters. Any thread may count; only the drawing thread times.
class V3DStatistics {
public:
    static const char* NameOf(V3DTiming timing);
    static const char* NameOf(V3DCounter counter);

    /// In units of VGetCPUTick.
    void AddTicks(V3DTiming timing, std::uint64_t ticks) { m_aTicks[static_cast<int>(timing)] += ticks; }

    /// In this frame. The two totals are the sums of their stages.
    std::uint64_t GetTicks(V3DTiming timing) const;

    void Add(V3DCounter counter, int change) { m_aCounts[static_cast<int>(counter)] += change; }
    int Get(V3DCounter counter) const { return m_aCounts[static_cast<int>(counter)]; }

    /// Clears the times and the traces.
    void EndFrame();

private:
    std::array<std::uint64_t, static_cast<int>(V3DTiming::Count)> m_aTicks{};
    std::array<std::atomic<int>, static_cast<int>(V3DCounter::Count)> m_aCounts{};
};

/// Adds the time until the end of the scope to a stage.
class ScopedTiming {
public:
    ScopedTiming(V3DStatistics& statistics, V3DTiming timing);
    ScopedTiming(const ScopedTiming&) = delete;
    ScopedTiming& operator=(const ScopedTiming&) = delete;
    ~ScopedTiming();

private:
    V3DStatistics& m_statistics;
    V3DTiming m_timing;
    std::uint64_t m_uStart;
};

/// Counts as one in a counter of the engine while it lives. A copy counts once more; what is moved from no longer
/// counts.
class ScopedCount {
public:
    ScopedCount(V3DStatistics& statistics, V3DCounter counter);
    /// In the counter of the device's engine.
    ScopedCount(V3DDevice& device, V3DCounter counter);
    ScopedCount(const ScopedCount& other) : ScopedCount(*other.m_pStatistics, other.m_counter) {}
    ScopedCount(ScopedCount&& other) noexcept
        : m_pStatistics(std::exchange(other.m_pStatistics, nullptr)), m_counter(other.m_counter)
    {
    }
    ScopedCount& operator=(ScopedCount other) noexcept;
    ~ScopedCount();

private:
    V3DStatistics* m_pStatistics;
    V3DCounter m_counter;
};
