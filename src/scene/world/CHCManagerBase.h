#pragma once

#include <cstdint>

class CHCViewport;
class V3DViewport;
struct TRACEQUERY;

/// One of the world's managers of stage objects. The world ticks and draws each, and offers it the water's
/// pictures; a manager draws in those only what it overrides them for.
class CHCManagerBase {
public:
    CHCManagerBase() = default;
    CHCManagerBase(const CHCManagerBase&) = delete;
    CHCManagerBase& operator=(const CHCManagerBase&) = delete;
    virtual ~CHCManagerBase() = default;

    /// Safe to repeat.
    virtual void Release() {}

    virtual bool Tick(std::uint32_t /*dwDeltaTime*/) { return true; }
    virtual bool Render(V3DViewport* /*pViewport*/) { return true; }

    // The mirrored and the refracted picture of the water.
    virtual bool RenderForReflect(CHCViewport* /*pViewport*/) { return true; }
    virtual bool RenderForRefract(CHCViewport* /*pViewport*/) { return true; }

    /// Whether the query's ray hit something of this manager's.
    virtual bool TraceQuery(TRACEQUERY* /*pQuery*/) { return false; }
};
