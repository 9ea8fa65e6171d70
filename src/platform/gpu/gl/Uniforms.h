#pragma once

#include "platform/gpu/pipeline/Aspect.h"
#include "platform/gpu/pipeline/PipelineState.h"

namespace gpu {

/// The uniforms of one program, and which aspect of the state feeds each. A program has only those that it reads.
class Uniforms {
public:
    explicit Uniforms(unsigned program);

    /// Loads those that have changed since the program, which must be in use, last drew.
    void Update(const PipelineState& state, const ChangeLog& changes);

private:
    struct Feed {
        int location;
        Aspect source;
        void (*load)(int location, const PipelineState& state);
    };

    std::vector<Feed> m_aFeeds;
    ChangeLog::Bookmark m_seen = 0;
};

} // namespace gpu
