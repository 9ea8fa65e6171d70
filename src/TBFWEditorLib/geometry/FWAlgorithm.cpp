/*
 * Supplies the integer geometry of the drawing board and the counts of particles and sounds in an
 * effect. The functions keep no state. Rotation goes from the array forms down to RotatePoint, so
 * one formula decides every pixel. The inspections walk an effect's elements and choose them by
 * type; only RemoveSoundElements changes the effect.
 */
#include "TBFWEditorLib/geometry/FWAlgorithm.h"

#include "TBFWEditorLib/mesh/CharOutline.h"
#include "foundation/math/VRounding.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/particles/V3DGFXParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace {

constexpr float kMsPerSecond = 1000.0f;

// A range test, so it depends on the order of the enumerators. GetParticleEstimate casts to
// V3DGFXParticleSystem on its answer, so a type let in here must be of that class.
bool IsParticleSystem(GfxElementType type)
{
    // Curve particles are left out of the estimate.
    return type >= GfxElementType::PointParticles && type <= GfxElementType::CylinderParticles;
}

int EstimateParticles(const V3DGFXParticleSystem& system)
{
    const V3DGFXEmitter* const pEmitter = system.GetEmitter();
    if (!pEmitter)
        return 0;
    const float rate = pEmitter->GetProperty(V3DGFXEmitter::kEmissionRate).ToFloat();
    const float lifeMs = pEmitter->GetProperty(V3DGFXEmitter::kTTL).ToFloat();
    // Lifetime times rate is the number alive in a steady state: 2000 ms at 50 a second gives 100.
    // A quota of 80 would lower that to 80, while kNoQuota leaves it at 100.
    const int estimate = TruncateToInt(lifeMs / kMsPerSecond * rate);
    const int quota = system.GetQuota();
    return quota != GfxParticleSettings::kNoQuota && quota < estimate ? quota : estimate;
}

} // namespace

VRect GetPointsBoundingRect(const FWPoint* pPoints, int count)
{
    if (count <= 0)
        return {};
    // Starts inside out, so that the first point sets all four edges. The points (-3, 5) and (4,
    // -2) give left -3, top -2, right 4, bottom 5; right and bottom are the largest coordinates
    // themselves, not one past them.
    VRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const FWPoint& point : std::span(pPoints, count)) {
        box.left = std::min(box.left, point.x);
        box.top = std::min(box.top, point.y);
        box.right = std::max(box.right, point.x);
        box.bottom = std::max(box.bottom, point.y);
    }
    return box;
}

VRect GetPointsBoundingRect(const VArray<FWPoint>& points)
{
    return GetPointsBoundingRect(points.begin(), points.GetSize());
}

VRect GetOutlineBoundingRect(const CharOutline& outline)
{
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::lowest();
    // Contours may exist without vertices, so the flag, not the contour count, tells whether the
    // limits above were ever replaced.
    bool hasVertices = false;
    for (const auto& pContour : outline.GetContours()) {
        for (const CharVertex& vertex : pContour->GetVertices()) {
            hasVertices = true;
            left = std::min(left, static_cast<float>(vertex.x));
            top = std::min(top, static_cast<float>(vertex.y));
            right = std::max(right, static_cast<float>(vertex.x));
            bottom = std::max(bottom, static_cast<float>(vertex.y));
        }
    }
    if (!hasVertices)
        return {};
    // Truncation pulls edges toward zero on both sides: -2.7 becomes -2 and 2.7 becomes 2.
    return {TruncateToInt(left), TruncateToInt(top), TruncateToInt(right), TruncateToInt(bottom)};
}

FWPoint RotatePoint(float x, float y, float centreX, float centreY, double angle)
{
    // Kept in this form, term by term: the last bit of a result decides a pixel.
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const double cx = centreX;
    const double cy = centreY;
    // The usual turn about a centre, multiplied out. With the centre at the origin and a quarter
    // turn, (10, 0) becomes (0, 10), which lies below the origin on the board.
    const double turnedX = cosine * x - sine * y + (1.0 - cosine) * cx + sine * cy;
    const double turnedY = (1.0 - cosine) * cy + cosine * y + sine * x - sine * cx;
    return {TruncateToInt(turnedX), TruncateToInt(turnedY)};
}

