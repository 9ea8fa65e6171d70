#pragma once

#include "foundation/math/V3DVector.h"

class CHCBezierRoute;

/// Moves along a route in time. It does not own the route, which must outlive it or be unbound first. Times are
/// milliseconds.
class CHCRouteWalker {
public:
    enum LoopMode : int { kOnce = 0, kLoop = 1, kBackAndForth = 2 };

    struct State {
        V3DVECTOR3 vPos;
        V3DVECTOR3 vDir;
        float fAspect = 0;
        float fFOV = 0; ///< in degrees
    };

    /// Always true. The walker stands at the start until it plays.
    bool Bind(CHCBezierRoute* pRoute);
    /// From the start, forward. False without a route, or on one that cannot be walked (CHCBezierRoute::IsWalkable),
    /// which then is not played.
    bool Play(int iLoopMode);
    /// While it plays, the walker turns round where it stands.
    void SetDirection(bool bForward);

    /// True.
    bool Tick(int iDeltaTime);

    /// How far along its segment the walker is, from 0 to 1; segment 0 at 0 without a route that can be walked.
    float GetProgress(int* piSegment) const;
    /// The origin without a route.
    V3DVECTOR3 GetPos() const;
    /// False without a route that can be walked.
    bool GetState(State& state) const;
    /// 0 without a route.
    float GetSize() const;

    CHCBezierRoute* GetRoute() const { return m_pRoute; }
    /// Bound to a route that can be walked: the walker has a place on it.
    bool HasPath() const;
    bool IsPlaying() const { return m_bPlaying; }
    bool IsFinished() const { return m_bFinished; }
    bool IsForward() const { return m_bForward; }
    int GetTotalTime() const { return m_iTotalTime; }
    int GetElapsedTime() const { return m_iElapsed; }

private:
    int SegmentDuration(int iSegment) const;
    void TickForward();
    void TickBackward();

    CHCBezierRoute* m_pRoute = nullptr;
    bool m_bForward = true;
    int m_iTotalTime = 0;
    int m_iElapsed = 0;
    int m_iSegment = 0;
    int m_iSegmentTime = 0;
    int m_iSegmentStart = 0;
    bool m_bPlaying = false;
    bool m_bFinished = false;
    int m_iLoopMode = kLoop;
};
