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
    access.Field(kLightType, light.type);
    ColorProperty(access, kDiffuse, light.diffuse);
    ColorProperty(access, kSpecular, light.specular);
    ColorProperty(access, kAmbient, light.ambient);
    access.Field(kPosition, light.position);
    access.Field(kDirection, light.direction);
    access.Field(kRange, light.range);
    access.Field(kFalloff, light.falloff);
    access.Field(kAttenuation0, light.attenuation0);
    access.Field(kAttenuation1, light.attenuation1);
    access.Field(kAttenuation2, light.attenuation2);
    access.Field(kTheta, light.theta);
    access.Field(kPhi, light.phi);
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
