/*
 * Turns bytes of coverage and light into textures. CreateMaskBuffers has to run before BuildMask,
 * because it sizes the slots into which coverage is decoded. With pixel shaders BuildMask packs
 * several layers into the colour channels of one texture; without them each layer after the first
 * gets a texture of its own. The slots are scratch memory that the next pass or request
 * overwrites.
 */
#include "terrain/loaders/TerrainTextureBuilder.h"

#include "engine/core/V3DLog.h"
#include "terrain/land/TerrainTexels.h"
#include "terrain/land/V3DTerrain2.h"
#include "terrain/land/V3DTerrain2Env.h"
#include "terrain/loaders/TerrainFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kUsualSide = 32;

/// Writes `texelAt(i)` for the texels in reading order.
template <class TexelAt>
bool FillTexels(V3DTexture& texture, int side, TexelAt texelAt)
{
    const std::optional<gpu::LockedRect> locked = texture.Lock();
    if (!locked)
        return false;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The source has no gaps between rows, so x 5 in row 2 of a side of 32 is texel 69;
            // the target address comes from Row(y) instead.
            const TerrainTexel texel = texelAt(y * side + x);
            // Copying iBytes of uBits lets one loop serve formats with texels of different sizes.
            std::memcpy(locked->Row(y) + x * texel.iBytes, &texel.uBits, texel.iBytes);
        }
    }
    return texture.UnlockRect();
}

} // namespace

bool TerrainTextureBuilder::FillMaskTexture(int side, const std::uint8_t* pCoverage, gpu::PixelFormat format,
                                            V3DTexture& texture)
{
    return FillTexels(texture, side, [&](int i) { return MaskTexel(format, pCoverage[i]); })
           || V3DFail("V3DTerrain2Loader::FillMaskTexture, Failed to lock texture");
}

bool TerrainTextureBuilder::FillLightMap(int side, const std::uint8_t* pTexels, gpu::PixelFormat format,
                                         V3DTexture& texture)
{
    const auto texelAt = [&](int i) {
        // The third byte of a texel is passed first: texel 2 takes bytes 8, 7 and 6.
        return LightMapTexel(format, pTexels[3 * i + 2], pTexels[3 * i + 1], pTexels[3 * i]);
    };
    return FillTexels(texture, side, texelAt) || V3DFail("V3DTerrain2Loader::FillLightMap, Failed to lock texture");
}

bool TerrainTextureBuilder::CreateMaskBuffers(std::uint32_t side)
{
    if (side > gpu::kMaxTextureSize)
        return false;
    m_iSide = static_cast<int>(side != 0 ? side : kUsualSide);
    // Each slot holds side * side bytes, 1024 for a side of 32. LoadMaskMapData relies on this
    // size as its limit.
    m_aSlots.fill(Coverage(m_iSide * m_iSide));
    return true;
}

bool TerrainTextureBuilder::IsPossible(std::span<const TerrainLayer> layers) const
{
    // cmp_less compares the unsigned index with the signed count by value, so a negative count
    // admits no layer.
    return std::ranges::all_of(layers, [&](const TerrainLayer& layer) {
        return std::cmp_less(layer.uTextureIndex, m_terrain.GetHeader().iTextureCount);
    });
}

