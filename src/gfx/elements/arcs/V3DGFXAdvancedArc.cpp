/*
 * Keeps a list of the arc's points that are now visible, and has the base arc build its strip from
 * those alone. On a curve with growth, each tick appends points at the head and ages the rest;
 * otherwise the list is filled at once. m_iAppended counts the points made so far, while m_points
 * holds those still alive, so the two must be cleared together for growth to begin anew.
 */
#include "gfx/elements/arcs/V3DGFXAdvancedArc.h"

#include "gfx/elements/strips/GfxStripMath.h"

namespace {

// These gate the binary form too.
constexpr std::uint32_t kFirstVersionWithAppend = 67;
constexpr std::uint32_t kFirstVersionWithVertexLife = 68;
constexpr std::uint32_t kFirstVersionWithFade = 69;

} // namespace

std::span<const V3DGFXAdvancedArc::Row> V3DGFXAdvancedArc::Rows()
{
    static constexpr Row kTable[] = {
        {"isappend", kAppend, "是否渐进生成", &Growth::bAppend, GfxSince(kFirstVersionWithAppend),
         GfxListedAfter{kRenderSide}},
        {"renderside", kRenderSide, "渲染边侧", &Growth::side, GfxShownAs(GfxValueType::RenderSide),
         GfxSince(kFirstVersionWithAppend)},
        {"istaildisappear", kTailDisappears, "是否使用顶点生命", &Growth::bTailDisappears,
         GfxSince(kFirstVersionWithVertexLife)},
        {"vertslife", kVertexLife, "顶点生命", &Growth::iVertexLife, GfxSince(kFirstVersionWithVertexLife)},
        {"tailfadeout", kTailFades, "尾部淡出", &Growth::bTailFades, GfxSince(kFirstVersionWithFade)},
    };
    return kTable;
}

void V3DGFXAdvancedArc::Fields(Record& record)
{
    Described::Fields(record);
    // A file may hold a number outside the enum, such as 3 or -1, which then becomes Both.
    if (record.IsReading() && (m_growth.side < RenderSide::Both || m_growth.side > RenderSide::Against))
        m_growth.side = RenderSide::Both;
}

bool V3DGFXAdvancedArc::Start()
{
    const std::span keyPoints = m_track.GetKeyPoints();
    // The strip grows to its full length in the time span of the first key point. Zero, as without
    // key points, makes it appear whole.
    m_iAppendTime = keyPoints.empty() ? 0 : static_cast<int>(keyPoints.front().GetTimeSpan());
    m_iUnspentTime = 0;
    return V3DGFXArc::Start();
}

bool V3DGFXAdvancedArc::Stop()
{
    ClearPoints();
    return V3DGFXArc::Stop();
}

bool V3DGFXAdvancedArc::BuildBuffers()
{
    // Stored points refer to positions in the old layout, so they go before it is built anew.
    ClearPoints();
    return V3DGFXArc::BuildBuffers();
}

bool V3DGFXAdvancedArc::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXArc::TickAnimation(elapsedMs))
        return false;

    if (IsOnCurve() && m_growth.bAppend) {
        AppendVertices(elapsedMs);
        AgeVertices(elapsedMs);
    } else if (m_points.GetCount() != std::min(GetFullPointCount(), m_points.kCapacity)) {
        // The count is compared with the capacity as its limit; otherwise an arc with more points
        // than the list holds would be refilled on every tick.
        ClearPoints();
        AppendUpTo(GetFullPointCount());
    }
    return true;
}

void V3DGFXAdvancedArc::ClearPoints()
{
    m_points.Clear();
    m_iAppended = 0;
}

void V3DGFXAdvancedArc::AppendUpTo(int count)
{
    // Goes on from the last point made, so a count already reached adds nothing.
    for (; m_iAppended < count; ++m_iAppended)
        m_points.Push({m_iAppended, m_growth.iVertexLife, 0});
}

void V3DGFXAdvancedArc::AppendVertices(std::uint32_t elapsedMs)
{
    const int total = GetFullPointCount();
    // 1000 ms for 50 points gives 20 ms each. When there are more points than milliseconds this is
    // 0, and all of them come at once.
    const int timePerPoint = m_iAppendTime / total;
    if (timePerPoint <= 0)
        return AppendUpTo(total);

    m_iUnspentTime += elapsedMs;
    if (m_iUnspentTime > timePerPoint) {
        // At 20 ms a point, 50 ms make two points and the remaining 10 ms count towards the next,
        // so growth does not depend on the frame rate.
        AppendUpTo(static_cast<int>(std::min<std::int64_t>(total, m_iAppended + m_iUnspentTime / timePerPoint)));
        m_iUnspentTime %= timePerPoint;
    }
}

void V3DGFXAdvancedArc::AgeVertices(std::uint32_t elapsedMs)
{
    for (int i = 0; i < m_points.GetCount(); ++i) {
        GFX_ARC_VERTEX_LIFE& point = m_points[i];
        // The age stops exactly at the life, 990 plus 16 giving 1000 of 1000, which the test for
        // equality below relies on.
        point.iAge = static_cast<int>(std::min<std::int64_t>(std::int64_t{point.iAge} + elapsedMs, point.iLife));
    }
    // Dropped points are not made again, since m_iAppended stays as it is.
    if (m_growth.bTailDisappears)
        m_points.DropExpired([](const GFX_ARC_VERTEX_LIFE& point) { return point.iAge == point.iLife; });
}

V3DGFXArc::Rung V3DGFXAdvancedArc::BuildCurveVertex(int index, Walk& walk) const
{
    // The index counts visible points and iVertex all of them: once ten have expired, index 0 is
    // vertex 10.
    const GFX_ARC_VERTEX_LIFE& point = m_points[index];
    Rung rung = PlaceOnCurve(index, point.iVertex, walk);
    // The life left counts, not the age, so the oldest points, at the tail, are the faintest.
    if (m_growth.bTailFades)
        rung.fAlpha *= GfxShareOfLife(point.iLife - point.iAge, point.iLife);
    return rung;
}

float V3DGFXAdvancedArc::GetShift() const
{
    switch (m_growth.side) {
    case RenderSide::Along: return 1.0f;
    case RenderSide::Against: return -1.0f;
    default: return 0.0f;
    }
}

V3DVECTOR3 V3DGFXAdvancedArc::GetSideVertex1(const V3DVECTOR3& side, const V3DVECTOR3& point) const
{
    // The edges lie at shift minus 1 and shift plus 1 half widths: -1 and 1 for Both, 0 and 2 for
    // Along, -2 and 0 for Against. The width stays the same, and one-sided strips have an edge on
    // the bolt itself.
    return point + side * (GetShift() - 1.0f);
}

V3DVECTOR3 V3DGFXAdvancedArc::GetSideVertex2(const V3DVECTOR3& side, const V3DVECTOR3& point) const
{
    return point + side * (GetShift() + 1.0f);
}
