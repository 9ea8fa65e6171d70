#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "TBFWEditorLib/mesh/CharVertex.h"
#include "foundation/containers/VArray.h"
#include "foundation/math/VRect.h"

#include <cstdint>

class CharOutline;
class V3DGFXEx;

// The board's small geometry, and the inspections of effects that the quotas use. Results that become pixels are
// truncated toward zero.

/// All zero for no points.
VRect GetPointsBoundingRect(const FWPoint* pPoints, int count);
VRect GetPointsBoundingRect(const VArray<FWPoint>& points);

/// Of every vertex of every contour; all zero for none.
VRect GetOutlineBoundingRect(const CharOutline& outline);

/// Turns by the angle in radians about the centre: clockwise on the board, whose y points down.
FWPoint RotatePoint(float x, float y, float centreX, float centreY, double angle);
void RotatePoints(const FWPoint* pSource, FWPoint* pDestination, int count, float centreX, float centreY, double angle);
/// The destination takes the source's size first; false when there was no room.
bool RotatePointArray(const VArray<FWPoint>& source, VArray<FWPoint>& destination, float centreX, float centreY,
                      double angle);

void CopyPointArray(VArray<FWPoint>& destination, const VArray<FWPoint>& source);
CharVertex PointToVertex(FWPoint point);

/// Into the rectangle, edges included.
FWPoint ClampPoint(FWPoint& point, const VRect& bounds);

/// Moves the rectangle, keeping its size, until it lies inside the bounds; one that is too large ends on the top or
/// left edge.
void ClampRectInside(VRect& rect, const VRect& bounds);

/// b − a.
FWPoint SubtractPoints(FWPoint a, FWPoint b);
double PointDistance(FWPoint a, FWPoint b);

/// Of a 16.16 number.
double FixedToDouble(std::int32_t value);

/// How many particles the effect's particle systems keep alive at once, at most their quotas.
int GetParticleEstimate(const V3DGFXEx& effect);
int GetSoundElementCount(const V3DGFXEx& effect);
void RemoveSoundElements(V3DGFXEx& effect);
