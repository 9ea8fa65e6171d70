#include "legacy/particles/V3DMetaField.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <random>
#include <tuple>

namespace {

constexpr V3DCOLOR kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
constexpr std::size_t kRoom = 65536;

/// How many pieces the triangles make, counting those that share a corner, or a corner's place, as one. Every point
/// is of a triangle.
int CountPieces(const V3DMetaField& field)
{
    const auto points = field.GetPoints();
    std::vector<std::size_t> roots(points.size());
    std::iota(roots.begin(), roots.end(), std::size_t{0});
    const auto rootOf = [&](std::size_t point) {
        while (roots[point] != point)
            point = roots[point];
        return point;
    };
    const auto join = [&](std::size_t a, std::size_t b) { roots[rootOf(a)] = rootOf(b); };

    const auto indices = field.GetIndices();
    std::vector<bool> used(points.size());
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        join(indices[i + 1], indices[i]);
        join(indices[i + 2], indices[i]);
        used[indices[i]] = used[indices[i + 1]] = used[indices[i + 2]] = true;
    }
    EXPECT_THAT(used, testing::Each(true));

    // Where the grid's tiles meet, each has corners of its own.
    constexpr float kSamePlace = 1e-4f;
    std::vector<std::size_t> byX(points.size());
    std::iota(byX.begin(), byX.end(), std::size_t{0});
    std::ranges::sort(byX, {}, [&](std::size_t point) { return points[point].vPos.x; });
    for (std::size_t i = 0; i < byX.size(); ++i) {
        const V3DVECTOR3& one = points[byX[i]].vPos;
        for (std::size_t j = i + 1; j < byX.size() && points[byX[j]].vPos.x - one.x < kSamePlace; ++j) {
            const V3DVECTOR3& other = points[byX[j]].vPos;
            if (std::abs(other.y - one.y) < kSamePlace && std::abs(other.z - one.z) < kSamePlace)
                join(byX[i], byX[j]);
        }
    }

    int pieces = 0;
    for (std::size_t point = 0; point < roots.size(); ++point)
        pieces += rootOf(point) == point ? 1 : 0;
    return pieces;
}

V3DMetaField Polygonised(std::vector<V3DMetaBall> balls, std::size_t room = kRoom)
{
    V3DMetaField field;
    field.Polygonise(balls, room, 6 * room);
    return field;
}

TEST(MetaField, ABallAloneIsAClosedSphereOfItsRadiusThatFacesOut)
{
    const V3DVECTOR3 center(1, 2, 3);
    for (const float tension : {0.0f, 5.0f, 100.0f}) {
        const V3DMetaField field = Polygonised({{center, 1.0f, tension, kRed}});
        ASSERT_GT(field.GetIndices().size(), 300u) << tension;
        for (const V3DMetaPoint& point : field.GetPoints()) {
            const V3DVECTOR3 out = point.vPos - center;
            EXPECT_NEAR(out.Magnitude(), 1.0f, 0.05f) << tension;
            EXPECT_GT(V3DDotProduct(point.vNormal, V3DNormalize(out)), 0.97f) << tension;
            EXPECT_EQ(point.color, kRed);
        }

        // Clockwise from outside: in a left-handed world the face's cross product points out (or is zero, where the
        // surface runs through a grid point). Every edge is shared by two triangles, once each way.
        std::map<std::pair<int, int>, int> edges;
        const auto points = field.GetPoints();
        const auto indices = field.GetIndices();
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const V3DVECTOR3 a = points[indices[i]].vPos, b = points[indices[i + 1]].vPos,
                             c = points[indices[i + 2]].vPos;
            EXPECT_GT(V3DDotProduct(V3DCrossProduct(b - a, c - a), (a + b + c) / 3 - center), -1e-6f);
            for (int corner = 0; corner < 3; ++corner)
                ++edges[{indices[i + corner], indices[i + (corner + 1) % 3]}];
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
        }
    }
}

