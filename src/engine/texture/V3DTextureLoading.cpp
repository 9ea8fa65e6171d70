// The members of V3DTexture that read image files.

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/texture/V3DPictureCharge.h"
#include "engine/texture/V3DTexture.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/load/LoadAccount.h"
#include "foundation/text/VStringFunctions.h"
#include "platform/image/Convert.h"
#include "platform/image/ImageFile.h"
#include "platform/os/FileSystem.h"

#include <algorithm>

namespace {

using enum gpu::PixelFormat;

// Levels 0 to 6 at most; level 6 has 1/64 of the full side.
constexpr int kMaxDetailLevels = 7;
constexpr V3DCOLOR kNeutralGrey = 0xFF808080;

bool IsOneOf(gpu::PixelFormat format, std::initializer_list<gpu::PixelFormat> formats)
{
    return std::ranges::find(formats, format) != formats.end();
}

bool CanBeTexture(V3DDevice& device, gpu::PixelFormat format)
{
    return device.GetAdapter().SupportsFormat(gpu::Usage::Texture, format);
}

/// What became of a picture of a file.
struct MadeTexture {
    /// Null when the image cannot be decoded, the device has no room for it, or it is refused.
    gpu::TexturePtr pTexture;
    /// The load under way has spent its account, which has said so: there is nothing more to tell.
    bool bRefusedByLoad = false;
};

// Turns the bytes of an image file into a filled device texture. The image's description is read
// and the account charged before the decoding, so a refused picture is never decoded. The texture
// takes its size, format and level count from the decoded image, not from the options.
MadeTexture CreateFromImage(V3DDevice& device, image::FileBytes bytes, image::LoadOptions options, const char* szFile)
{
    const std::optional<image::ImageInfo> info = image::ReadImageInfo(bytes);
    if (!info)
        return {};
    if (!V3DChargePicture(*info, options, szFile))
        return {.pTexture = nullptr, .bRefusedByLoad = true};
    // Unknown stands for the image's own format. A format that the device cannot use for textures
    // is replaced, so the result can differ from what was asked; the loaders that take a format
    // compare the two afterwards and log it.
    if (!CanBeTexture(device, options.format == Unknown ? info->format : options.format))
        options.format = A8R8G8B8;

    const ScopedLoadWork work(szFile);
    const std::optional<image::Image> loaded = image::LoadImage(bytes, options);
    if (!loaded)
        return {};
    const int levelCount = static_cast<int>(loaded->levels.size());
    gpu::TexturePtr pTexture =
        device.GetD3DDevice()->CreateTexture(loaded->width, loaded->height, levelCount, loaded->format);
    // If the texture could not be made, the loop is skipped and null is returned. A level that
    // cannot be written drops the whole texture, so that no half-filled one gets out.
    for (int level = 0; pTexture && level < levelCount; ++level) {
        if (!pTexture->GetSurface(level).Write(std::as_bytes(std::span(loaded->levels[level]))))
            return {};
    }
    return {std::move(pTexture)};
}

/// How much smaller than its image a texture is made.
struct Reduction {
    // Each halving divides both sides by two: 2 halvings make 1024x512 into 256x128.
    int halvings = 0;
    int skippedLevels = 0; ///< the halvings that a file's own smaller levels stand in for
};

// Skips none of the file's levels, so the half is filtered from the full picture. The other two
// start from a level that already has the wanted size: a quarter of 1024 is 256, the side of level
// 2.
constexpr Reduction kHalfByScaling{1, 0};
constexpr Reduction kHalf{1, 1};
constexpr Reduction kQuarter{2, 2};

Reduction ConfiguredReduction()
{
    constexpr int kFollowsHighQualityFlag = -1;
    // A setting of 1 or 2 is itself the number of halvings. At -1 the high quality flag decides,
    // and any other value keeps the full size.
    switch (g_pV3DConfig->m_iTextureQuality) {
    case kFollowsHighQualityFlag: return g_pV3DConfig->m_bHighQualityTex ? Reduction{} : kHalfByScaling;
    case kHalf.halvings: return kHalf;
    case kQuarter.halvings: return kQuarter;
    default: return {};
    }
}

int FewerLevels(int levelCount, const Reduction& reduction)
{
    // Of 10 levels a quarter leaves 8, and fewer levels than halvings give 1. Images other than
    // .dds come with 0, which stays 0 at full size and becomes 1 under any reduction.
    return levelCount < reduction.halvings ? 1 : levelCount - reduction.halvings;
}

/// The texels with their channels shifted up to 8 bits; the low bits of a 16-bit format stay 0.
image::Picture WidenTexels(const image::Image& source)
{
    image::Picture picture = image::Decode(source.levels.front(), source.format, source.width, source.height);
    // The mask cuts away whatever decoding put into the low bits: a full 5-bit channel ends as
    // 0xF8, not 0xFF. It clears the alpha too, which is of no use later because MeanOfSquare()
    // writes opaque texels.
    const V3DCOLOR storedBits = source.format == R5G6B5     ? 0xF8FCF8
                                : source.format == X1R5G5B5 ? 0xF8F8F8
                                                            : kColorRGBMask;
    for (V3DCOLOR& texel : picture.texels)
        texel &= storedBits;
    return picture;
}

/// The opaque mean of a square of texels, as far as it lies in the picture.
V3DCOLOR MeanOfSquare(const image::Picture& picture, int left, int top, int side)
{
    // The square is cut off at the right and bottom edges, and the mean is taken over what is
    // left. Its corner must lie inside the picture, or there would be no texel to divide by.
    const int right = std::min(left + side, picture.width);
    const int bottom = std::min(top + side, picture.height);
    int red = 0, green = 0, blue = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            red += V3DColorRed(picture.At(x, y));
            green += V3DColorGreen(picture.At(x, y));
            blue += V3DColorBlue(picture.At(x, y));
        }
    }
    // The sums fit an int with ease: the largest square used here has a side of 32, so a channel
    // adds up to at most 1024 * 255 = 261120. The division rounds down.
    const int count = (right - left) * (bottom - top);
    return V3DPackARGB(kColorChannelMax, red / count, green / count, blue / count);
}

