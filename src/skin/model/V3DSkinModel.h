#pragma once

#include "foundation/containers/hashtab.h"
#include "foundation/math/V3DColor.h"
#include "platform/gpu/States.h"
#include "skin/actions/V3DSkinModelActionChannel.h"
#include "skin/actions/V3DSkinModelActionCore.h"
#include "skin/model/SkinModelFormat.h"
#include "skin/model/V3DSkinHitBox.h"
#include "skin/skeleton/V3DCoordinate.h"

class V3DCameraBase;
class V3DDevice;
class V3DEngine;
class V3DHanger;
class V3DLight;
class V3DMaterial;
class V3DSkeleton;
class V3DSkeletonHook;
class V3DSkin;
class V3DSkinMan;
class V3DSkinModelHanger;
class V3DSkinRender;
class V3DViewport;

/// An animated model: a skeleton, the skins that are drawn over it, the actions that sixteen channels play on it, and
/// the things that hang on its bones and hooks. Release it before the engine.
class V3DSkinModel : public V3DCoordinate {
public:
    static constexpr float kOpaque = -1.0f;

    /// Whether Load takes the skins that the file names.
    enum class SkinFlag { Default, NoSkins, UniqueSkins };

    /// What the model's box is built from, unless it has hit boxes.
    enum class AABBType { Bones, Skins };

    /// Which material a mesh is drawn with: its own, the model's, or its own times the model's colour.
    enum class ColorMode { MeshMaterial, ModelMaterial, Tinted };

    struct SKIN {
        V3DSkin* pSkin = nullptr; ///< null in an empty slot
        bool bAutoFree = false;   ///< the model gives it back to the skin manager
        bool bVisible = true;
    };

    struct LIGHTINFO {
        V3DCOLORVALUE colAmbient{0.3f, 0.3f, 0.3f, 1.0f};
        V3DVECTOR3 vLightDir{1.0f, -1.0f, 0.0f};
        V3DCOLORVALUE colDirDiff{0.7f, 0.7f, 0.7f, 1.0f};
        V3DCOLORVALUE colDirSpec{0.4f, 0.4f, 0.4f, 1.0f};

        bool bPtLight = false;
        V3DVECTOR3 vPtLightPos = {};
        V3DCOLORVALUE colPtAmb = {};
        V3DCOLORVALUE colPtDiff = {};
        V3DVECTOR3 vPtAtten = {}; ///< constant, linear, quadratic
        float fPtRange = 50.0f;

        /// No light at all.
        static LIGHTINFO Zeroed() { return {{}, {}, {}, {}, false, {}, {}, {}, {}, 0.0f}; }
    };

    V3DSkinModel();
    ~V3DSkinModel() override;

    bool Init(V3DEngine* pEngine);
    void Release();

    // A failure leaves the model empty.
    bool Load(std::string_view file, SkinFlag skinFlag = SkinFlag::Default);
    virtual bool Load(VFile* pFile, SkinFlag skinFlag = SkinFlag::Default);

    /// False for a model from a file whose tracks lie in its skeleton.
    virtual bool Save(VFile* pFile) const;

    V3DEngine* GetV3DEngine() const { return m_pEngine; }
    V3DDevice* GetV3DDevice() const { return m_pDevice; }
    const VString& GetFileName() const { return m_strFileName; }
    std::uint32_t GetFileID() const { return m_uFileID; }
    std::uint32_t GetVersion() const { return m_uVersion; }
    const VString& GetTrackSetFolder() const { return m_strTrackSetFolder; }

    /// Null for a key that the file does not have.
    const VString* GetProperty(std::string_view key) const;

    // Skeleton and skins

    V3DSkeleton* BindSkeletonFile(std::string_view file);
    V3DSkeleton* GetSkeleton() const { return m_pSkeleton; }
    /// The skin manager frees the skeleton that it lent, as the engine shuts down before the model does. The model
    /// goes on without it, and so without the skins and the channels that were bound to it.
    void ForgetSkeleton();

    /// Unless `bNoChild`, the child models are searched too, depth first.
    V3DSkeletonHook* GetSkeletonHook(std::string_view name, bool bNoChild) const;

    /// The new slot, or -1 for a skin that does not fit the skeleton. Null makes an empty slot.
    int AddSkin(V3DSkin* pSkin, bool bAutoFree);

    /// A file that cannot be loaded adds nothing and gives 0.
    int AddSkinFile(std::string_view file, bool bAutoFree = true);
    void ReleaseAllSkins();
    std::span<const SKIN> GetSkins() const { return m_aSkins; }
    int GetSkinNum() const { return static_cast<int>(m_aSkins.size()); }
    void ShowSkin(int iSlot, bool bVisible);

    // Hangers

    /// Reads one hanger and hangs its thing. False only for a damaged record: a thing that cannot be had is left out.
    bool LoadHanger(VFile* pFile);

    /// Hangs the child by its hook `ccName` on a bone or hook of this model. Null for a null child.
    V3DSkinModelHanger* AddChildModel(std::string_view hangerName, bool bOnBone, std::string_view bindName,
                                      std::unique_ptr<V3DSkinModel> pChild, std::string_view ccName);
    void UpdateHangerBoneScales();
    void UpdateHangerBoneScale(V3DSkinModelHanger* pHanger);