TEST(MetaField, NearBallsFlowTogetherUnlessTheirTensionKeepsThemApart)
{
    struct Case {
        float gap;
        float tension;
        int pieces;
    };
    for (const auto& [gap, tension, pieces] : {Case{0.5f, 0, 1}, {0.5f, 10, 2}, {1.5f, 0, 2}, {-0.5f, 10, 1}}) {
        const float x = 1 + gap / 2;
        const V3DMetaField field = Polygonised({{{-x, 0, 0}, 1, tension, kRed}, {{x, 0, 0}, 1, tension, kBlue}});
        EXPECT_EQ(CountPieces(field), pieces) << gap << " " << tension;
    }

    // The neck between a red and a blue ball is of both.
    const V3DMetaField field = Polygonised({{{-1.25f, 0, 0}, 1, 0, kRed}, {{1.25f, 0, 0}, 1, 0, kBlue}});
    const auto neck = std::ranges::min_element(field.GetPoints(), {},
                                               [](const V3DMetaPoint& point) { return std::abs(point.vPos.x); });
    ASSERT_NE(neck, field.GetPoints().end());
    EXPECT_LT(std::abs(neck->vPos.x), 0.2f);
    EXPECT_GT(V3DColorRed(neck->color), 80);
    EXPECT_GT(V3DColorBlue(neck->color), 80);
}

TEST(MetaField, BallsThatReachEachOtherWithoutFlowingTogetherStaySpheres)
{
    const V3DMetaField field = Polygonised({{{-1.75f, 0, 0}, 1, 0, kRed}, {{1.75f, 0, 0}, 1, 0, kBlue}});
    ASSERT_EQ(CountPieces(field), 2);
    for (const V3DMetaPoint& point : field.GetPoints()) {
        const V3DVECTOR3 out = point.vPos - V3DVECTOR3(point.vPos.x < 0 ? -1.75f : 1.75f, 0, 0);
        EXPECT_NEAR(out.Magnitude(), 1.0f, 0.05f);
        EXPECT_GT(V3DDotProduct(point.vNormal, V3DNormalize(out)), 0.97f);
        EXPECT_EQ(point.color, point.vPos.x < 0 ? kRed : kBlue);
    }
}

TEST(MetaField, ALongStreamOfSmallBallsIsSampledAsFinelyAsAShortOne)
{
    const auto stream = [](int count, const V3DVECTOR3& step) {
        std::vector<V3DMetaBall> balls;
        for (int ball = 0; ball < count; ++ball)
            balls.push_back({step * static_cast<float>(ball), 0.1f, 0, kRed});
        return balls;
    };
    for (const V3DVECTOR3& step : {V3DVECTOR3(0.1f, 0, 0), V3DVECTOR3(0.058f, 0.058f, 0.058f)}) {
        const std::vector<V3DMetaBall> balls = stream(100, step);
        const std::size_t shortPoints = Polygonised(stream(10, step)).GetPoints().size();
        const V3DMetaField field = Polygonised(balls);
        EXPECT_GT(field.GetPoints().size(), 8 * shortPoints);

        // Every ball is wrapped, and nothing strays from the stream.
        std::vector<bool> wrapped(balls.size());
        for (const V3DMetaPoint& point : field.GetPoints()) {
            const auto nearest = std::ranges::min_element(
                balls, {}, [&](const V3DMetaBall& ball) { return (point.vPos - ball.vCenter).SquaredMagnitude(); });
            EXPECT_LT((point.vPos - nearest->vCenter).Magnitude(), 0.15f);
            wrapped[nearest - balls.begin()] = true;
        }
        EXPECT_THAT(wrapped, testing::Each(true));
    }
}

