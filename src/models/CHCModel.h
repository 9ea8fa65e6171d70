#pragma once

#include "foundation/containers/hashtab.h"
#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DColor.h"
#include "models/actions/HCActChannel.h"
#include "models/actions/HCFreezeTimer.h"
#include "models/data/HCModelFormat.h"
#include "skin/skeleton/V3DCoordinate.h"

#include <array>

class CHCChildActEvent;
class CHCGfxEvent;
class CHCModelStaticData;
class GFX_PROPERTY;
class V3DDevice;
class V3DModelPhysAttach;
class V3DSkeletonHook;
class V3DSkinModel;
class V3DViewport;
class VM3DSoundBuffer;

/// A composite model, such as a dancer or a piece of the key bar: a skin model with its effects and child models, on
/// which the combined actions of one ".hcm" file play. It loads through the effect resource manager, and is released
/// before that. Times are milliseconds.
class CHCModel : public V3DCoordinate {
public:
    using ChildTable = hashtab<std::unique_ptr<CHCModel>, VString>;
    using GfxTable = hashtab<std::unique_ptr<CHCGfxEvent>, VString>;

    /// What the skin model's box is built from. `Automatic` chooses by the skeleton.
    enum class AABBType { Bones, Skins, Automatic };

    static constexpr int kDefaultTransitionMs = 200;

    CHCModel();
    ~CHCModel() override;

    /// False for a model that is loaded already. `iSkinFlag` is a V3DSkinModel::SkinFlag; `iReserved` is not read.
    bool Load(const char* szPath, int iReserved = 1, int iSkinFlag = 0, bool bLoadChildren = true,
              bool bLoadAddiSkins = true);
    void Release();

    bool Tick(std::uint32_t dwDeltaTime);

    /// Effects are only queued with the resource manager, and so are the skins with their renderer unless `bAtOnce`.
    bool Render(V3DViewport* pViewport, bool bAtOnce = false);

    void SetPos(const V3DVECTOR3& vPos) override;
    void SetDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp) override;

    /// Null when the file names none.
    V3DSkinModel* GetSkinModel() const { return m_pSkinModel; }
    /// Null unless the model is loaded.
    CHCModelStaticData* GetStaticData() const { return m_pStaticData; }

    /// Where the skin model stands, or the model itself when it has none. They differ for a hung child.
    const V3DMATRIX4& GetBodyTM() const;

    /// The skin model's, or an empty box at the origin.
    const V3DAABB& GetModelAABB() const;
    void SetAABBType(AABBType type);
    AABBType GetAABBType() const { return m_eAABBType; }

    /// A hook of the model's own skeleton. Null for the empty name.
    V3DSkeletonHook* FindHook(std::string_view name) const;

    /// The skeleton's first hook as an effect parameter: its matrix for "hook1_mat", else its position.
    GFX_PROPERTY GetHookParam(std::string_view name) const;

    // Combined actions

    bool PlayActionByName(const char* szName, float fWeight = 1.0f, bool bRestart = true,
                          int iTransTime = kDefaultTransitionMs, bool bRestoreOnStop = true, int iUserValue = 0,
                          bool bNoEvents = false);

    /// Replaces the action of the same rank; unless `bRestart`, one of the same name plays on instead.
    bool PlayActionByChannel(int iChannel, const char* szName, float fWeight = 1.0f, bool bRestart = true,
                             int iTransTime = kDefaultTransitionMs, bool bRestoreOnStop = true, int iUserValue = 0,
                             bool bNoEvents = false);
    void StopChannelActs(int iChannel, bool bRestore, bool bStopEffects);

    /// Plays on channel 0 for an event of the parent's, which is `iTimeOffset` old.
    bool PlayChildAct(const VString& actName, const CHCChildActEvent* pEvent, CHCModel* pParent, int iTimeOffset);
    void PlayChildActOnChildren(const VString& actName, const CHCChildActEvent* pEvent, CHCModel* pParent,
                                int iTimeOffset);

    /// Whether any action is left in the channel.
    bool IsPlaying(int iChannel = 0) const { return !m_aChannels[iChannel].IsEmpty(); }
    HCActChannel& GetChannel(int iChannel) { return m_aChannels[iChannel]; }

    /// Playing on channel 0 overwrites it.
    void SetPlaySpeed(float fSpeed) { m_fPlaySpeed = fSpeed; }
    float GetPlaySpeed() const { return m_fPlaySpeed; }

    /// Holds the model still, and then makes up for the time.
    void Freeze(int iTime) { m_freezeTimer.Start(iTime); }
    void EnableAttackFreeze(bool bEnable) { m_bAttackFreeze = bEnable; }
    bool IsAttackFreezeEnabled() const { return m_bAttackFreeze; }

    // Effects and sounds

    /// Starts or stops the file's co-effects and those of AddGfx.
    void PlayCoGfx(bool bPlay);
    /// Restarts the effect when it hangs on that hook already.
    void AddGfx(const char* szPath, const char* szHook, float fScale, bool bFadeOut);
    void RemoveGfx(const char* szPath, const char* szHook);
    const GfxTable& GetGfxInstances() const { return m_gfxInstances; }

    /// Running effects follow at the next tick. The skin is not scaled.
    void SetGfxScale(float fScale);
    float GetGfxScale() const { return m_fGfxScale; }
    bool IsGfxScaleChanged() const { return m_bGfxScaleChanged; }
    void SetGfxLod(bool bLod);

    /// The model releases the sound once it has played to its end.
    void AdoptSound(VM3DSoundBuffer* pSound) { m_aSounds.push_back(pSound); }

    // Colour

    /// Gives this model and the children that follow it their files' colours.
    void ApplyOrgColor();
    /// The same, and stops channel 0.
    void RestoreColor();
    void RestoreChildrenColor();

    void SetAlpha(float fAlpha);
    /// The owner's factor on the alpha, which colour events leave alone.
    void SetAlphaScale(float fScale);
    float GetAlpha() const { return m_fAlpha; }
    float GetAlphaScale() const { return m_fAlphaScale; }
    float GetFinalAlpha() const { return m_fAlpha * m_fAlphaScale; }
    /// As the skin model has it, which a parent may have set; 1 without one.
    float GetSkinOpacity() const;

    /// Whether Render lets the lights of effects shine on the skin model.
    void SetLightSetup(bool bSetup) { m_bLightSetup = bSetup; }

    // Child models

    bool LoadChildModel(const char* szName, bool bOnBone, const char* szHookName, const char* szPath,
                        const char* szCCName);
    /// Hangs the child by its hook `szCCName` on a hook or bone. False, and the child is gone, when the name is taken.
    bool AddChildModel(const char* szName, bool bOnBone, const char* szHookName, std::unique_ptr<CHCModel> pChild,
                       const char* szCCName);
    const ChildTable& GetChildModels() const { return m_children; }
    CHCModel* GetChildModel(std::string_view name) const;
    const VString& GetHookName() const { return m_strHookName; }
    const VString& GetCCName() const { return m_strCCName; }

    /// A parent ticks and draws only its active children.
    void SetActive(bool bActive) { m_bActive = bActive; }
    bool IsActive() const { return m_bActive; }

    /// Whether this child takes part in its parent's child actions and colour restores.
    void SetFollowsParent(bool bFollows) { m_bFollowsParent = bFollows; }
    bool FollowsParent() const { return m_bFollowsParent; }

    /// The file's wish; what it means is up to the owner.
    void SetAutoUpdate(bool bAutoUpdate) { m_bAutoUpdate = bAutoUpdate; }
    bool IsAutoUpdate() const { return m_bAutoUpdate; }

    // Physics

    void EnablePhysics(bool bEnable) { m_bPhysicsEnabled = bEnable; }
    void InitPhysSync();
    V3DModelPhysAttach* GetPhysAttach() const { return m_pPhysAttach.get(); }

