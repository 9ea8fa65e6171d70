/*
 * Holds what elements of different types share: the header in files, the common properties, the
 * track of key points, the texture and the render slot. Loading creates the object from its type
 * number and then reads the header, the type's own fields and the track, in that order.
 * TickAnimation moves the track and the texture on; position, colour and matrices are then worked
 * out from the current key point, the bound element and the owner's placement. The owner and the
 * bound element are plain pointers and must live as long as they are used here.
 */
#include "gfx/core/V3DGFXElement.h"

#include "foundation/record/Record.h"
#include "gfx/core/GfxMath.h"
#include "gfx/resources/GfxResMan.h"

#include <utility>

namespace {

/// The first version of text files that has each line of the header.
enum FirstVersion : std::uint32_t {
    kWithBindEle = 4,
    kWithZEnable = 8,
    kWithTexGrid = 9,
    kWithMatchGround = 22,
    kWithPriority = 28,
    kWithDummy = 32,
    kWithWarp = 33,
    kWithTileMode = 34,
    kWithUVFlips = 41,
    kWithRenderLayer = 45,
    kWithGroundHeight = 57,
    kWithNoDownSample = 58,
};

// Below this FadedByEffect gives no colour: an alpha of 40 in an effect at 0.1 comes to 4 and is
// dropped.
constexpr int kFaintestAlpha = 5;

GfxRenderSlotMan& Slots()
{
    return GetGfxResMan()->GetSlotMan();
}

} // namespace

V3DGFXElement::V3DGFXElement(V3DGFXEx* pOwner, GfxElementType type) : m_pOwner(pOwner), m_type(type)
{
    m_aabb.Clear();
}

V3DGFXElement::~V3DGFXElement()
{
    ReleaseSlot();
}

std::unique_ptr<V3DGFXElement> V3DGFXElement::LoadFromFile(V3DDevice* pDevice, V3DGFXEx* pOwner, VFile* pFile,
                                                           std::uint32_t version)
{
    RecordReader reader(*pFile, version);
    GfxElementType type{};
    reader.Field("GFXELEMENTID", type);
    std::unique_ptr<V3DGFXElement> pElement = CreateGfxElement(pDevice, pOwner, type);
    if (!reader.Check(pElement != nullptr, "unknown type of element"))
        return nullptr;
    pElement->RecordFields(reader);
    // After an error the half-read element is destroyed. The move is written out because a
    // conditional expression does not move a local by itself.
    return reader.Ok() ? std::move(pElement) : nullptr;
}

void V3DGFXElement::RecordFields(Record& record)
{
    HeaderFields(record);
    // The steps are not in the file. They follow from the rows, columns and mode just read, and
    // are ready by the time the type's own fields are read.
    if (record.IsReading())
        UpdateTexAnimSteps();
    Fields(record);
    m_track.Fields(record);
}

