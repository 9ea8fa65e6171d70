#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DColor.h"
#include "gfx/core/GfxCameraShake.h"
#include "gfx/core/GfxFrameList.h"
#include "gfx/core/GfxPlacement.h"
#include "gfx/core/V3DGFXPhysData.h"

class GFX_PROPERTY;
class Record;
class V3DDevice;
class V3DGFXKeyPointCtrl;
class V3DViewport;
class VFile;

enum class GfxState { Stopped, Playing, Paused };

/// What the header of an effect file says.
struct GfxEffectSettings {
    float fDefaultScale = 1.0f;
    float fPlaySpeed = 1.0f;
    float fDefaultAlpha = 1.0f;
    bool bRaytrace = false; ///< only kept
    bool bFaceToViewer = false;
    bool bFadeByDist = false;
    float fFadeStart = 10.0f;
    float fFadeEnd = 50.0f;
    V3DVECTOR3 vMins;
    V3DVECTOR3 vMaxs;
    bool bUseAABB = true;
    bool bNoChangeDir = false; ///< follows only the position of its parent
    bool b2DRender = false;    ///< is placed in the pixels of the window
    bool b2DBackLayer = false;
    bool bPhysExist = false;
};

/// One effect: elements that share a placement, a clock, a scale and an alpha. Its owner places, starts and ticks it,
/// and queues it with `GfxResMan::QueueGfx` in every frame; it is listed from then until it is drawn.
class V3DGFXEx : public V3DObject, public GfxListed {
public:
    V3DGFXEx();
    ~V3DGFXEx() override;

    bool Init(V3DDevice* pDevice);
    /// Leaves it stopped, and after a failure empty.
    bool Load(V3DDevice* pDevice, VFile* pFile);
    bool LoadFromFile(V3DDevice* pDevice, const char* szPath);
    /// The whole file, read or written.
    void Fields(Record& record);
    /// Deletes the elements. It can be loaded again.
    bool Release();

    /// Equal settings and elements; stopped, and not placed.
    virtual std::unique_ptr<V3DGFXEx> Clone() const;
    void CopyFrom(const V3DGFXEx& source);

    // Playing

    /// Always begins anew. Only a derived class may give the argument a meaning.
    virtual bool Start(bool bRestart = true);
    virtual bool Pause();
    /// Plays a paused effect on from where it stood, with its elements and nested effects; any other is left alone.
    bool Resume();
    virtual bool Stop();
    /// Stops by itself when its elements have finished.
    virtual bool TickAnimation(std::uint32_t elapsedMs);
    /// Queues its elements in their slots.
    virtual bool Render(V3DViewport* pViewport);
    void ResetElementStates();
    void StopCameraShake() { m_shake.Stop(); }

    GfxState GetState() const { return m_state; }
    bool IsStopped() const { return m_state == GfxState::Stopped; }
    std::uint32_t GetPlayTime() const { return m_dwPlayTime; }

    // Placement

    bool SetParentMatrix(const V3DMATRIX4& matrix);
    V3DVECTOR3 GetPos() const { return m_placement.GetPos(); }
    const GfxPlacement& GetPlacement();
    const V3DMATRIX4& GetTransformMatrix() { return GetPlacement().GetWorldMatrix(); }
    /// Scaled by the scale factor alone, moved, and never turned.
    V3DAABB GetWorldAABB() const;
    float GetBoundingRadius() const;
    /// As of the last tick.
    float GetCameraDistance() const { return m_fCameraDistance; }

    // The owner's factors, and their products with the values of the file

    void SetScale(float factor);
    void SetAlpha(float factor) { m_fAlphaFactor = factor; }
    void SetPlaySpeed(float factor) { m_fSpeedFactor = factor; }
    /// The alpha factor changes by `fRate` each millisecond, and after that time becomes the target.
    void SetAlphaRamp(float fRate, float fTarget, std::uint32_t timeMs) { m_alphaRamp = {fRate, fTarget, timeMs}; }
    /// Of the last ramp, running or finished; 0 after a stop.
    float GetAlphaRate() const { return m_alphaRamp.fRate; }
    bool IsAlphaRamping() const { return m_alphaRamp.dwTimeLeft != 0; }
    float GetScaleFactor() const { return m_fScaleFactor; }
    float GetAlphaFactor() const { return m_fAlphaFactor; }
    float GetSpeedFactor() const { return m_fSpeedFactor; }
    float GetCurScale() const { return m_fScaleFactor * m_settings.fDefaultScale; }
    float GetCurAlpha() const { return m_fAlphaFactor * m_settings.fDefaultAlpha; }
    float GetCurPlaySpeed() const { return m_fSpeedFactor * m_settings.fPlaySpeed; }

