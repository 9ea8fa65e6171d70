#pragma once

#include "skin/skeleton/V3DPose.h"

#include <optional>
#include <vector>

/// Collects the poses that the action channels hand one bone during a frame, and makes one of them.
class V3DPoseMixer {
public:
    void Add(const V3DPose& pose, float fWeight, V3DBlendMode mode);

    /// The pose in skeleton space that overrules the others, if there is one.
    const V3DPose* GetAbsolute() const;

    /// The weighted average, whose rotation is not normalised. None without poses, or when their weights cancel out.
    std::optional<V3DPose> Blend() const;
    void ApplyAdditive(V3DPose& pose) const;

    /// Keeps its room for the next frame.
    void Clear();

private:
    struct State {
        V3DPose pose;
        float fWeight;
        V3DBlendMode mode;
    };

    std::vector<State> m_aBlended;
    std::vector<State> m_aAdditive;
};