/// A winding stream of small, large and tense balls of all colours, each within reach of the last, over many tiles in
/// each direction.
std::vector<V3DMetaBall> WindingStream()
{
    std::minstd_rand random(7);
    const auto unit = [&] { return static_cast<float>(random() % 1000) / 1000.0f; };
    std::vector<V3DMetaBall> balls;
    V3DVECTOR3 at;
    for (int ball = 0; ball < 80; ++ball) {
        at += V3DNormalize(V3DVECTOR3(unit() - 0.5f, unit() - 0.5f, unit() - 0.5f)) * 0.15f;
        balls.push_back({at, ball % 10 == 0 ? 0.5f : 0.1f + 0.2f * unit(), ball % 3 == 0 ? 20 * unit() : 0.0f,
                         V3DColorRGBA(unit(), unit(), unit(), 1.0f)});
    }
    return balls;
}

/// A large ball whose level only just reaches the border of the next tile in x, where a small tense ball, linked to
/// it by a third, crosses the face between the tiles. The grid starts a cell before the large ball's reach, and its
/// cells are a third of the small ball's radius, so the large ball's level ends at point 95 along x, a tile's border
/// point before the face at 96.
std::vector<V3DMetaBall> ReachingTheNextBorder()
{
    constexpr float kLarge = 0.7625f, kCell = 0.1f / 3;
    const float x = -2 * kLarge - kCell + 96 * kCell + 0.09f;
    return {{{0, 0, 0}, kLarge, 0, kRed}, {{x, 0, 0}, 0.1f, 100, kBlue}, {{x, 0.38f, 0}, 0.15f, 0, kRed}};
}

TEST(MetaField, TilesThatMeetAgreeOnTheCornersTheyShare)
{
    for (const auto& balls : {WindingStream(), ReachingTheNextBorder()}) {
        const V3DMetaField field = Polygonised(balls);
        ASSERT_LT(field.GetPoints().size(), kRoom - 1000);

        // Where tiles meet, each has its own corners of the same crossings: they must lie in exactly the same place,
        // face and colour alike, so that the surface, joined by the places of its corners, is closed.
        const auto points = field.GetPoints();
        std::map<std::tuple<float, float, float>, std::size_t> places;
        std::vector<std::size_t> placeOf;
        for (std::size_t point = 0; point < points.size(); ++point) {
            const V3DVECTOR3& at = points[point].vPos;
            const auto [place, isNew] = places.try_emplace({at.x, at.y, at.z}, point);
            EXPECT_EQ(points[point].vNormal, points[place->second].vNormal);
            EXPECT_EQ(points[point].color, points[place->second].color);
            placeOf.push_back(place->second);
        }
        EXPECT_GT(points.size(), places.size() + 100);

        std::map<std::pair<std::size_t, std::size_t>, int> edges;
        const auto indices = field.GetIndices();
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            for (int corner = 0; corner < 3; ++corner) {
                const std::size_t from = placeOf[indices[i + corner]], to = placeOf[indices[i + (corner + 1) % 3]];
                if (from != to)
                    ++edges[{from, to}];
            }
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
        }
    }
}

TEST(MetaField, SmallBallsFarApartAreEachSampledFinely)
{
    const V3DMetaField field = Polygonised({{{-50, 0, 0}, 0.1f, 0, kRed}, {{50, 0, 0}, 0.1f, 0, kBlue}});
    EXPECT_EQ(CountPieces(field), 2);
    for (const V3DMetaPoint& point : field.GetPoints())
        EXPECT_NEAR((point.vPos - V3DVECTOR3(point.vPos.x < 0 ? -50 : 50, 0, 0)).Magnitude(), 0.1f, 0.01f);
}

