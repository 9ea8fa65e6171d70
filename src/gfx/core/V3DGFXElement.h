#pragma once

#include "engine/base/V3DObject.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DAABB.h"
#include "gfx/core/GfxElementType.h"
#include "gfx/core/GfxFrameList.h"
#include "gfx/core/GfxTexAnimation.h"
#include "gfx/keypoints/V3DGFXKeyPointSet.h"
#include "gfx/property/GfxPropertyList.h"
#include "gfx/render/GfxSlotKey.h"
#include "gfx/render/GfxVertex.h"

class V3DDevice;
class V3DGFXEx;
class V3DSkinModel;
class V3DViewport;
class VPhysXObjectDesc;

/// The settings that every type of element has, beside its track and its texture animation.
struct GfxElementSettings {
    static constexpr int kDefaultPriority = 4;

    GfxBlend blend;
    VString strTexFile;               ///< in "Gfx\Textures"
    VString strBindEle;               ///< the element whose position and direction it takes
    VString strDummyEle;              ///< the element that each of its particles carries along
    int iPriority = kDefaultPriority; ///< it is left out when this is above the effect level
    int iRenderLayer = 0;
    bool bZEnable = true;
    bool bMatchGround = false;  ///< leans with the ground
    bool bGroundHeight = false; ///< stands on the ground
    bool bIsDummy = false;      ///< only plays as the copy that a particle carries
    bool bWarp = false;         ///< distorts the picture instead of being drawn
    bool bNoDownSample = false;
    bool bTakeWholeBind = false; ///< also takes the colour, scale and 2D rotation of its bind element
    bool bWarpOnScreen = true;   ///< distorts through `FillWarpBuffer2D`
};

/// Where the carrier of a dummy wants it, for the next `TickAsDummy`.
struct GfxDummyState {
    V3DMATRIX4 matrix = g_matIdentity;
    V3DCOLOR color = kColorWhite;
    float fScale = 1.0f;
};

/// One visible or audible piece of an effect, moved through time by its key points. It is listed while it waits for
/// the distortion pass.
class V3DGFXElement : public V3DObject, public GfxPropertyOwner, public GfxListed {
public:
    ~V3DGFXElement() override;

    /// Reads a whole record: the type, the common header, the type's keys and the track. Null on failure.
    static std::unique_ptr<V3DGFXElement> LoadFromFile(V3DDevice* pDevice, V3DGFXEx* pOwner, VFile* pFile,
                                                       std::uint32_t version);
    /// The same record, read or written. The type's id is the caller's business.
    void RecordFields(Record& record);

    // The keys of its own type alone.
    bool Load(V3DDevice* pDevice, VFile* pFile, std::uint32_t version);
    bool Save(VFile* pFile) const;
    virtual void Fields(Record& /*record*/) {}

    void Properties(GfxPropertyAccess& access) override;
    /// The captions of the editor's list that come before the common ones: none here, a type's own.
    static void ListProperties(GfxPropertyList& /*list*/) {}
    /// Equal settings, for another effect or the same; not started, and not yet bound.
    virtual std::unique_ptr<V3DGFXElement> Clone(V3DGFXEx* pOwner) const = 0;

    // Life

    virtual bool Init(V3DDevice* pDevice);
    /// Gives back the texture and the slot. A type that holds more also does so in its destructor.
    virtual void Release();
    /// Does nothing once started. The effect clears that flag each time that it starts.
    virtual bool Start();
    virtual bool Pause() { return true; }
    /// Goes on after a pause, where it stood.
    virtual bool Resume() { return true; }
    virtual bool Stop();
    /// False unless it is started and it and its bind element have a key point. Types call this first.
    virtual bool TickAnimation(std::uint32_t elapsedMs);
    /// Called at the end of each pass of the track.
    virtual void ResetState() {}
    /// The tick of a copy that a particle carries, after `SetDummyState`.
    virtual void TickAsDummy(std::uint32_t /*elapsedMs*/) {}
    virtual bool IsFinished() const { return m_track.IsFinished(); }
    virtual bool LoadTexture();

    // Drawing. `Render` only queues the element; its slot asks for the rest when it is drawn.

    virtual bool Render(V3DViewport* pViewport) = 0;
    /// The most that `FillVertexBuffer` will write now.
    virtual int GetVertexCount() const { return 0; }
    /// Writes vertices in the format of its slot, and gives their number. `GfxVertex` needs `LoadPaletteMatrix`.
    virtual int FillVertexBuffer(void* /*pVertices*/, int /*iPaletteIndex*/, V3DViewport* /*pViewport*/) { return 0; }
    virtual GfxPointSpriteParams GetPointSpriteParams() const { return {}; }
    virtual V3DSkinModel* GetSkinModel() const { return nullptr; }
    /// Brings its model up to date, just before that is drawn.
    virtual void PrepareRender() {}
    // These write quads for the distortion pass, and give the number of vertices.
    virtual int FillWarpBuffer(V3DViewport*, std::span<GfxWarpVertex>) { return 0; }
    virtual int FillWarpBuffer2D(V3DViewport*, std::span<GfxWarpVertex2D>, float /*fInvWidth*/, float /*fInvHeight*/)
    {
        return 0;
    }

    // Parameters: what an effect's owner feeds it while it plays

