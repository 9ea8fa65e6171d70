#include "engine/shader/V3DShaderProperties.h"

#include "engine/device/V3DDevice.h"

namespace {

void SetBlending(V3DDevice& device, const V3DShaderProperties::Blending& blending)
{
    device.SetAlphaBlendEnable(true);
    device.SetBlend(blending.source, blending.destination);
}

} // namespace

void V3DShaderProperties::Appear(V3DDevice& device) const
{
    if (depthFunction)
        device.SetZFunc(*depthFunction);
    if (zEnable)
        device.SetZTestEnable(*zEnable);
    if (zWriteEnable)
        device.SetZWriteEnable(*zWriteEnable);
    if (alphaTest) {
        device.SetAlphaTestEnable(true);
        device.SetAlphaFunction(alphaTest->function);
        device.SetAlphaRef(alphaTest->iReference);
    }
    if (cullMode)
        device.SetFaceCull(*cullMode);
    if (blending)
        SetBlending(device, *blending);
    if (textureFactor)
        device.SetTextureFactor(*textureFactor);
}

void V3DShaderProperties::Disappear(V3DDevice& device) const
{
    if (depthFunction)
        device.SetZFunc(gpu::Compare::LessEqual);
    if (zEnable)
        device.SetZTestEnable(true);
    if (zWriteEnable)
        device.SetZWriteEnable(true);
    if (alphaTest)
        device.SetAlphaTestEnable(false);
    if (cullMode)
        device.SetFaceCull(gpu::Cull::CounterClockwise);
    if (blending)
        SetBlending(device, Blending());
}
