/*
 * A firework with the least behaviour its base class demands: asking for its profile throws,
 * copying one does nothing, and joining a group reports success but leaves the group as it was.
 */
#include "support/TBFWEditorLib/BareFirework.h"

#include <stdexcept>

constinit const FWRuntimeClass BareFirework::kRuntimeClass{"BareFirework", &FWNewObject<BareFirework>,
                                                           &FWFirework::kRuntimeClass};

FWAssemblyProfile& BareFirework::GetProfile()
{
    throw std::logic_error("a bare firework has no profile");
}

void BareFirework::CopyProfile(const FWAssemblyProfile& /*profile*/) {}

bool BareFirework::AddToGroup(FWFireworkGroup& /*group*/, const V3DMATRIX4& /*parent*/, float /*fTimeOffset*/)
{
    return true;
}