TEST(MetaField, ACrowdOfLargeBallsBesideASmallOneGrowsItsCellsRatherThanSplatEachOverEveryTile)
{
    // The small ball alone would ask for cells so fine that each large ball reached nearly every tile.
    std::minstd_rand random(3);
    const auto unit = [&] { return static_cast<float>(random() % 1000) / 1000.0f; };
    std::vector<V3DMetaBall> crowd;
    for (int ball = 0; ball < 1000; ++ball)
        crowd.push_back({{0.2f * unit(), 0.2f * unit(), 0.2f * unit()}, 1, 0, kRed});
    const std::size_t alone = Polygonised(crowd).GetPoints().size();
    crowd.push_back({{0.1f, 0.1f, 0.1f}, 1e-5f, 0, kBlue});
    const V3DMetaField field = Polygonised(crowd);
    EXPECT_FALSE(field.GetIndices().empty());
    EXPECT_LE(field.GetPoints().size(), alone);
    // So many fields add up to one nearly at their reach, twice their radius, give or take a coarse cell.
    for (const V3DMetaPoint& point : field.GetPoints())
        EXPECT_NEAR((point.vPos - V3DVECTOR3(0.1f, 0.1f, 0.1f)).Magnitude(), 2.1f, 0.5f);
}

TEST(MetaField, KeepsToItsRoomAndPassesOverWhatIsNoBall)
{
    EXPECT_TRUE(Polygonised({}).GetPoints().empty());
    const V3DMetaField none = Polygonised({{{0, 0, 0}, 0, 0, kRed},
                                           {{0, 0, 0}, -1, 0, kRed},
                                           {{0, 0, 0}, NAN, 0, kRed},
                                           {{INFINITY, 0, 0}, 1, 0, kRed},
                                           {{0, NAN, 0}, 1, 0, kRed},
                                           {{0, 0, 0}, 3e38f, 0, kRed}});
    EXPECT_TRUE(none.GetPoints().empty());
    // Of huge balls that reach each other, only what is a number is drawn.
    for (const float radius : {1e18f, 1e19f, 1e20f, 3e37f}) {
        const V3DMetaField huge =
            Polygonised({{{0, 0, 0}, radius, 0, kRed}, {{1.25f * radius, 0, 0}, radius, 0, kRed}});
        for (const V3DMetaPoint& point : huge.GetPoints())
            EXPECT_TRUE(std::isfinite(point.vPos.x) && std::isfinite(point.vNormal.x)) << radius;
    }
    // A speck is passed over, and a small ball beside a large one would ask for more cells than any grid holds; the
    // cells grow instead.
    const V3DMetaField speck = Polygonised({{{0, 0, 0}, 1e-30f, 0, kRed}, {{0.5f, 0, 0}, 1, 0, kRed}});
    EXPECT_EQ(speck.GetPoints().size(), Polygonised({{{0.5f, 0, 0}, 1, 0, kRed}}).GetPoints().size());
    const V3DMetaField small = Polygonised({{{0, 0, 0}, 1e-5f, 0, kRed}, {{0.5f, 0, 0}, 1, 0, kRed}});
    EXPECT_FALSE(small.GetIndices().empty());
    for (const V3DMetaPoint& point : small.GetPoints())
        EXPECT_NEAR((point.vPos - V3DVECTOR3(0.5f, 0, 0)).Magnitude(), 1.0f, 0.1f);
    const V3DMetaField untense = Polygonised({{{-1.25f, 0, 0}, 1, NAN, kRed}, {{1.25f, 0, 0}, 1, INFINITY, kRed}});
    EXPECT_FALSE(untense.GetIndices().empty());
    for (const V3DMetaPoint& point : untense.GetPoints())
        EXPECT_TRUE(std::isfinite(point.vPos.SquaredMagnitude()) && std::isfinite(point.vNormal.x));

    const V3DMetaField cramped = Polygonised({{{0, 0, 0}, 1, 0, kRed}, {{1, 0, 0}, 1, 0, kRed}}, 40);
    EXPECT_LE(cramped.GetPoints().size(), 40u);
    EXPECT_FALSE(cramped.GetIndices().empty());
    for (const std::uint16_t index : cramped.GetIndices())
        EXPECT_LT(index, cramped.GetPoints().size());
}

} // namespace
