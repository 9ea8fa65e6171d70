/*
 * Reads the images of one folder into surfaces in memory. LoadSurfaceFromFile() gets the pixels
 * from ReadSurface(), which opens the file, picks a format, charges the load account and only then
 * allocates and decodes. A failure in reading leaves the caller's pointer null. A server skips the
 * reading, so there even a file that does not exist gives a surface, an empty one. Init() must
 * come first, as it sets the device and the folder.
 */
#include "engine/texture/V3DSurfaceMan.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/texture/V3DPictureCharge.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/load/LoadAccount.h"
#include "platform/image/ImageFile.h"

namespace {

// A dot and three letters; a shorter name is refused.
constexpr std::size_t kExtensionLength = 4;

/// The format and the colour key, which the kind of file decides.
image::LoadOptions ChooseOptions(V3DDevice& device, std::string_view file, gpu::PixelFormat stored, V3DCOLOR colorKey)
{
    // With a key of 0 no texel becomes transparent, so the normal format will do.
    if (VFCheckFileExt(file, ".bmp") || VFCheckFileExt(file, ".jpg")) {
        return {.format = colorKey != 0 ? device.GetColorKeyTextureFormat() : device.GetNormalTextureFormat(),
                .colorKey = colorKey};
    }
    if (VFCheckFileExt(file, ".tga"))
        return {.format = device.GetAlphaTextureFormat(), .colorKey = colorKey};
    if (!VFCheckFileExt(file, ".dds"))
        return {.format = stored, .colorKey = colorKey};

    // A .dds file ignores the colour key. It keeps its stored format where the adapter can use
    // that for textures; otherwise DXT3 and DXT5 go to the alpha format and the rest, such as
    // DXT1, to the normal one.
    if (device.GetAdapter().SupportsFormat(gpu::Usage::Texture, stored))
        return {.format = stored};
    const bool bAlpha = stored == gpu::PixelFormat::DXT3 || stored == gpu::PixelFormat::DXT5;
    return {.format = bAlpha ? device.GetAlphaTextureFormat() : device.GetNormalTextureFormat()};
}

} // namespace

bool V3DSurfaceMan::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    m_strFolder = "Surfaces";
    return true;
}

bool V3DSurfaceMan::LoadSurfaceFromFile(int iWidth, int iHeight, const char* szFile, V3DCOLOR colorKey,
                                        std::unique_ptr<V3DSurface>* ppSurface)
{
    ppSurface->reset();
    gpu::Surface surface;
    if (!V3DIsServer()) {
        surface = ReadSurface({iWidth, iHeight}, szFile, colorKey);
        if (!surface)
            return false;
    }
    *ppSurface = std::make_unique<V3DSurface>();
    return (*ppSurface)->Init(m_pDevice, std::move(surface), szFile);
}

gpu::Surface V3DSurfaceMan::ReadSurface(gpu::Size size, const char* szFile, V3DCOLOR colorKey) const
{
    VFileImage file;
    if (!file.Open(m_strFolder, szFile, VFOPEN_READ | VFOPEN_BINARY)) {
        g_V3DErrLog.Log("V3DSurfaceMan::LoadSurfaceFromFile(), Can not locate [%s] in package!", szFile);
        return {};
    }
    if (std::string_view(szFile).size() < kExtensionLength) {
        g_V3DErrLog.Log("V3DSurfaceMan::LoadSurfaceFromFile Filename [%s] not valid", szFile);
        return {};
    }
    const std::optional<image::ImageInfo> info = image::ReadImageInfo(file.GetBytes());
    if (!info) {
        g_V3DErrLog.Log("V3DSurfaceMan::LoadSurfaceFromFile, failed to get file information [%s]!", szFile);
        return {};
    }

    image::LoadOptions options = ChooseOptions(*m_pDevice, szFile, info->format, colorKey);
    // Each side is settled by itself, without regard to proportions: {256, 0} on a 512x128 image
    // gives 256x128. The charge below is worked out from these options, so the size has to be in
    // them by then.
    options.width = size.width != 0 ? size.width : info->width;
    options.height = size.height != 0 ? size.height : info->height;
    if (!V3DChargePicture(*info, options, szFile))
        return {};
    const ScopedLoadWork work(szFile);
    gpu::Surface surface = m_pDevice->GetD3DDevice()->CreateImageSurface(options.width, options.height, options.format);
    if (!surface) {
        g_V3DErrLog.Log("V3DSurfaceMan::LoadSurfaceFromFile CreateImageSurface Fail!");
        return {};
    }

    const std::optional<image::Image> loaded = image::LoadImage(file.GetBytes(), options);
    // The surface holds a single picture, so only the first level is written.
    if (!loaded || !surface.Write(std::as_bytes(std::span(loaded->levels.front())))) {
        g_V3DErrLog.Log("V3DSurfaceMan::LoadSurfaceFromFile create surface from file [%s] fail!", szFile);
        return {};
    }
    return surface;
}

bool V3DSurfaceMan::ReleaseSurface(std::unique_ptr<V3DSurface>& pSurface)
{
    pSurface.reset();
    return true;
}