bool FillDetailLevels(gpu::Texture& texture, const image::Picture& picture)
{
    // The last level is not averaged and keeps the grey that it was created with. With 7 levels, 0
    // to 5 hold means over squares of side 1 to 32 and level 6 is grey; a texture of one level is
    // grey altogether.
    const int lastLevel = texture.GetLevelCount() - 1;
    for (int level = 0; level <= lastLevel; ++level) {
        image::Picture mip(image::LevelSide(picture.width, level), image::LevelSide(picture.height, level),
                           kNeutralGrey);
        for (int y = 0; level < lastLevel && y < mip.height; ++y) {
            // Each level is averaged from the full picture and not from the level above, so
            // rounding does not add up along the chain.
            for (int x = 0; x < mip.width; ++x)
                mip.At(x, y) = MeanOfSquare(picture, x << level, y << level, 1 << level);
        }
        if (!texture.GetSurface(level).Write(std::as_bytes(std::span(mip.texels))))
            return false;
    }
    return true;
}

} // namespace

void V3DTexture::SetLoadFlags(std::uint32_t flags, int iMipLevel)
{
    m_dwLoadFlags = flags;
    // Without the flag the count passed is ignored and the earlier one stays.
    if (flags & V3DTF_MIPLEVEL)
        m_nRequestedMipLevel = iMipLevel;
}

void V3DTexture::SetMapFile(std::string_view path)
{
    // The ID is computed from the name, so the two are changed together. Reload() builds the full
    // path from this name.
    m_strMapFile = VFGetRelativePath(path);
    m_dwTextureID = VStrCRC32NoCase(m_strMapFile);
}

