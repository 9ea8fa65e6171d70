#include "gfx/core/GfxHost.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "gfx/resources/GfxResMan.h"
#include "skin/model/V3DSkinModel.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VMSoundEngine.h"

#include <algorithm>

namespace {

V3DEngine* Engine()
{
    return GfxGetV3DDevice() ? GfxGetV3DDevice()->GetV3DEngine() : nullptr;
}

VMSoundBufferMan* Sounds()
{
    VMSoundEngine* pSoundEngine = Engine() ? Engine()->GetSoundEngine() : nullptr;
    return pSoundEngine ? pSoundEngine->GetSoundBufferMan() : nullptr;
}

/// The alpha of an effect's light is its strength, from none to double.
V3DCOLORVALUE ByStrength(const V3DCOLORVALUE& color)
{
    // An alpha of 0.5 gives a factor of 1 and leaves the colour as it is; 0.25 halves it and 1
    // doubles it.
    return color * (2.0f * color.a);
}

} // namespace

V3DDevice* GfxGetV3DDevice()
{
    return GetGfxResMan()->GetDevice();
}

V3DCameraBase* GfxGetActiveCamera()
{
    return Engine() ? Engine()->GetActiveCamera() : nullptr;
}

void GfxOffsetCamera(const V3DVECTOR3& offset)
{
    if (V3DCameraBase* pCamera = GfxGetActiveCamera())
        pCamera->Move(offset);
}

std::unique_ptr<V3DSkinModel> GfxLoadSkinModel(const char* szPath, int iSkinFlag)
{
    auto pModel = std::make_unique<V3DSkinModel>();
    // The engine must be there before Init, and Init must succeed before Load. The first step that
    // fails ends the chain, and the model is destroyed.
    if (!Engine() || !pModel->Init(Engine()) || !pModel->Load(szPath, static_cast<V3DSkinModel::SkinFlag>(iSkinFlag)))
        pModel.reset();
    return pModel;
}

void GfxReleaseSkinModel(std::unique_ptr<V3DSkinModel>& pModel)
{
    pModel.reset();
}

void GfxSetupModelLight(V3DSkinModel* pModel)
{
    V3DSkinModel::LIGHTINFO info = pModel->GetLightInfo();
    // Off until a light is found, so that a model lit in an earlier call loses its light once the
    // list is empty.
    info.bPtLight = false;
    GetGfxResMan()->GetLightList().ForEach([&info](const GfxLightSource& source) {
        // ForEach cannot be stopped early, so the flag passes over every light after the first.
        if (info.bPtLight)
            return;
        const V3DLIGHTPARAM& light = source.param;
        info.bPtLight = true;
        info.colPtAmb = ByStrength(light.ambient);
        info.colPtDiff = ByStrength(light.diffuse);
        info.vPtLightPos = light.position;
        info.fPtRange = light.range;
        info.vPtAtten = {light.attenuation0, light.attenuation1, light.attenuation2};
    });
    pModel->SetLightInfo(info);
}

const V3DLIGHTPARAM& GfxGetDefaultLightInfo()
{
    static const V3DLIGHTPARAM light{.diffuse = {0.8f, 0.8f, 0.9f, 1.0f},
                                     .specular = {1.0f, 1.0f, 1.0f, 1.0f},
                                     .ambient = {0.0f, 0.0f, 0.0f, 1.0f},
                                     .position = g_vOrigin,
                                     .direction = V3DNormalize({0.0f, -0.7f, 1.0f})};
    return light;
}

VM3DSoundBuffer* GfxLoadSound(const char* szPath, int /*iSoundTag*/)
{
    return Sounds() ? Sounds()->Load3DSound(szPath, true) : nullptr;
}

void GfxReleaseSound(VM3DSoundBuffer*& pSound)
{
    // The caller's pointer becomes null in either case, so a second call does nothing.
    if (pSound && Sounds())
        Sounds()->Release3DSound(pSound);
    pSound = nullptr;
}

float GfxGetGroundHeight(const V3DVECTOR3& /*position*/, V3DVECTOR3* pNormal)
{
    if (pNormal)
        *pNormal = g_vAxisY;
    return 0.0f;
}

bool GfxGetGroundQuad(const V3DVECTOR3& center, float fRadius, std::span<V3DVECTOR3>& vertices,
                      std::span<std::uint16_t>& indices)
{
    // In units of the radius, and level with the centre: a centre of (10, 0, 5) and a radius of 2
    // put the first corner at (8, 0, 7).
    constexpr V3DVECTOR3 kCorners[] = {{-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
    // Two triangles that share the edge from 1 to 2 and wind the same way.
    constexpr std::uint16_t kIndices[] = {0, 1, 2, 1, 3, 2};
    // Needs room for 4 vertices and 6 indices; otherwise neither span nor its contents are
    // touched.
    if (vertices.size() < std::size(kCorners) || indices.size() < std::size(kIndices))
        return false;

    vertices = vertices.first(std::size(kCorners));
    indices = indices.first(std::size(kIndices));
    std::ranges::transform(kCorners, vertices.begin(),
                           [&](const V3DVECTOR3& corner) { return center + corner * fRadius; });
    std::ranges::copy(kIndices, indices.begin());
    return true;
}
