/*
 * Fits turned boxes to point clouds and tests points against them. The covariance of the points
 * goes to a Jacobi solver, whose eigenvectors become the box axes; the points are then projected
 * on those axes to find the centre and half sizes. Merging two boxes runs the same path over their
 * corners. Each non-empty build ends with UpdateExtAxes, because the corners are made from the
 * scaled axes.
 */
#include "foundation/math/V3DOBB.h"

#include <algorithm>

namespace {

constexpr int kAxisCount = 3;
using Rows = std::array<V3DVECTOR3, kAxisCount>;

/// Taken about the mean: sums of raw squares would drown a small cloud that lies far from the origin.
Rows Covariance(std::span<const V3DVECTOR3> points)
{
    // There must be at least one point, as the sums are divided by the count; V3DComputeOBBAxes
    // turns empty input away first.
    const auto count = static_cast<float>(points.size());
    V3DVECTOR3 mean;
    for (const V3DVECTOR3& point : points)
        mean += point;
    mean /= count;

    Rows covariance;
    for (const V3DVECTOR3& point : points) {
        const V3DVECTOR3 offset = point - mean;
        // Adds the outer product of the offset with itself, one row at a time, which keeps the
        // result symmetric as JacobiSolver requires.
        for (int row = 0; row < kAxisCount; ++row)
            covariance[row] += offset[row] * offset;
    }
    for (V3DVECTOR3& row : covariance)
        row /= count;
    return covariance;
}

/// Whether adding `amount` is lost in rounding. Relies on strict single precision.
bool IsNegligible(float amount, float against)
{
    // `amount` must not be negative. In single precision 1 + 1e-9 is still 1, so 1e-9 is
    // negligible against 1; against 0 only 0 is.
    return std::fabs(against) + amount == std::fabs(against);
}

/// The eigenvectors of a symmetric matrix by the cyclic Jacobi method: plane rotations, each of which zeroes one
/// off-diagonal pair, until the matrix is diagonal.
class JacobiSolver {
public:
    explicit JacobiSolver(const Rows& symmetric) : m_aMatrix(symmetric) {}

    Rows Solve()
    {
        for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
            const float remaining =
                std::fabs(m_aMatrix[0][1]) + std::fabs(m_aMatrix[0][2]) + std::fabs(m_aMatrix[1][2]);
            // An exact test is enough, because Rotate and SetPair store true zeros.
            if (remaining == 0.0f)
                break;
            // Early sweeps spend rotations on the large elements only. Off-diagonals of 4, 4 and 1
            // add up to 9 and give a threshold of 0.2. The largest element is at least a third of
            // the sum, so it always exceeds the threshold.
            const float threshold = sweep < kCoarseSweeps ? kCoarseShare * remaining : 0.0f;
            for (const auto [p, q] : {Pair{0, 1}, Pair{0, 2}, Pair{1, 2}}) {
                // Only from the fifth sweep on are tiny elements dropped without a rotation. A
                // pair that is already zero never reaches Rotate, which would divide by it.
                if (sweep > kCoarseSweeps && IsLostInDiagonal(p, q))
                    SetPair(p, q, 0.0f);
                else if (std::fabs(m_aMatrix[p][q]) > threshold)
                    Rotate(p, q);
            }
        }
        return m_aVectors;
    }

private:
    struct Pair {
        int p, q;
    };

    // Bounds the loop; if it runs out, Solve returns the vectors reached so far.
    static constexpr int kMaxSweeps = 50;
    /// The first sweeps pass over elements below a share of the off-diagonal sum.
    static constexpr int kCoarseSweeps = 3;
    static constexpr float kCoarseShare = 0.2f / (kAxisCount * kAxisCount);
    static constexpr float kRoundingMargin = 100.0f;

    float WithMargin(int p, int q) const { return kRoundingMargin * std::fabs(m_aMatrix[p][q]); }

    bool IsLostInDiagonal(int p, int q) const
    {
        return IsNegligible(WithMargin(p, q), m_aMatrix[p][p]) && IsNegligible(WithMargin(p, q), m_aMatrix[q][q]);
    }

    // Writes both mirrored elements, so the matrix stays symmetric and either half can be read.
    void SetPair(int p, int q, float value) { m_aMatrix[p][q] = m_aMatrix[q][p] = value; }

    /// The tangent of the smaller angle that zeroes element (p, q).
    float RotationTangent(int p, int q) const
    {
        const float gap = m_aMatrix[q][q] - m_aMatrix[p][p];
        // For a gap this large the full formula reduces to element / gap, and theta need not be
        // squared. The gap cannot be zero here, since the element is not.
        if (IsNegligible(WithMargin(p, q), gap))
            return m_aMatrix[p][q] / gap;
        const float theta = 0.5f * gap / m_aMatrix[p][q];
        // The tangent never exceeds 1, so a turn is at most 45 degrees. Equal diagonal elements
        // give theta 0 and tangent 1: with 2 and 2 on the diagonal and 1 beside them, Rotate
        // leaves 1 and 3.
        const float tangent = 1.0f / (std::fabs(theta) + std::sqrt(1.0f + theta * theta));
        return theta < 0.0f ? -tangent : tangent;
    }