bool V3DTexture::BeginLoad(V3DDevice* pDevice)
{
    // Goes first, while m_pDevice is still the old device, so that the counts are taken back where
    // they were added. From here on the texture is empty, and a load that fails leaves it so.
    SetDeviceTexture(nullptr);
    m_pDevice = pDevice;
    m_bDummy = V3DIsServer() || (g_pV3DConfig && g_pV3DConfig->m_bNoTextures);
    return m_pDevice && !m_bDummy;
}

bool V3DTexture::LoadFromFile(V3DDevice* pDevice, std::string_view fullPath, std::string_view name)
{
    SetMapFile(fullPath);
    // Both marks must be set before the load: LoadNormalTexture() reads them to tell a .dds file
    // and to choose the format.
    m_bCompressed = VFCheckFileExt(name, ".dds");
    m_bAlpha = VFCheckFileExt(name, ".tga");
    // Having nothing to read, as on a server, counts as success.
    return !BeginLoad(pDevice) || LoadByFlags(fullPath, "V3DTexture::LoadFromFile()");
}

bool V3DTexture::Reload(bool bForce)
{
    const VString fullPath = VFGetFullPath(m_strMapFile);
    if (!bForce) {
        const std::optional<os::FileStatus> status = os::GetStatus(fullPath);
        // A file that is gone counts as time 0, which matches a texture that has not read a file
        // yet; nothing is done then.
        if ((status ? static_cast<std::uint32_t>(status->modifiedTime) : 0) == m_dwFileTime)
            return true;
    }
    // A texture that was made in memory has no file to bring its picture back from.
    return m_strMapFile.IsEmpty() || !BeginLoad(m_pDevice) || LoadByFlags(fullPath, "V3DTexture::Reload()");
}

bool V3DTexture::LoadByFlags(std::string_view fullPath, const char* szCaller)
{
    VFileImage file;
    // A missing file is no failure: BeginLoad() has emptied the texture, and it stays that way.
    if (!file.Open(fullPath, VFOPEN_READ | VFOPEN_BINARY))
        return true;

    // If both flags are set, detail wins over light map.
    if (m_dwLoadFlags & V3DTF_DETAIL) {
        if (!LoadDetailTexture(file.GetBytes()))
            return V3DFail("%s, call LoadDetailTexture() fail!", szCaller);
    } else if (m_dwLoadFlags & V3DTF_LIGHTMAP) {
        LoadLightMapTexture(file.GetBytes());
    } else {
        LoadNormalTexture(file.GetBytes());
    }
    // Noted even when the picture could not be decoded, so that an unforced Reload() does not try
    // again until the file changes. A detail load that fails has returned before this.
    m_dwFileTime = file.GetFileTime();
    return true;
}

