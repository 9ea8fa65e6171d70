#pragma once

#include <span>
#include <vector>

namespace physics {

class NxStream;

/// Works on cooked meshes. Their bytes are opaque here, so rescaling copies them and notes the factor.
class NxCookingInterface {
public:
    /// False when the interface is closed, or a stream fails.
    bool scaleCookedConvexMesh(NxStream& source, float scale, NxStream& destination);
    void close() { m_bOpen = false; }

    bool isOpen() const { return m_bOpen; }
    std::span<const float> getAppliedScales() const { return m_aAppliedScales; }

private:
    bool m_bOpen = true;
    std::vector<float> m_aAppliedScales;
};

} // namespace physics
