#include "gfx/elements/V3DGFXLight.h"

#include "engine/collectors/V3DWireCollector.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "foundation/record/Record.h"

namespace {

constexpr float kDefaultRange = 10.0f;
constexpr float kDefaultLinearAttenuation = 0.1f;
constexpr float kMarkerRadius = 0.1f;
constexpr V3DCOLOR kMarkerColor = 0xFF0000FF;

/// Text has the colour packed, as a signed number.
void ColorField(Record& record, std::string_view key, V3DCOLORVALUE& color)
{
    if (record.IsBinary()) {
        record.Value(color.r, color.g, color.b, color.a);
        return;
    }
    auto packed = static_cast<std::int32_t>(color.ToRGBA());
    if (record.Field(key, packed) && record.IsReading())
        color = V3DCOLORVALUE(static_cast<V3DCOLOR>(packed));
}

void ColorProperty(GfxPropertyAccess& access, int id, V3DCOLORVALUE& color)
{
    V3DCOLOR packed = color.ToRGBA();
    if (access.Field(id, packed))
        color = V3DCOLORVALUE(packed);
}

} // namespace

V3DGFXLight::V3DGFXLight(V3DGFXEx* pOwner) : V3DGFXElement(pOwner, GfxElementType::Light)
{
    V3DLIGHTPARAM& light = m_light.param;
    light.type = gpu::LightType::Point;
    light.diffuse = V3DCOLORVALUE(kColorWhite);
    light.specular = light.ambient = V3DCOLORVALUE(kColorBlack);
    light.direction = g_vAxisZ;
    light.range = kDefaultRange;
    light.attenuation1 = kDefaultLinearAttenuation;
}

void V3DGFXLight::Fields(Record& record)
{
    V3DLIGHTPARAM& light = m_light.param;
    record.Field("LightType", light.type);
    ColorField(record, "Diffuse", light.diffuse);
    ColorField(record, "Specular", light.specular);
    ColorField(record, "Ambient", light.ambient);
    record.Field("Position", light.position);
    record.Field("Direction", light.direction);
    record.Field("Range", light.range);
    record.Field("FallOff", light.falloff);
    for (float* pAttenuation : {&light.attenuation0, &light.attenuation1, &light.attenuation2})
        record.Field("Attenuation0", *pAttenuation);
    record.Field("Theta", light.theta);
    record.Field("Phi", light.phi);
}

void V3DGFXLight::Properties(GfxPropertyAccess& access)
{
    V3DLIGHTPARAM& light = m_light.param;
    access.Field(100, light.type);
    ColorProperty(access, 101, light.diffuse);
    ColorProperty(access, 102, light.specular);
    ColorProperty(access, 103, light.ambient);
    access.Field(104, light.position);
    access.Field(105, light.direction);
    access.Field(106, light.range);
    access.Field(107, light.falloff);
    access.Field(108, light.attenuation0);
    access.Field(109, light.attenuation1);
    access.Field(110, light.attenuation2);
    access.Field(111, light.theta);
    access.Field(112, light.phi);
    V3DGFXElement::Properties(access);
}

std::unique_ptr<V3DGFXElement> V3DGFXLight::Clone(V3DGFXEx* pOwner) const
{
    auto pCopy = std::make_unique<V3DGFXLight>(pOwner);
    pCopy->CopyFrom(*this);
    pCopy->m_light.param = m_light.param;
    return pCopy;
}

bool V3DGFXLight::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXElement::TickAnimation(elapsedMs))
        return false;
    if (GetGfxResMan()->GetEffectLevel() < m_settings.iPriority)
        return true;
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    if (!key)
        return false;

    V3DLIGHTPARAM& light = m_light.param;
    light.position = key->vPos * GetParentMatrix();
    if (light.type != gpu::LightType::Point)
        light.direction = V3DRotateVector(g_vAxisZ, GetParentDir() * key->qDir);
    light.diffuse = V3DCOLORVALUE(key->color);
    GetGfxResMan()->AddLight(m_light);
    return true;
}

bool V3DGFXLight::Render(V3DViewport*)
{
    if (GetGfxResMan()->GetDebugDraw())
        m_pDevice->GetV3DEngine()->GetWireCollector()->AddSphere(m_light.param.position, kMarkerRadius, kMarkerColor);
    return true;
}
