/*
 * Feeds square contours to the tessellator and checks the triangles that come back. Triangles
 * collects corner pointers, made-up vertices and errors; Tessellate drives the calls in their
 * nested order of polygon, contour and vertex. Corners are kept as pointers into the caller's
 * contours, so those must stay alive and unmoved until the checks are done.
 */
#include "platform/tess/Tessellator.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <vector>

namespace {

using namespace tess;
using Position = std::array<double, 3>;

class Triangles final : public TessellationOutput {
public:
    void Vertex(void* pVertexData) override { m_aCorners.push_back(static_cast<Position*>(pVertexData)); }

    // A list keeps its elements in place as it grows, so the pointers handed out here stay valid.
    void* Combine(const Position& position) override { return &m_aCombined.emplace_back(position); }

    void Error() override { ++m_nErrors; }

    double Area() const
    {
        double area = 0;
        for (std::size_t i = 0; i + 2 < m_aCorners.size(); i += 3) {
            const Position& a = *m_aCorners[i];
            const Position& b = *m_aCorners[i + 1];
            const Position& c = *m_aCorners[i + 2];
            // Half the cross product of two edges; the absolute value makes winding irrelevant,
            // but overlapping triangles would count twice.
            area += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
        }
        return area;
    }

    std::vector<Position*> m_aCorners;
    std::list<Position> m_aCombined;
    int m_nErrors = 0;
};

std::vector<Position> Square(double left, double bottom, double side)
{
    return {{left, bottom, 0}, {left + side, bottom, 0}, {left + side, bottom + side, 0}, {left, bottom + side, 0}};
}

void Tessellate(std::vector<std::vector<Position>>& contours, Triangles& triangles)
{
    const auto tessellator = Tessellator::Create();
    ASSERT_NE(tessellator, nullptr);
    tessellator->SetTolerance(1.0);
    tessellator->BeginPolygon(triangles);
    for (auto& contour : contours) {
        tessellator->BeginContour();
        for (Position& position : contour)
            tessellator->AddVertex(position.data(), &position);
        tessellator->EndContour();
    }
    tessellator->EndPolygon();
}

TEST(Tessellator, CutsASquareIntoTwoTrianglesOfItsOwnVertices)
{
    std::vector<std::vector<Position>> contours{Square(0, 0, 10)};
    Triangles triangles;
    Tessellate(contours, triangles);

    ASSERT_EQ(triangles.m_aCorners.size(), 6u);
    for (Position* corner : triangles.m_aCorners)
        EXPECT_TRUE(corner >= contours[0].data() && corner < contours[0].data() + 4);
    EXPECT_DOUBLE_EQ(triangles.Area(), 100);
    EXPECT_EQ(triangles.m_nErrors, 0);
}

TEST(Tessellator, LeavesAnAreaCoveredTwiceEmptyWhateverTheDirections)
{
    std::vector<Position> turned = Square(5, 5, 10);
    std::ranges::reverse(turned);
    for (auto second : {Square(5, 5, 10), turned}) {
        std::vector<std::vector<Position>> contours{Square(0, 0, 10), second};
        Triangles triangles;
        Tessellate(contours, triangles);

        EXPECT_EQ(triangles.m_aCorners.size() % 3, 0u);
        // The outlines cross at (10, 5) and (5, 10), where neither square has a corner of its own.
        EXPECT_EQ(triangles.m_aCombined.size(), 2u);
        // The overlap, 5 to 10 on both axes, is taken from both squares, which leaves 150.
        EXPECT_DOUBLE_EQ(triangles.Area(), 100 + 100 - 2 * 25);
    }
}

} // namespace
