/*
 * Gathers a frame's stage times and the engine's counts. ScopedTiming and ScopedCount feed
 * V3DStatistics from their constructors and destructors, so leaving a scope books its time and
 * destroying a counted object takes its count back. Times must be read before EndFrame, which
 * zeroes them.
 */
#include "engine/core/V3DStatistics.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"

#include "foundation/time/VTime.h"

#include <numeric>

namespace {

// Indexed by V3DTiming, so the order must follow the enum; the assertion below catches a wrong
// length but not two swapped names.
constexpr const char* kTimingNames[] = {
    "Draw Primitives",
    "Animation Tick",
    "Media Tick",
    "Scene Update Tick",
    "Scene RayTrace Tick",
    "Scene AABBTrace Tick",
    "Scene SphereTrace Tick",
    "SkinModel Tick",
    "Skeleton Tick",
    "Others Tick",
    "Total Tick",
    "Mesh Render",
    "Mesh Collector Render",
    "Vertex Collector Render",
    "SkinModel Render",
    "GFX Render",
    "Scene Render",
    "ImageModel Render",
    "Text Render",
    "Others Render",
    "Total Render",
};
static_assert(std::size(kTimingNames) == static_cast<int>(V3DTiming::Count));

constexpr const char* kCounterNames[] = {
    "Total Model",  "Total GFX",       "Total Texture",         "Total Sprite",           "Total String",
    "Total Stream", "Total SkinModel", "Count Scene Ray Trace", "Count Scene AABB Trace", "Count Scene Sphere Trace",
};
static_assert(std::size(kCounterNames) == static_cast<int>(V3DCounter::Count));

} // namespace

const char* V3DStatistics::NameOf(V3DTiming timing)
{
    return kTimingNames[static_cast<int>(timing)];
}

const char* V3DStatistics::NameOf(V3DCounter counter)
{
    return kCounterNames[static_cast<int>(counter)];
}

// Totals are summed on demand, with the total's own slot as the exclusive end, so DrawPrimitives
// stays outside both. With 30 ticks in SkinModelTick, 10 in SkeletonTick and 5 in OthersTick,
// TotalTick is 45 - 10 = 35.
std::uint64_t V3DStatistics::GetTicks(V3DTiming timing) const
{
    const auto at = [this](V3DTiming stage) { return m_aTicks.begin() + static_cast<int>(stage); };
    const auto sumFrom = [&](V3DTiming first) { return std::accumulate(at(first), at(timing), std::uint64_t{0}); };

    // A skeleton's time is part of its skin model's.
    if (timing == V3DTiming::TotalTick)
        return sumFrom(V3DTiming::AnimationTick) - *at(V3DTiming::SkeletonTick);
    return timing == V3DTiming::TotalRender ? sumFrom(V3DTiming::MeshRender) : *at(timing);
}

// Counts of live objects must survive the frame, because each ScopedCount will still subtract its
// own one later.
void V3DStatistics::EndFrame()
{
    m_aTicks = {};
    for (const V3DCounter trace : {V3DCounter::SceneRayTrace, V3DCounter::SceneAABBTrace, V3DCounter::SceneSphereTrace})
        m_aCounts[static_cast<int>(trace)] = 0;
}

ScopedTiming::ScopedTiming(V3DStatistics& statistics, V3DTiming timing)
    : m_statistics(statistics), m_timing(timing), m_uStart(VGetCPUTick())
{
}

ScopedTiming::~ScopedTiming()
{
    m_statistics.AddTicks(m_timing, VGetCPUTick() - m_uStart);
}

ScopedCount::ScopedCount(V3DStatistics& statistics, V3DCounter counter) : m_pStatistics(&statistics), m_counter(counter)
{
    m_pStatistics->Add(m_counter, 1);
}

ScopedCount::ScopedCount(V3DDevice& device, V3DCounter counter)
    : ScopedCount(device.GetV3DEngine()->GetStatistics(), counter)
{
}

// The by-value argument already holds its count; after the swap its destructor gives back the old
// one.
ScopedCount& ScopedCount::operator=(ScopedCount other) noexcept
{
    std::swap(m_pStatistics, other.m_pStatistics);
    std::swap(m_counter, other.m_counter);
    return *this;
}

ScopedCount::~ScopedCount()
{
    if (m_pStatistics)
        m_pStatistics->Add(m_counter, -1);
}