    std::span<const std::unique_ptr<V3DHanger>> GetHangers() const { return m_aHangers; }
    std::span<V3DSkinModel* const> GetChildModels() const { return m_aChildModels; }
    V3DSkinModel* GetParentModel() const { return m_pParentModel; }

    /// When off, a child that AddChildModel hung waits for its own Update, and is no part of this model's box.
    void SetUpdateChildren(bool bUpdate) { m_bUpdateChildren = bUpdate; }
    bool GetUpdateChildren() const { return m_bUpdateChildren; }

    // Actions

    std::span<V3DSkinModelActionCore* const> GetActions() const { return m_aActions; }
    V3DSkinModelActionCore* GetAction(std::string_view name) const;

    /// False only when there is no such channel. A negative loop count is endless.
    bool PlayActionByName(std::string_view name, int iChannel, int iNumLoop, int iTransTime, bool bRestart = true,
                          bool bChild = false, bool bAbsTrack = false);

    /// On channel 0, which keeps the weight. A negative weight plays additively.
    bool PlayActionOnce(std::string_view name, float fWeight, int iTransTime, bool bRestart = true,
                        bool bChild = false);
    void StopAllActions(bool bChild);

    /// Gives channel 1 to 15 the joints, or with `bExclude` all the others. Channel 0 always has every joint.
    V3DSkinModelActionChannel* BuildActionChannel(int iChannel, std::span<const int> aJoints, bool bExclude = false);
    V3DSkinModelActionChannel* GetActionChannel(int iChannel) const;

    /// The joints that an action played with `bAbsTrack` drives in skeleton space.
    void SetAbsTrackJoints(std::span<const int> aJoints) { m_aAbsTrackJoints.assign(aJoints.begin(), aJoints.end()); }
    std::span<const int> GetAbsTrackJoints() const { return m_aAbsTrackJoints; }

    // In skeleton space, without touching the bones. Frames count from the action's start; a negative one is its end.
    bool GetBoneTMAtActionTime(std::string_view action, int iFrame, std::string_view bone, V3DMATRIX4* pOutTM,
                               bool bScaled);
    bool CalcBoneTMsAtActionTime(std::string_view action, int iFrame, std::vector<V3DMATRIX4>& aOutTMs, bool bScaled);

    // Updating; times are milliseconds.

    bool Update(int iDeltaTime, bool bNoAnim = false);
    bool UpdateInternal(int iDeltaTime, bool bNoAnim);
    bool UpdateSkeletonAndAnim(int iDeltaTime, bool bNoAnim);
    int GetLastDeltaTime() const { return m_iLastDeltaTime; }
    bool GetLastNoAnim() const { return m_bLastNoAnim; }

    // Bounds

    bool UpdateAABB(int iDeltaTime);
    const V3DAABB& GetModelAABB() const { return m_aabb; }
    /// Around the skins as they were modelled, in the model's own space; kept under AABBType::Skins.
    const V3DOBB& GetSkinOBB() const { return m_skinOBB; }
    bool IsAABBValid() const { return m_bAABBValid; }
    void SetAABBType(AABBType type);
    AABBType GetAABBType() const { return m_eAABBType; }
    void UpdateSkinOBB();
    void AddHitBox(const V3DSkinHitBox& box) { m_aHitBoxes.push_back(box); }
    std::span<const V3DSkinHitBox> GetHitBoxes() const { return m_aHitBoxes; }
    void AddPhyShape(const V3DSkinPhyShape& shape) { m_aPhyShapes.push_back(shape); }

    // Appearance. The first three reach the child models too.

    void SetLightInfo(const LIGHTINFO& info);
    void EnableSpecular(bool bSpecular);

    /// From 0 to 1, which hides the model; or kOpaque.
    void SetTransparent(float fTransparent);
    void SetInheritTransparency(bool bInherit) { m_bInheritTransparency = bInherit; }
    void SetHidden(bool bHidden) { m_bHidden = bHidden; }
    void SetColorMode(ColorMode mode) { m_eColorMode = mode; }
    void SetColor(const V3DCOLORVALUE& color) { m_color = color; }
    void SetExtraEmissive(const V3DCOLORVALUE& color) { m_extraEmissive = color; }
    void SetBlend(gpu::Blend source, gpu::Blend destination);
    void SetAlphaTest(bool bAlphaTest) { m_bAlphaTest = bAlphaTest; }

    const LIGHTINFO& GetLightInfo() const { return m_lightInfo; }
    bool IsSpecularEnabled() const { return m_bSpecular; }
    float GetTransparent() const { return m_fTransparent; }
    bool IsHidden() const { return m_bHidden; }
    ColorMode GetColorMode() const { return m_eColorMode; }
    const V3DCOLORVALUE& GetColor() const { return m_color; }
    const V3DCOLORVALUE& GetExtraEmissive() const { return m_extraEmissive; }
    V3DMaterial& GetMaterial() const { return *m_pMaterial; }
    gpu::Blend GetSrcBlend() const { return m_eSrcBlend; }
    gpu::Blend GetDestBlend() const { return m_eDestBlend; }
    bool GetAlphaTest() const { return m_bAlphaTest; }