void V3DGFXElement::HeaderFields(Record& record)
{
    // The record works on a copy of the name, which goes back through SetName only after it was
    // read.
    if (VString name = GetName(); record.Field("Name", name) && record.IsReading())
        SetName(name);
    record.Field("SrcBlend", m_settings.blend.source);
    record.Field("DestBlend", m_settings.blend.destination);
    record.Field("RepeatCount", m_track.m_iRepeatCount);
    record.Line("RepeatDelay: %d", m_track.m_dwRepeatDelay);
    record.Field("TexFile", m_settings.strTexFile);
    // The tests follow the order of the lines in the file, not that of the versions: MatchGrnd,
    // from version 22, stands before TexRow, from version 9. A text file of version 25 thus has
    // MatchGrnd but no Priority, which came with 28. Moving a line here would break the reading of
    // existing files.
    if (record.BinaryOrSince(kWithBindEle))
        record.Field("BindEle", m_settings.strBindEle);
    if (record.BinaryOrSince(kWithZEnable))
        record.Field("ZEnable", m_settings.bZEnable);
    if (record.TextSince(kWithMatchGround))
        record.Field("MatchGrnd", m_settings.bMatchGround);
    if (record.TextSince(kWithGroundHeight))
        record.Field("GroundHeight", m_settings.bGroundHeight);
    if (record.BinaryOrSince(kWithTexGrid)) {
        record.Field("TexRow", m_texAnimation.iRows);
        record.Field("TexCol", m_texAnimation.iColumns);
        record.Line("TexInterval: %d", m_texAnimation.dwIntervalMs);
    }
    if (record.BinaryOrSince(kWithPriority))
        record.Field("Priority", m_settings.iPriority);
    if (record.BinaryOrSince(kWithDummy)) {
        record.Field("IsDummy", m_settings.bIsDummy);
        record.Field("DummyEle", m_settings.strDummyEle);
    }
    if (record.BinaryOrSince(kWithWarp))
        record.Field("Warp", m_settings.bWarp);
    if (record.BinaryOrSince(kWithTileMode)) {
        record.Field("TileMode", m_texAnimation.bTileMode);
        // Both speeds have the same key, so only their order tells u from v.
        record.Field("TexSpeed", m_texAnimation.speed.u);
        record.Field("TexSpeed", m_texAnimation.speed.v);
    }
    if (record.TextSince(kWithUVFlips)) {
        record.Field("UReverse", m_texAnimation.bUReverse);
        record.Field("VReverse", m_texAnimation.bVReverse);
        record.Field("UVExchg", m_texAnimation.bUVExchange);
    }
    if (record.BinaryOrSince(kWithRenderLayer))
        record.Field("RenderLayer", m_settings.iRenderLayer);
    if (record.TextSince(kWithNoDownSample))
        record.Field("NoDownSample", m_settings.bNoDownSample);
}

bool V3DGFXElement::Load(V3DDevice* pDevice, VFile* pFile, std::uint32_t version)
{
    m_pDevice = pDevice;
    return RecordReader(*pFile, version).Read(*this);
}

bool V3DGFXElement::Save(VFile* pFile) const
{
    // Writes the newest version, whatever version the element was read from.
    return RecordWriter(*pFile, kGfxFileVersion).Write(*this);
}

void V3DGFXElement::Properties(GfxPropertyAccess& access)
{
    // The two blend factors are offered as the number of one preset. They are replaced only when
    // Field returns true, so that merely looking at the property leaves them alone.
    if (int id = GetGfxBlendPresetId(m_settings.blend); access.Field(kGfxPropBlend, id, GfxValueType::BlendPreset))
        m_settings.blend = GetGfxBlendPreset(id);
    if (VString name = GetName(); access.Field(kGfxPropName, name))
        SetName(name);

    access.Field(kGfxPropTexFile, m_settings.strTexFile, GfxValueType::TexturePath);
    access.Field(kGfxPropRepeatCount, m_track.m_iRepeatCount);
    access.Field(kGfxPropRepeatDelay, m_track.m_dwRepeatDelay, GfxValueType::Int);
    access.Field(kGfxPropBindEle, m_settings.strBindEle);
    access.Field(kGfxPropZEnable, m_settings.bZEnable);
    access.Field(kGfxPropMatchGround, m_settings.bMatchGround);
    access.Field(kGfxPropPriority, m_settings.iPriority);
    access.Field(kGfxPropIsDummy, m_settings.bIsDummy);
    access.Field(kGfxPropDummyEle, m_settings.strDummyEle);
    access.Field(kGfxPropWarp, m_settings.bWarp);
    access.Field(kGfxPropRenderLayer, m_settings.iRenderLayer, GfxValueType::RenderLayer);
    access.Field(kGfxPropGroundHeight, m_settings.bGroundHeight);
    access.Field(kGfxPropNoDownSample, m_settings.bNoDownSample);

    access.Field(kGfxPropTexInterval, m_texAnimation.dwIntervalMs, GfxValueType::Int);
    access.Field(kGfxPropTexSpeedU, m_texAnimation.speed.u);
    access.Field(kGfxPropTexSpeedV, m_texAnimation.speed.v);
    access.Field(kGfxPropUVExchange, m_texAnimation.bUVExchange);
    access.Field(kGfxPropUReverse, m_texAnimation.bUReverse);
    access.Field(kGfxPropVReverse, m_texAnimation.bVReverse);
    // These three decide the size of a cell, so the steps must be worked out again after a change.
    if (access.Field(kGfxPropTexRow, m_texAnimation.iRows) || access.Field(kGfxPropTexCol, m_texAnimation.iColumns)
        || access.Field(kGfxPropTileMode, m_texAnimation.bTileMode))
        UpdateTexAnimSteps();
}