    /// The tint that an enclosing effect gives it.
    void SetOuterColor(const std::optional<V3DCOLORVALUE>& color) { m_outerColor = color; }
    const std::optional<V3DCOLORVALUE>& GetOuterColor() const { return m_outerColor; }
    V3DCOLOR Tinted(V3DCOLOR color) const
    {
        return m_outerColor ? (V3DCOLORVALUE(color) * *m_outerColor).ToRGBA() : color;
    }
    /// The effect of whose sub-effect element it is the content; null for any other.
    void SetEnclosingEffect(const V3DGFXEx* pEffect) { m_pEnclosing = pEffect; }
    const V3DGFXEx* GetEnclosingEffect() const { return m_pEnclosing; }
    /// An invisible effect is not queued.
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsVisible() const { return m_bVisible; }
    /// Lets particle systems thin out with distance.
    void SetUseLOD(bool bUse) { m_bUseLOD = bUse; }
    bool GetUseLOD() const { return m_bUseLOD; }
    /// Passed on to the loader of sounds, until it stops.
    void SetSoundTag(int tag) { m_iSoundTag = tag; }
    int GetSoundTag() const { return m_iSoundTag; }

    // Elements

    /// One without a name, or with a name that is taken, gets a new one.
    V3DGFXElement* AddElement(std::unique_ptr<V3DGFXElement> pElement);
    /// Deletes it, and clears the links to it.
    void RemoveElement(V3DGFXElement* pElement);
    /// Links the elements to those that they name.
    void ResolveBindings();
    int GetElementCount() const { return static_cast<int>(m_aElements.size()); }
    std::span<const std::unique_ptr<V3DGFXElement>> GetElements() const { return m_aElements; }
    // Null when there is none.
    V3DGFXElement* GetElement(int index) const;
    V3DGFXElement* FindElement(std::string_view name) const;
    /// False when no element has the name.
    bool SetElementParam(std::string_view name, int id, const GFX_PROPERTY& value);

    V3DDevice* GetDevice() const { return m_pDevice; }
    const GfxEffectSettings& GetSettings() const { return m_settings; }
    void SetSettings(const GfxEffectSettings& settings);
    bool Is3D() const { return !m_settings.b2DRender; }
    bool HasGroundElements() const { return m_bHasGroundElements; }
    std::uint32_t GetFileVersion() const { return m_dwFileVersion; }
    /// Relative to the base directory; empty unless it was loaded.
    const VString& GetFileName() const { return m_strFileName; }
    V3DGFXPhysData& GetPhysData() { return m_physData; }

private:
    struct AlphaRamp {
        float fRate = 0.0f;
        float fTarget = 0.0f;
        std::uint32_t dwTimeLeft = 0;
    };

    void HeaderFields(Record& record);
    void ElementFields(Record& record);
    void ResetFactors();
    void TickAlphaRamp(std::uint32_t elapsedMs);
    void LookAtCamera();
    /// True when all have finished.
    bool TickElements(std::uint32_t stepMs);
    void FadeByDistance();
    V3DVECTOR3 GetWayToCamera() const;

    V3DDevice* m_pDevice = nullptr;
    VString m_strFileName;
    std::uint32_t m_dwFileVersion = 0;
    GfxEffectSettings m_settings;
    std::unique_ptr<V3DGFXKeyPointCtrl> m_pShakeSource; ///< shakes only when it is a noise
    V3DGFXPhysData m_physData{this};
    std::vector<std::unique_ptr<V3DGFXElement>> m_aElements; ///< in the order of ticking and drawing
    bool m_bHasGroundElements = false;

    GfxState m_state = GfxState::Stopped;
    std::uint32_t m_dwPlayTime = 0;
    GfxPlacement m_placement;
    bool m_bPlacementChanged = true;
    float m_fCameraDistance = 0.0f;
    GfxCameraShake m_shake;

    float m_fScaleFactor = 1.0f;
    float m_fAlphaFactor = 1.0f;
    float m_fSpeedFactor = 1.0f;
    AlphaRamp m_alphaRamp;
    std::optional<V3DCOLORVALUE> m_outerColor;
    const V3DGFXEx* m_pEnclosing = nullptr;
    bool m_bVisible = true;
    bool m_bUseLOD = false;
    int m_iSoundTag = 0;
};
