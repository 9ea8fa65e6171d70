/*
 * Reads light maps from a file made of a header, a table of offsets and one run of bytes for each
 * map. LoadLightMapFile must come first: it keeps the table and decides whether the file counts as
 * present. LightMask then answers each request from that state, and builds the texture from a DDS
 * image or from raw texels.
 */
#include "terrain/loaders/TerrainLightMapFile.h"

#include "engine/core/V3DLog.h"
#include "terrain/land/V3DTerrain2Env.h"
#include "terrain/land/V3DTerrain2Mask.h"
#include "terrain/loaders/TerrainTextureBuilder.h"

namespace {

constexpr TerrainFile::Kind kLightMapFile{"ML2T", 2, "lightmap", "lightmap"};
constexpr std::uint32_t kFirstVersionWithFlags = 2;
constexpr std::uint32_t kDdsFlag = 1;

} // namespace

void TerrainLightMapFile::LoadLightMapFile(std::string_view path, const char* szOwner, std::optional<int> count)
{
    m_szOwner = szOwner;
    const VString caller = VString(szOwner) + "::LoadLightMapFile";
    // A bad header counts like a missing file. Nothing is returned, so the terrain still loads and
    // its masks turn white.
    m_bPresent = m_file.Open(path, kLightMapFile, caller) && ReadHeader(count, caller);
    if (!m_bPresent)
        m_file.Close();
}

bool TerrainLightMapFile::ReadHeader(std::optional<int> count, const char* szCaller)
{
    BinaryReader record = m_file.Reader();
    int claimedCount = 0;
    std::uint32_t flags = 0;
    record.Value(claimedCount, m_uSide);
    // This needs the side just read, and stands for files without a stored size: a side of 32
    // gives 3 * 32 * 32 = 3072 bytes.
    m_uBytesPerMap = static_cast<std::uint32_t>(RawSize());
    if (record.Since(kFirstVersionWithFlags))
        record.Value(flags, m_uBytesPerMap);
    m_bDds = (flags & kDdsFlag) != 0;
    // FillLightMap gets no length and reads RawSize() bytes, so a raw map may not be smaller than
    // that.
    if (!record || m_uSide > gpu::kMaxTextureSize || (!m_bDds && m_uBytesPerMap < RawSize()))
        return V3DFail("%s, Failed to read lightmap file header", szCaller);

    return record.Items(m_aOffsets, count.value_or(claimedCount))
           || V3DFail(count ? "%s, Failed to read light map offsets" : "%s, Failed to read lightmap offsets", szCaller);
}

void TerrainLightMapFile::LightMask(V3DTerrain2Mask& mask, int slot, V3DDevice* pDevice, int index,
                                    std::vector<std::uint8_t>& buffer)
{
    if (m_bPresent)
        mask.SetLightMap(slot, LoadMaskLightMap(pDevice, index, buffer));
    else
        mask.SetWhiteLightMap(slot);
}

std::unique_ptr<V3DTexture> TerrainLightMapFile::LoadMaskLightMap(V3DDevice* pDevice, int index,
                                                                  std::vector<std::uint8_t>& buffer)
{
    const auto fail = [&](const char* szWhat) {
        g_V3DErrLog.Log("%s::LoadMaskLightMap%s, Failed to %s", m_szOwner, m_bDds ? "_dds" : "", szWhat);
        return nullptr;
    };
    BinaryReader record = m_file.Reader();
    if (!SeekTo(record, m_aOffsets, index) || !record.Items(buffer, m_uBytesPerMap))
        return fail("read light map data !");

    const gpu::PixelFormat format = g_pV3DTerrain2Env->GetLightMapFormat();
    const auto side = static_cast<int>(m_uSide);
    auto pTexture = std::make_unique<V3DTexture>();
    // A DDS image brings its own dimensions and format; `side` and `format` serve the raw case.
    const bool created = m_bDds ? pTexture->LoadFromMemory(pDevice, buffer.data(), static_cast<int>(buffer.size()))
                                : pTexture->Create(pDevice, side, side, format);
    if (!created || !pTexture->GetD3DTexture())
        return fail("create light map texture.");
    if (!m_bDds && !TerrainTextureBuilder::FillLightMap(side, buffer.data(), format, *pTexture))
        return fail("fill light map texture");
    return pTexture;
}
