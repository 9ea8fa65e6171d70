#pragma once

#include <span>

class V3DSkeleton;
class V3DSklTrackSet;

/// Bakes tracks in skeleton space, by running a skeleton through a track set frame by frame. Both are borrowed.
class V3DAbsTrackMaker {
public:
    V3DAbsTrackMaker(V3DSkeleton* pSkeleton, V3DSklTrackSet* pTrackSet) : m_pSkeleton(pSkeleton), m_pTrackSet(pTrackSet)
    {
    }

    /// Passes over joints that have no relative tracks, or absolute ones already. The skeleton is left in the last
    /// frame's pose.
    bool Make(std::span<const int> aJoints);

private:
    void PoseSkeleton(int iTime);

    V3DSkeleton* m_pSkeleton;
    V3DSklTrackSet* m_pTrackSet;
};