private:
    void LoadCoGfx();
    bool LoadSkinModel(int iSkinFlag);
    void UpdateActLengths();
    void ApplyBoneScales();
    void ApplyNewBoneScales();
    void SetUpSkinModel(bool bLoadAddiSkins);
    void LoadChildModels();
    void BuildActionChannels();

    std::uint32_t TakeStep(std::uint32_t dwDeltaTime);
    void ReleaseEndedSounds();
    void TickGfx(const CHCGfxEvent& instance, std::uint32_t dwStep);
    void UpdateGfxHookParams(const CHCGfxEvent& instance);

    V3DDevice* m_pDevice = nullptr;
    CHCModelStaticData* m_pStaticData = nullptr; ///< lent by its manager
    V3DSkinModel* m_pSkinModel = nullptr;
    std::unique_ptr<V3DSkinModel> m_pOwnSkinModel; ///< null once a parent's skin model holds and draws it
    std::unique_ptr<V3DModelPhysAttach> m_pPhysAttach;
    AABBType m_eAABBType = AABBType::Automatic;

    std::array<HCActChannel, hcm::kChannelNum> m_aChannels;
    HCFreezeTimer m_freezeTimer;
    float m_fPlaySpeed = 1.0f;
    double m_dStepFraction = 0.0; ///< what scaling left over of the last step
    bool m_bFirstActionPlayed = false;
    bool m_bAttackFreeze = true;

    GfxTable m_gfxInstances;
    std::vector<VM3DSoundBuffer*> m_aSounds; ///< lent by the sound buffer manager
    float m_fGfxScale = 1.0f;
    bool m_bGfxScaleChanged = false;
    bool m_bGfxLod = true;

    ChildTable m_children;
    VString m_strHookName;
    VString m_strCCName;

    float m_fAlpha = 1.0f;
    float m_fAlphaScale = 1.0f;
    bool m_bLightSetup = true;
    bool m_bActive = true;
    bool m_bFollowsParent = true;
    bool m_bAutoUpdate = true;
    bool m_bPhysicsEnabled = true;
};
