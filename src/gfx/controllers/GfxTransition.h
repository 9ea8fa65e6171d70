#pragma once

#include "gfx/controllers/GfxCtrlType.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/GfxRecord.h"
#include "gfx/property/GfxPropertyAccess.h"

#include <algorithm>
#include <array>

/// A value that goes from one target to the next, each within its span of time.
template <class Value, int kMaxTargets>
struct GfxTransition {
    struct Target {
        Value value{};
        float fSpanMs = 100.0f;
    };

    struct Position {
        int index = 0; ///< of the target that it is going to
        float fraction = 0.0f;
    };

    GfxTransition(Value start, int count) : initial(start), iCount(count) { aTargets.fill({start}); }

    Value ValueBefore(int index) const { return index == 0 ? initial : aTargets[index - 1].value; }

    /// Nothing once all spans have passed.
    std::optional<Position> Locate(float fSeconds) const
    {
        float ms = fSeconds * kGfxMsPerSecond;
        for (int i = 0; i < iCount; ++i) {
            if (ms < aTargets[i].fSpanMs)
                return Position{i, ms / aTargets[i].fSpanMs};
            ms -= aTargets[i].fSpanMs;
        }
        return std::nullopt;
    }

    /// The count, and each target through `fields`. Those for which it has no room are read past.
    template <class Function>
    void TargetFields(Record& record, Function fields)
    {
        const std::size_t count = GfxCountField(record, "Count", static_cast<std::size_t>(iCount), sizeof(Target));
        Target surplus;
        for (std::size_t i = 0; i < count && record.Ok(); ++i)
            fields(i < aTargets.size() ? aTargets[i] : surplus);
        iCount = static_cast<int>(std::min(count, aTargets.size()));
    }

    /// The initial value and the count; then the ids go to five values, their five spans, the next five values.
    void Properties(GfxPropertyAccess& access)
    {
        constexpr int kGroup = 5;
        access.Field(kGfxCtrlPropFirst, initial);
        if (access.Field(kGfxCtrlPropFirst + 1, iCount))
            iCount = std::clamp(iCount, 0, kMaxTargets);
        for (int i = 0; i < kMaxTargets; ++i) {
            const int id = kGfxCtrlPropFirst + 2 + i / kGroup * 2 * kGroup + i % kGroup;
            access.Field(id, aTargets[i].value);
            access.Field(id + kGroup, aTargets[i].fSpanMs);
        }
    }

    Value initial;
    int iCount;
    std::array<Target, kMaxTargets> aTargets;
};