    virtual bool IsParamEnable(int /*id*/) const { return false; }
    virtual void EnableParam(int /*id*/, bool /*bEnable*/) {}
    virtual bool NeedsParam(int /*id*/) const { return true; }
    virtual void SetParam(int /*id*/, const GFX_PROPERTY&) {}
    virtual GFX_PROPERTY GetParam(int /*id*/) const { return {}; }
    virtual GfxValueType GetParamType(int /*id*/) const { return GfxValueType::None; }

    // Affectors: the controllers of particles

    virtual bool HasAffector(GfxCtrlType) const { return false; }
    virtual bool AddAffector(GfxCtrlType) { return false; }
    virtual bool RemoveAffector(GfxCtrlType) { return false; }
    virtual bool SetAffectorProperty(GfxCtrlType, int /*id*/, const GFX_PROPERTY&) { return false; }
    virtual GFX_PROPERTY GetAffectorProperty(GfxCtrlType, int /*id*/) const { return {}; }

    // Physics

    virtual bool IsPhysElement() const { return false; }
    virtual VPhysXObjectDesc* GetPhysObjectDesc() const { return nullptr; }

    // Where it is

    /// With what it takes from its bind element. Nothing when either has no key point.
    std::optional<GFX_KEY_POINT> GetCurKeyPoint() const;
    /// The same, tinted by the effect's outer colour.
    std::optional<GFX_KEY_POINT> GetTintedKeyPoint() const;
    /// The origin when it has no key point.
    virtual V3DVECTOR3 GetCurWorldPos() const;
    // The effect's placement, or that placement on the ground.
    const V3DMATRIX4& GetParentMatrix() const;
    const V3DQUATERNION& GetParentDir() const;

    void SetBindElement(V3DGFXElement* pElement);
    /// An element that is no dummy is ignored.
    void SetDummyElement(V3DGFXElement* pElement);
    V3DGFXElement* GetBindElement() const { return m_pBindElement; }
    V3DGFXElement* GetDummyElement() const { return m_pDummyElement; }
    void SetDummyState(const GfxDummyState& state) { m_dummyState = state; }

    GfxElementType GetType() const { return m_type; }
    V3DGFXEx* GetOwner() const { return m_pOwner; }
    V3DDevice* GetDevice() const { return m_pDevice; }
    GfxElementSettings& GetSettings() { return m_settings; }
    const GfxElementSettings& GetSettings() const { return m_settings; }
    V3DGFXKeyPointSet& GetKeyPointSet() { return m_track; }
    const V3DGFXKeyPointSet& GetKeyPointSet() const { return m_track; }
    GfxTexAnimation& GetTexAnimation() { return m_texAnimation; }
    const GfxTexAnimation& GetTexAnimation() const { return m_texAnimation; }
    /// Null unless `LoadTexture` was called; a slot has a texture of its own.
    V3DTexture* GetTexture() const { return m_pTexture.get(); }
    /// Its corners in the world, as of the last fill.
    const V3DAABB& GetAABB() const { return m_aabb; }
    bool IsDummy() const { return m_settings.bIsDummy; }
    bool UsesGround() const { return m_settings.bMatchGround || m_settings.bGroundHeight; }
    bool IsStarted() const { return m_bStarted; }
    void ClearStarted() { m_bStarted = false; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }

protected:
    V3DGFXElement(V3DGFXEx* pOwner, GfxElementType type);

    /// For `Clone`: takes the name, the settings, the track and the device.
    void CopyFrom(const V3DGFXElement& source);
    void UpdateTexAnimSteps() { m_texAnimation.UpdateSteps(); }

    /// Takes the slot that fits its settings, and gives back the one that it had.
    void RegisterSlot(std::uint32_t vertexFormat, GfxPrimitive primitive);
    void RegisterSlot(const GfxSlotKey& key, int iVertexSize = sizeof(GfxVertex));
    GfxSlotKey MakeSlotKey(std::uint32_t vertexFormat, GfxPrimitive primitive) const;
    void ReleaseSlot();
    void QueueInSlot();
    void QueueForWarp();
    /// Whether `Render` has anything to queue: it is started, and is a dummy or has a key point.
    bool IsShowing() const { return m_bStarted && (IsDummy() || m_track.HasCurKeyPoint()); }
    void LoadPaletteMatrix(int iPaletteIndex, const V3DMATRIX4& world) const;
    /// The colour with its alpha times the effect's. Nothing when that is too faint to draw.
    std::optional<V3DCOLOR> FadedByEffect(V3DCOLOR color) const;

    /// The key point's placement in the world, without its scale.
    V3DMATRIX4 GetWorldMatrix(const GFX_KEY_POINT& key) const;
    /// The key point's alpha times the effect's, 1 being opaque.
    float GetOpacity(const GFX_KEY_POINT& key) const;

    V3DGFXEx* m_pOwner;
    V3DDevice* m_pDevice = nullptr;
    GfxElementSettings m_settings;
    V3DGFXKeyPointSet m_track{this};
    GfxTexAnimation m_texAnimation;
    GfxDummyState m_dummyState;
    V3DAABB m_aabb;
    bool m_bStarted = false;

private:
    void HeaderFields(Record& record);
    bool LeansWithGround() const;

    GfxElementType m_type;
    V3DTexturePtr m_pTexture;
    V3DGFXElement* m_pBindElement = nullptr;
    V3DGFXElement* m_pDummyElement = nullptr;
    int m_iSlot = 0; ///< 0 is none
    bool m_bVisible = true;
};

/// Constructed and initialised. Null for a type that is unknown or cannot run here.
std::unique_ptr<V3DGFXElement> CreateGfxElement(V3DDevice* pDevice, V3DGFXEx* pOwner, GfxElementType type);