    // Drawing

    bool IsVisible(const V3DCameraBase* pCamera) const;

    /// Queues the skins with the skin renderer.
    bool Render(V3DViewport* pViewport, bool bCheckVis = true);
    bool RenderAtOnce(V3DViewport* pViewport, std::uint32_t dwFlags, bool bCheckVis = true);

    // For the skin renderer. Each array has a matrix for every bone and a last one for the model itself.

    bool UpdateBlendMatrices();
    std::span<const V3DMATRIX4> GetSkinningMatrices() const { return m_aSkinningMatrices; }

    /// Measured from the skin manager's world origin.
    std::span<const V3DMATRIX4> GetWorldBlendMatrices() const { return m_aWorldBlendMatrices; }
    std::span<const V3DMATRIX4> GetTransposedBlendMatrices() const { return m_aTransposedBlendMatrices; }

    /// The camera's view matrix for points that are measured from that origin.
    V3DMATRIX4 GetBlendViewTM(const V3DCameraBase& camera) const;

    /// Three registers that lead from the bind pose into view space. False for a bone out of range.
    bool SetBlendMatrixVSConsts(V3DViewport* pViewport, int iBone, int iFirstReg) const;
    bool SetLightVSConsts(V3DViewport* pViewport) const;

    /// Either light may be null.
    void ApplyLightInfo(V3DLight* pDirLight, V3DLight* pPtLight) const;

private:
    friend class V3DSkinModelMan;

    V3DSkinMan* GetSkinMan() const;
    void Unload();
    void ReleaseSkeleton();
    /// Null when there was none. The skeleton no longer moves with the model.
    V3DSkeleton* DetachSkeleton();
    void FreeSkin(const SKIN& slot) const;
    void SizeBlendMatrices(int count);
    V3DSkinModelHanger* HangModel(std::unique_ptr<V3DSkinModelHanger> pHanger);
    void HangModelOfFile(std::unique_ptr<V3DSkinModelHanger> pHanger);
    bool Carries(const V3DSkinModel& child) const { return m_bUpdateChildren || child.m_bHungByFile; }
    void UpdateHangers(int iDeltaTime);
    bool BuildOwnBox();
    V3DSkinRender* GetRenderer(V3DViewport* pViewport, bool bCheckVis) const;
    void PrepareToDraw();
    void DrawDebugShapes() const;

    V3DEngine* m_pEngine = nullptr;
    V3DDevice* m_pDevice = nullptr;
    bool m_bCounted = false; ///< among the engine's live models

    VString m_strFileName;
    VString m_strTrackSetFolder;
    std::uint32_t m_uFileID = 0;
    std::uint32_t m_uVersion = skin_model_format::kVersion;
    bool m_bHoldsFileEntry = false;
    hashtab<VString, VString> m_properties;

    V3DSkeleton* m_pSkeleton = nullptr; ///< lent by the skin manager
    std::vector<SKIN> m_aSkins;

    std::vector<std::unique_ptr<V3DHanger>> m_aHangers;
    std::vector<V3DSkinModel*> m_aChildModels; ///< their hangers own them
    V3DSkinModel* m_pParentModel = nullptr;
    V3DSkinModelHanger* m_pParentHanger = nullptr;
    bool m_bUpdateChildren = true;
    bool m_bHungByFile = false;

    std::vector<V3DSkinModelActionCore*> m_aActions; ///< the model manager owns them
    std::array<std::unique_ptr<V3DSkinModelActionChannel>, kActionChannelNum> m_aChannels;
    std::vector<int> m_aAbsTrackJoints;
    int m_iLastDeltaTime = 0;
    bool m_bLastNoAnim = false;

    V3DAABB m_aabb;
    V3DOBB m_skinOBB;
    AABBType m_eAABBType = AABBType::Bones;
    bool m_bAABBValid = false;
    std::vector<V3DSkinHitBox> m_aHitBoxes;
    std::vector<V3DSkinPhyShape> m_aPhyShapes;

    LIGHTINFO m_lightInfo = LIGHTINFO::Zeroed();
    std::unique_ptr<V3DMaterial> m_pMaterial;
    V3DCOLORVALUE m_color{1.0f, 1.0f, 1.0f, 1.0f};
    V3DCOLORVALUE m_extraEmissive;
    ColorMode m_eColorMode = ColorMode::MeshMaterial;
    gpu::Blend m_eSrcBlend = gpu::Blend::SrcAlpha;
    gpu::Blend m_eDestBlend = gpu::Blend::InvSrcAlpha;
    float m_fTransparent = kOpaque;
    bool m_bInheritTransparency = true;
    bool m_bSpecular = false;
    bool m_bAlphaTest = false;
    bool m_bHidden = false;

    std::vector<V3DMATRIX4> m_aSkinningMatrices;
    std::vector<V3DMATRIX4> m_aWorldBlendMatrices;
    std::vector<V3DMATRIX4> m_aTransposedBlendMatrices;
    bool m_bBlendMatricesReady = false;
};
