#pragma once

struct BrushTraceInfo;

/// What the ornaments see of the world that holds them.
class CHCOrnamentWorld {
public:
    /// 0 by day to 1 by night.
    virtual float GetDayNightFactor() const = 0;
    /// Traces the world's trees and keeps the nearer hit in the record; false without a forest or a hit.
    virtual bool TraceForest(BrushTraceInfo& trace) = 0;

protected:
    ~CHCOrnamentWorld() = default;
};