    void Rotate(int p, int q)
    {
        const float t = RotationTangent(p, q);
        const float c = 1.0f / std::sqrt(1.0f + t * t);
        const float s = t * c;

        // Both diagonal updates need the old element (p, q), so it is cleared only after them.
        m_aMatrix[p][p] -= t * m_aMatrix[p][q];
        m_aMatrix[q][q] += t * m_aMatrix[p][q];
        SetPair(p, q, 0.0f);

        // The three indices add up to 3, so this is the one left over: 2 for the pair (0, 1).
        const int third = kAxisCount - p - q;
        // Both values are copied first, because the first SetPair overwrites one that the second
        // still needs.
        const float withP = m_aMatrix[third][p], withQ = m_aMatrix[third][q];
        SetPair(third, p, c * withP - s * withQ);
        SetPair(third, q, s * withP + c * withQ);

        const V3DVECTOR3 vectorP = m_aVectors[p], vectorQ = m_aVectors[q];
        m_aVectors[p] = c * vectorP - s * vectorQ;
        m_aVectors[q] = s * vectorP + c * vectorQ;
    }

    Rows m_aMatrix;
    // Starts as the identity and collects every rotation. Each row ends up as the eigenvector for
    // the diagonal element with the same index.
    Rows m_aVectors{g_vAxisX, g_vAxisY, g_vAxisZ};
};

V3DVECTOR3 ProjectOnAxes(const V3DVECTOR3& v, const V3DOBB& box)
{
    // Reads the axes alone, so Build can use it before the centre and extents are known.
    return {V3DDotProduct(v, box.XAxis), V3DDotProduct(v, box.YAxis), V3DDotProduct(v, box.ZAxis)};
}

} // namespace

V3DMATRIX3 V3DComputeOBBAxes(std::span<const V3DVECTOR3> points)
{
    if (points.empty())
        return V3DIdentityMatrix3();
    const Rows axes = JacobiSolver(Covariance(points)).Solve();
    // Normalising removes the drift in length that repeated rotations leave.
    return {V3DNormalize(axes[0]), V3DNormalize(axes[1]), V3DNormalize(axes[2])};
}

bool V3DOBB::IsPointIn(const V3DVECTOR3& point) const
{
    const V3DVECTOR3 distance = V3DVecAbs(ProjectOnAxes(point - Center, *this));
    return distance.x <= Extents.x && distance.y <= Extents.y && distance.z <= Extents.z;
}

void V3DOBB::Build(const V3DAABB& box)
{
    Center = box.Center;
    Extents = box.Extents;
    XAxis = g_vAxisX;
    YAxis = g_vAxisY;
    ZAxis = g_vAxisZ;
    UpdateExtAxes();
}

void V3DOBB::Build(std::span<const V3DVECTOR3> points)
{
    // Clearing comes before the points are read, so they must not lie inside this box.
    Clear();
    if (points.empty())
        return;

    const V3DMATRIX3 axes = V3DComputeOBBAxes(points);
    XAxis = axes.GetRow(0);
    YAxis = axes.GetRow(1);
    ZAxis = axes.GetRow(2);

    // Starts from a real point; starting from zero would stretch the box to the origin's
    // projection.
    V3DVECTOR3 mins = ProjectOnAxes(points.front(), *this);
    V3DVECTOR3 maxs = mins;
    for (const V3DVECTOR3& point : points)
        V3DAddToAABB(mins, maxs, ProjectOnAxes(point, *this));

    // The middle is found in axis coordinates and turned back to world space by the axis rows. A
    // span from 2 to 10 gives a coordinate of 6 and a half size of 4.
    Center = (mins + maxs) * 0.5f * axes;
    Extents = (maxs - mins) * 0.5f;
    UpdateExtAxes();
}

void V3DOBB::Build(const V3DOBB& first, const V3DOBB& second)
{
    // The corners of both boxes are copied out before Build clears this one, which is what lets
    // either argument be this box.
    std::array<V3DVECTOR3, 2 * std::tuple_size_v<V3DBoxCorners>> corners;
    const auto middle = std::ranges::copy(first.GetVertices(), corners.begin()).out;
    std::ranges::copy(second.GetVertices(), middle);
    Build(corners);
}

V3DBoxCorners V3DOBB::GetVertices() const
{
    // Four corners on the +Y side, then four on the -Y side in the same circuit, so corner i + 4
    // lies opposite corner i along Y. V3DBoxIndices depends on this order.
    return {Center - ExtX + ExtY + ExtZ, Center + ExtX + ExtY + ExtZ, Center + ExtX + ExtY - ExtZ,
            Center - ExtX + ExtY - ExtZ, Center - ExtX - ExtY + ExtZ, Center + ExtX - ExtY + ExtZ,
            Center + ExtX - ExtY - ExtZ, Center - ExtX - ExtY - ExtZ};
}