void RotatePoints(const FWPoint* pSource, FWPoint* pDestination, int count, float centreX, float centreY, double angle)
{
    // The destination needs room for count points. It may be the source itself, since each point
    // is read in full before its own slot is written.
    for (int i = 0; i < count; ++i) {
        pDestination[i] =
            RotatePoint(static_cast<float>(pSource[i].x), static_cast<float>(pSource[i].y), centreX, centreY, angle);
    }
}

bool RotatePointArray(const VArray<FWPoint>& source, VArray<FWPoint>& destination, float centreX, float centreY,
                      double angle)
{
    // RotatePoints does not size its output, so this has to succeed before the first write.
    if (!destination.SetSize(source.GetSize()))
        return false;
    RotatePoints(source.begin(), destination.begin(), source.GetSize(), centreX, centreY, angle);
    return true;
}

void CopyPointArray(VArray<FWPoint>& destination, const VArray<FWPoint>& source)
{
    destination = source;
}

CharVertex PointToVertex(FWPoint point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

// Changes the caller's point as well as returning it.
FWPoint ClampPoint(FWPoint& point, const VRect& bounds)
{
    if (point.x < bounds.left)
        point.x = bounds.left;
    else if (point.x > bounds.right)
        point.x = bounds.right;
    if (point.y < bounds.top)
        point.y = bounds.top;
    else if (point.y > bounds.bottom)
        point.y = bounds.bottom;
    return point;
}

void ClampRectInside(VRect& rect, const VRect& bounds)
{
    // Both edges move by the same amount, which keeps the size: from -5 to 15 against a lower
    // bound of 0 becomes 0 to 20.
    const auto shift = [](int& low, int& high, int by) {
        low += by;
        high += by;
    };
    if (rect.top < bounds.top)
        shift(rect.top, rect.bottom, bounds.top - rect.top);
    else if (rect.bottom > bounds.bottom)
        shift(rect.top, rect.bottom, bounds.bottom - rect.bottom);
    if (rect.left < bounds.left)
        shift(rect.left, rect.right, bounds.left - rect.left);
    else if (rect.right > bounds.right)
        shift(rect.left, rect.right, bounds.right - rect.right);
}

FWPoint SubtractPoints(FWPoint a, FWPoint b)
{
    return {b.x - a.x, b.y - a.y};
}

double PointDistance(FWPoint a, FWPoint b)
{
    // Converted before subtracting, so that points far apart cannot overflow an int.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double FixedToDouble(std::int32_t value)
{
    constexpr double kOne = 65536.0;
    // The shift rounds down and the low 16 bits are added as a positive fraction, which also holds
    // for negative values: 0x18000 gives 1.5, and -0x8000 gives -1 + 0.5 = -0.5.
    return static_cast<double>(value & 0xFFFF) / kOne + static_cast<double>(value >> 16);
}

int GetParticleEstimate(const V3DGFXEx& effect)
{
    int total = 0;
    for (const auto& pElement : effect.GetElements()) {
        if (IsParticleSystem(pElement->GetType()))
            total += EstimateParticles(static_cast<const V3DGFXParticleSystem&>(*pElement));
    }
    return total;
}

int GetSoundElementCount(const V3DGFXEx& effect)
{
    return static_cast<int>(std::ranges::count_if(
        effect.GetElements(), [](const auto& pElement) { return pElement->GetType() == GfxElementType::Sound; }));
}

void RemoveSoundElements(V3DGFXEx& effect)
{
    // Collected first, because removing an element inside the loop would change the list being
    // walked.
    std::vector<V3DGFXElement*> sounds;
    for (const auto& pElement : effect.GetElements()) {
        if (pElement->GetType() == GfxElementType::Sound)
            sounds.push_back(pElement.get());
    }
    for (V3DGFXElement* pSound : sounds)
        effect.RemoveElement(pSound);
}