void V3DGFXElement::CopyFrom(const V3DGFXElement& source)
{
    // The owner, the texture, the slot and the started state are not copied. Of the bound and
    // dummy elements only the names come along, within the settings; the pointers have to be set
    // anew for the copy.
    SetName(source.GetName());
    m_pDevice = source.m_pDevice;
    m_settings = source.m_settings;
    m_track.CopyFrom(source.m_track);
    m_texAnimation = source.m_texAnimation;
    // The source may be in the middle of its animation; the copy begins at the first cell.
    m_texAnimation.Restart();
}

bool V3DGFXElement::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    return true;
}

void V3DGFXElement::Release()
{
    m_pTexture.reset();
    ReleaseSlot();
}

bool V3DGFXElement::Start()
{
    // Only a warping element loads its texture here, and only at its first start. Others name
    // theirs in the slot key. Start succeeds even when the texture does not load.
    if (!m_bStarted && m_settings.bWarp)
        LoadTexture();
    m_bStarted = true;
    return true;
}

bool V3DGFXElement::Stop()
{
    // Goes back to the beginning but leaves m_bStarted set, so that a later Start does not load
    // the texture again.
    m_texAnimation.Restart();
    m_track.Restart();
    return true;
}

bool V3DGFXElement::TickAnimation(std::uint32_t elapsedMs)
{
    m_track.Tick(elapsedMs);
    // Without a current key point, its own or that of the element it is bound to, it has no place
    // to be shown, and its texture stands still meanwhile.
    if (!m_track.HasCurKeyPoint() || (m_pBindElement && !m_pBindElement->m_track.HasCurKeyPoint()))
        return false;
    m_texAnimation.Tick(elapsedMs);
    // The track and the texture move on even before Start, but the caller is told false until
    // then.
    return m_bStarted;
}

bool V3DGFXElement::LoadTexture()
{
    // No file name counts as failure and keeps the texture held so far, whereas a load that fails
    // replaces it with null.
    if (m_settings.strTexFile.IsEmpty())
        return false;
    m_pTexture = GetGfxResMan()->GetTexCache().LoadTexture(m_settings.strTexFile, m_settings.bNoDownSample);
    return m_pTexture != nullptr;
}

std::optional<GFX_KEY_POINT> V3DGFXElement::GetCurKeyPoint() const
{
    std::optional<GFX_KEY_POINT> own = m_track.GetCurKeyPoint();
    if (!own || !m_pBindElement)
        return own;

    // Asks the bound element's track and not its GetCurKeyPoint, so bindings do not chain: if A is
    // bound to B and B to C, A follows B's own track.
    const std::optional<GFX_KEY_POINT> bound = m_pBindElement->m_track.GetCurKeyPoint();
    if (!bound || m_settings.bTakeWholeBind)
        return bound;
    // Only the place and the direction are taken over; colour, size and 2D rotation stay the
    // element's own.
    own->vPos = bound->vPos;
    own->qDir = bound->qDir;
    return own;
}

std::optional<GFX_KEY_POINT> V3DGFXElement::GetTintedKeyPoint() const
{
    std::optional<GFX_KEY_POINT> key = GetCurKeyPoint();
    if (key)
        key->color = m_pOwner->Tinted(key->color);
    return key;
}

std::optional<V3DCOLOR> V3DGFXElement::FadedByEffect(V3DCOLOR color) const
{
    const int alpha = V3DClampChannel(static_cast<float>(V3DColorAlpha(color)) * m_pOwner->GetCurAlpha());
    return alpha >= kFaintestAlpha ? std::optional(V3DColorWithAlpha(color, alpha)) : std::nullopt;
}

V3DVECTOR3 V3DGFXElement::GetCurWorldPos() const
{
    const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint();
    return key ? key->vPos * GetParentMatrix() : g_vOrigin;
}

bool V3DGFXElement::LeansWithGround() const
{
    // An element that matches the ground without being set on it leans only while the effect is
    // less than 0.2 above the ground. One that has both settings leans at any height.
    return m_pOwner->HasGroundElements() && m_settings.bMatchGround
           && (m_settings.bGroundHeight || m_pOwner->GetPlacement().IsNearGround());
}