std::unique_ptr<V3DTerrain2Mask> TerrainTextureBuilder::BuildMask(std::vector<TerrainLayer> layers, TerrainFile& file,
                                                                  bool bCompressed)
{
    if (!IsPossible(layers))
        return nullptr;
    auto pMask = std::make_unique<V3DTerrain2Mask>(m_terrain, std::move(layers));
    const std::span<const TerrainLayer> all = pMask->GetLayers();

    if (!g_pV3DTerrain2Env->HasPixelShaders()) {
        // The first layer is the ground for the others and its coverage is not read; the null
        // entry keeps textures and layers in step.
        pMask->AddMaskTexture(nullptr);
        for (std::size_t i = 1; i < all.size(); ++i) {
            LoadMaskMapData(all[i], file, bCompressed, m_aSlots[0]);
            // A size of 0 or one above m_iSide has already failed in LoadMaskMapData, which
            // cleared the slot. The clamp then gives a valid, empty texture that stays within the
            // slot.
            pMask->AddMaskTexture(BuildLayerTexture(std::clamp<std::uint32_t>(all[i].uMaskSize, 1, m_iSide)));
        }
        return pMask;
    }

    for (std::size_t first = 0; first < all.size(); first += m_aSlots.size()) {
        for (std::size_t slot = 0; slot < m_aSlots.size(); ++slot) {
            const std::size_t i = first + slot;
            // Layer 0 covers everything. Slots past the last layer are cleared, or they would
            // repeat coverage from an earlier pass: with three slots and five layers, the second
            // pass holds layers 3, 4 and zeros.
            if (i > 0 && i < all.size())
                LoadMaskMapData(all[i], file, bCompressed, m_aSlots[slot]);
            else
                std::ranges::fill(m_aSlots[slot], i == 0 ? kColorChannelMax : 0);
        }
        pMask->AddMaskTexture(BuildMaskTexture());
    }
    return pMask;
}

void TerrainTextureBuilder::LoadMaskMapData(const TerrainLayer& layer, TerrainFile& file, bool bCompressed,
                                            Coverage& coverage)
{
    // Layers that share a texture must agree in size.
    const bool packed = g_pV3DTerrain2Env->HasPixelShaders();
    const bool fits = packed ? std::cmp_equal(layer.uMaskSize, m_iSide) : std::cmp_less_equal(layer.uMaskSize, m_iSide);
    const std::size_t length = std::size_t{layer.uMaskSize} * layer.uMaskSize;

    BinaryReader record = file.Reader();
    if (fits && length > 0 && SeekTo(record, layer.uMaskOffset)) {
        const std::span<std::byte> room = std::as_writable_bytes(std::span(coverage));
        // A stream that unpacks to fewer than `length` bytes counts as a failure too.
        if (bCompressed ? Inflate(record, layer.uMaskDataSize, room, m_aCompressed).size() == length
                        : record.Bytes(coverage.data(), length))
            return;
    }
    g_V3DErrLog.Log("%s::%s, Failed to read mask data !", m_szOwner, packed ? "LoadMaskMapData" : "LoadMaskMap");
    // The slot may hold another layer's coverage or a half-finished read, so it is wiped.
    std::ranges::fill(coverage, 0);
}

std::unique_ptr<V3DTexture> TerrainTextureBuilder::BuildMaskTexture() const
{
    const auto texelAt = [&](int i) {
        // Slot 0 goes where FillLightMap puts blue, slot 1 where it puts green and slot 2 where it
        // puts red. Whatever samples the texture must keep to that order.
        return LightMapTexel(gpu::PixelFormat::A8R8G8B8, m_aSlots[2][i], m_aSlots[1][i], m_aSlots[0][i]);
    };
    // A failure here does not fail the mask: BuildMask adds the null texture and goes on.
    auto pTexture = std::make_unique<V3DTexture>();
    if (!pTexture->Create(m_terrain.GetDevice(), m_iSide, m_iSide, gpu::PixelFormat::A8R8G8B8))
        g_V3DErrLog.Log("%s::BuildMaskTexture, Failed to create mask texture.", m_szOwner);
    else if (!FillTexels(*pTexture, m_iSide, texelAt))
        g_V3DErrLog.Log("%s::BuildMaskTexture, Failed to lock texture", m_szOwner);
    else
        return pTexture;
    return nullptr;
}

std::unique_ptr<V3DTexture> TerrainTextureBuilder::BuildLayerTexture(int side) const
{
    const gpu::PixelFormat format = g_pV3DTerrain2Env->GetMaskFormat();
    auto pTexture = std::make_unique<V3DTexture>();
    if (!pTexture->Create(m_terrain.GetDevice(), side, side, format))
        g_V3DErrLog.Log("%s::LoadMaskMap, Failed to create mask texture.", m_szOwner);
    else if (!FillMaskTexture(side, m_aSlots[0].data(), format, *pTexture))
        g_V3DErrLog.Log("%s::LoadMaskMap, Failed to fill mask texture", m_szOwner);
    else
        return pTexture;
    return nullptr;
}