void V3DTexture::LoadNormalTexture(std::span<const std::uint8_t> bytes)
{
    const std::optional<image::ImageInfo> info = image::ReadImageInfo(bytes);
    if (!info) {
        g_V3DErrLog.Log("V3DTexture::LoadNormalTexture() Can't get image's info: %s!", m_strMapFile.c_str());
        return;
    }

    const bool bDds = m_bCompressed;
    const bool bKeepSize = m_dwLoadFlags & V3DTF_KEEPSIZE;
    const bool bKeepFormat = bDds && CanBeTexture(*m_pDevice, info->format);
    // Has to come before the format is chosen below, which depends on the mark. A DXT1 file does
    // not gain it.
    if (bDds && IsOneOf(info->format, {A8R8G8B8, A4R4G4B4, DXT3, DXT5}))
        m_bAlpha = true;

    Reduction reduction = bKeepSize ? Reduction{} : ConfiguredReduction();
    image::LoadOptions options{.levelCount = FewerLevels(bDds ? info->levelCount : 0, reduction)};
    if (!bKeepFormat)
        options.format = m_bAlpha ? m_pDevice->GetAlphaTextureFormat() : m_pDevice->GetNormalTextureFormat();
    // This replaces the configured reduction, and the levels are cut once more: at full quality a
    // file of 10 levels is left with 8.
    if (bDds && !bKeepFormat && !bKeepSize) {
        // Unpacked, the file would take many times the memory that it was made for.
        reduction = kQuarter;
        options.levelCount = FewerLevels(options.levelCount, reduction);
    }

    const int scale = 1 << reduction.halvings;
    // Both sides must be larger than the divisor. With a scale of 4, 1024x512 becomes 256x128,
    // while 1024x4 keeps its size because 4 is not more than 4.
    const bool bScaled = scale > 1 && info->width > scale && info->height > scale;
    if (bScaled) {
        options.width = info->width / scale;
        options.height = info->height / scale;
        options.skippedLevels = reduction.skippedLevels;
        options.filter = bDds ? image::Filter::Triangle : image::Filter::Box;
    }

    // A refusal by the load's account ends quietly below, since the account has already logged it;
    // other failures are logged here.
    MadeTexture made = CreateFromImage(*m_pDevice, bytes, options, m_strMapFile.c_str());
    SetDeviceTexture(std::move(made.pTexture));
    // The count is the file's own, so a reduced texture may hold fewer levels than it says.
    if (m_pTexture)
        m_nMipLevel = info->levelCount;
    else if (made.bRefusedByLoad)
        return;
    else if (bScaled)
        g_V3DErrLog.Log("V3DTexture::LoadNormalTexture(), Can't load %s!", m_strMapFile.c_str());
    else
        g_V3DErrLog.Log("V3DTexture::LoadNormalTexture() Can't load %s!", m_strMapFile.c_str());
}

void V3DTexture::LoadLightMapTexture(std::span<const std::uint8_t> bytes)
{
    m_nMipLevel = 1;
    // The options name no size, so the texture quality and V3DTF_KEEPSIZE have no effect on a
    // light map.
    MadeTexture made =
        CreateFromImage(*m_pDevice, bytes, {.format = m_pDevice->GetNormalTextureFormat()}, m_strMapFile.c_str());
    SetDeviceTexture(std::move(made.pTexture));
    if (!m_pTexture && !made.bRefusedByLoad)
        g_V3DErrLog.Log("V3DTexture::LoadNormalTexture() Can't load %s!", m_strMapFile.c_str());
}

// Gives true with an empty texture when the image is refused or cannot be decoded. False is for a
// format that it does not handle and for a device texture that cannot be made or filled.
bool V3DTexture::LoadDetailTexture(std::span<const std::uint8_t> bytes)
{
    const std::optional<image::ImageInfo> info = image::ReadImageInfo(bytes);
    // This path decodes without CreateFromImage(), so it has to make the charge itself. Bytes that
    // are no image are not charged and end at the log message below.
    if (info && !V3DChargePicture(*info, {}, m_strMapFile.c_str()))
        return true;
    const ScopedLoadWork work(m_strMapFile.c_str());
    const std::optional<image::Image> source = info ? image::LoadImage(bytes) : std::nullopt;
    if (!source) {
        g_V3DErrLog.Log("V3DTexture::LoadDetailTexture() Can't load %s!", m_strMapFile.c_str());
        return true;
    }
    if (!IsOneOf(source->format, {A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5}))
        return V3DFail("V3DTexture::LoadDetailTexture(), Texture format unsupported!");

    // A 256x256 image has a full chain of 9 levels and gets 7; a 16x16 one gets all its 5.
    const int levelCount = std::min(FullChainLength(source->width, source->height), kMaxDetailLevels);
    // Create() will not do here: it runs Init(), which wipes the map file name and the load flags
    // that a reload needs. Both formats take 32 bits a texel, as the pictures that
    // FillDetailLevels() writes do.
    if (!CreateDXTExture(source->width, source->height, source->format == A8R8G8B8 ? A8R8G8B8 : X8R8G8B8, levelCount))
        return V3DFail("V3DTexture::LoadDetailTexture(), Can not create mip map chain!");
    if (!FillDetailLevels(*m_pTexture, WidenTexels(*source))) {
        g_V3DErrLog.Log("V3DTexture::LoadDetailTexture(), Lock mipmap texture fail!");
        // Some levels may already be written, so the texture is dropped as a whole.
        SetDeviceTexture(nullptr);
        return false;
    }
    return true;
}