const V3DMATRIX4& V3DGFXElement::GetParentMatrix() const
{
    const GfxPlacement& placement = m_pOwner->GetPlacement();
    // Comes first because the aligned matrix also stands on the ground: a leaning element is put
    // there even without bGroundHeight.
    if (LeansWithGround())
        return placement.GetGroundAlignedMatrix();
    const bool bOnGround = m_pOwner->HasGroundElements() && m_settings.bGroundHeight;
    return bOnGround ? placement.GetGroundLevelMatrix() : placement.GetWorldMatrix();
}

const V3DQUATERNION& V3DGFXElement::GetParentDir() const
{
    const GfxPlacement& placement = m_pOwner->GetPlacement();
    // The level matrix keeps the owner's axes, so GetDir serves for it and for the world matrix
    // alike.
    return LeansWithGround() ? placement.GetGroundAlignedDir() : placement.GetDir();
}

void V3DGFXElement::SetBindElement(V3DGFXElement* pElement)
{
    m_pBindElement = pElement;
    // The name is kept along with the pointer because it is what the file stores.
    m_settings.strBindEle = pElement ? pElement->GetName() : VString();
}

void V3DGFXElement::SetDummyElement(V3DGFXElement* pElement)
{
    // An element that is not a dummy is refused and the former one stays; null clears it.
    if (pElement && !pElement->IsDummy())
        return;
    m_pDummyElement = pElement;
    m_settings.strDummyEle = pElement ? pElement->GetName() : VString();
}

GfxSlotKey V3DGFXElement::MakeSlotKey(std::uint32_t vertexFormat, GfxPrimitive primitive) const
{
    // The key holds the settings as they are now. After a change of the layer, texture or blend
    // the element must register again to get the slot that fits.
    return {.iRenderLayer = m_settings.iRenderLayer,
            .vertexFormat = vertexFormat,
            .primitive = primitive,
            .strTexFile = m_settings.strTexFile,
            .blend = m_settings.blend,
            .bTileMode = m_texAnimation.bTileMode,
            .bNoDownSample = m_settings.bNoDownSample,
            .b3D = m_pOwner->Is3D()};
}

void V3DGFXElement::RegisterSlot(std::uint32_t vertexFormat, GfxPrimitive primitive)
{
    RegisterSlot(MakeSlotKey(vertexFormat, primitive));
}

void V3DGFXElement::RegisterSlot(const GfxSlotKey& key, int iVertexSize)
{
    // The new one first: it is most often the same, and then never goes away.
    const int slot = Slots().RegisterSlot(key, iVertexSize);
    ReleaseSlot();
    m_iSlot = slot;
}

void V3DGFXElement::ReleaseSlot()
{
    // A slot of 0 means none. The number is cleared as it is handed over, so Release followed by
    // the destructor gives the slot back once.
    if (m_iSlot != 0)
        Slots().ReleaseSlot(std::exchange(m_iSlot, 0), this);
}

void V3DGFXElement::QueueInSlot()
{
    // Uses the slot of the latest RegisterSlot, which therefore has to come first.
    Slots().AddToSlot(m_iSlot, this);
}

void V3DGFXElement::QueueForWarp()
{
    GetGfxResMan()->GetWarpList().Add(*this);
}

void V3DGFXElement::LoadPaletteMatrix(int iPaletteIndex, const V3DMATRIX4& world) const
{
    Slots().GetPalette().LoadMatrix(iPaletteIndex, world);
}

V3DMATRIX4 V3DGFXElement::GetWorldMatrix(const GFX_KEY_POINT& key) const
{
    // The key's own rotation and position apply first, then the parent's placement, which brings
    // the effect's scale. The key's scale is not included, so a caller that wants it must apply
    // it.
    return KeyPointToMatrix(key) * GetParentMatrix();
}

float V3DGFXElement::GetOpacity(const GFX_KEY_POINT& key) const
{
    // An alpha of 128 in an effect at 0.5 gives about 0.25. Unlike FadedByEffect, this has no
    // lower limit under which nothing is returned.
    return static_cast<float>(V3DColorAlpha(key.color)) * m_pOwner->GetCurAlpha() / kColorChannelMax;
}
