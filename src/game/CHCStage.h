#pragma once

#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <optional>

class CHCPlayer;
class V3DSkinModel;
class V3DViewport;

/// What the game asks of the world on which the dancer stands. Times are milliseconds.
class CHCStage {
public:
    virtual ~CHCStage() = default;

    virtual void InitPlayerPos(CHCPlayer& player) = 0;

    // The time of day runs from 0 to 1.
    virtual void Tick(std::uint32_t dwDeltaTime, float fTimeOfDay) = 0;
    virtual void UpdateLights(std::uint32_t dwDeltaTime, float fTimeOfDay, const V3DVECTOR3& vCameraPos) = 0;
    virtual void UpdateSkinModelLight(V3DSkinModel& model) = 0;

    virtual void Render(V3DViewport* pViewport) = 0;
    /// Hands the game's shadow render its receivers, and has it draw.
    virtual void RenderShadows(V3DViewport* pViewport) = 0;
    virtual bool IsUnderWater(const V3DVECTOR3&) const { return false; }
    /// Where the segment from the start along the delta first meets the stage.
    virtual std::optional<V3DVECTOR3> RayTrace(const V3DVECTOR3&, const V3DVECTOR3&) const { return std::nullopt; }

    /// Fades the stage's effects of that name in or out.
    virtual void PlayScriptGfx(const char* szName, bool bOn, int iFadeTime) = 0;

    /// The loop mode is a CHLCameraBlock::LoopMode.
    virtual bool PlayCameraRoute(const char* szName, int iLoopMode) = 0;
    virtual void StopCameraRoute() = 0;
};