bool V3DTexture::LoadFromFile(V3DDevice* pDevice, std::string_view file, int iWidth, int iHeight,
                              gpu::PixelFormat format, int iMipLevel)
{
    const VString fullPath = VFGetFullPath(file);
    SetMapFile(fullPath);
    m_nRequestedMipLevel = iMipLevel;
    // Nothing in this overload reports failure to the caller: a bad file is logged and leaves an
    // empty texture.
    if (!BeginLoad(pDevice))
        return true;

    const char* szFile = m_strMapFile.c_str();
    VFileImage image;
    if (!image.Open(fullPath, VFOPEN_READ | VFOPEN_BINARY)) {
        g_V3DErrLog.Log("V3DTexture::LoadFromFile, Cann't open texture file [%s]!", szFile);
    } else if (!LoadSized(image.GetBytes(), {iWidth, iHeight}, format)) {
        g_V3DErrLog.Log("V3DTexture::LoadFromFile, Can't load [%s] !", szFile);
    } else if (m_pTexture && format != Unknown && GetSize() != format) {
        g_V3DErrLog.Log("V3DTexture::LoadFromFile, Texture [%s] desired format [%d] but was given [%d]!", szFile,
                        static_cast<int>(format), static_cast<int>(GetSize()));
    }
    m_dwFileTime = image.GetFileTime();
    return true;
}

bool V3DTexture::LoadFromMemory(V3DDevice* pDevice, const void* pData, int iDataLen, int iWidth, int iHeight,
                                gpu::PixelFormat format, int iMipLevel)
{
    // Without a name, Reload() has no file to read and keeps the picture.
    m_strMapFile.Empty();
    m_dwTextureID = 0;
    m_nRequestedMipLevel = iMipLevel;
    if (!BeginLoad(pDevice))
        return true;

    // A negative length counts as no bytes at all.
    const std::span bytes(static_cast<const std::uint8_t*>(pData), static_cast<std::size_t>(std::max(iDataLen, 0)));
    if (!LoadSized(bytes, {iWidth, iHeight}, format)) {
        // LoadSized() also succeeds for a refused picture, which leaves no texture, so the format
        // check after this tests for one first.
        g_V3DErrLog.Log("V3DTexture::LoadFromMemory, Failed to call D3DXCreateTextureFromFileInMemoryEx() !");
    } else if (m_pTexture && format != Unknown && GetSize() != format) {
        g_V3DErrLog.Log("V3DTexture::LoadFromMemory, Texture desired format [%d] but was given [%d]!",
                        static_cast<int>(format), static_cast<int>(GetSize()));
    }
    return true;
}

bool V3DTexture::LoadSized(std::span<const std::uint8_t> bytes, gpu::Size size, gpu::PixelFormat format)
{
    // Bytes in memory have no file to name.
    MadeTexture made = CreateFromImage(*m_pDevice, bytes, {size.width, size.height, format, m_nRequestedMipLevel},
                                       m_strMapFile.IsEmpty() ? nullptr : m_strMapFile.c_str());
    SetDeviceTexture(std::move(made.pTexture));
    // A refusal is passed off as success, so that the caller does not log what the account has
    // already told.
    if (!m_pTexture)
        return made.bRefusedByLoad;

    // The result can be used unchecked, because CreateFromImage() has already read the same bytes
    // with success.
    const image::ImageInfo info = *image::ReadImageInfo(bytes);
    m_nMipLevel = info.levelCount;
    // The marks and the level count describe the file, not the texture made from it: a DXT5 file
    // loaded as A8R8G8B8 still counts as compressed.
    m_bAlpha = IsOneOf(info.format, {A8R8G8B8, R5G6B5, A1R5G5B5, A4R4G4B4, A8, DXT3, DXT5});
    m_bCompressed = image::IsCompressed(info.format);
    return true;
}
