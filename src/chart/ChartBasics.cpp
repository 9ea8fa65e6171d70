/*
 * Counts up the ids of a run and measures the straight distance between two points.
 */
#include "chart/ChartBasics.h"

#include <cmath>

int GenerateUniqueID()
{
    static int s_iLastId = 0;
    return ++s_iLastId;
}

float Distance2D(float x1, float y1, float x2, float y2)
{
    return std::hypot(x1 - x2, y1 - y2);
}
