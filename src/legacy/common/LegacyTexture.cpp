/*
 * Loads a texture by name and draws indexed triangles with it, binding it to stage 0 just for the
 * draw.
 */
#include "legacy/common/LegacyTexture.h"

#include "engine/device/V3DDevice.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTextureMan.h"

bool LoadLegacyTexture(V3DDevice& device, const char* szName, V3DTexturePtr& pTexture, const char* szFolder)
{
    // Dropped before anything can fail, so no early return leaves the old texture in place.
    pTexture.reset();
    if (!szName || !*szName)
        return true;

    V3DTextureMan& manager = *device.GetV3DEngine()->GetTextureMan();
    V3DTexture* pLoaded = nullptr;
    if (!manager.LoadTextureFromFileInFolder(szName, szFolder, &pLoaded, V3DTF_MIPLEVEL, 1))
        return false;
    pTexture = manager.Hold(pLoaded);
    return true;
}

bool DrawTriangles(V3DDevice& device, V3DStream& stream, V3DTexture* pTexture, int iVertCount, int iIndexCount)
{
    if (pTexture)
        pTexture->Appear(0);
    else
        device.ClearTexture(0);

    const bool bDrawn =
        stream.Appear() && device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, iVertCount, 0, iIndexCount / 3);
    // Unbound whether or not the draw succeeded; the result is returned afterwards.
    if (pTexture)
        pTexture->Disappear(0);
    return bDrawn;
}
