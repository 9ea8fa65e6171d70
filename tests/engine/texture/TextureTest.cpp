/*
 * Checks the whole life of a texture: finding and decoding its file, scaling and choosing levels,
 * sharing by name, memory accounting, locking, reloading and release. Tests write files into the
 * test folder, get textures from the texture manager, and then read levels back or draw them into
 * a frame. Settings in the global configuration steer the loads, so they are set before the
 * texture is acquired. An object acquired by name lives until its last holder lets go, and many
 * tests depend on that to make the next load read the file again.
 */
#include "engine/core/V3DConfig.h"
#include "formats/engine/DdsWriter.h"
#include "formats/engine/TgaWriter.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/load/LoadAccount.h"
#include "platform/gpu/ScopedFault.h"
#include "platform/os/FileSystem.h"
#include "support/engine/TexturingTest.h"
#include "support/foundation/ByteBuilder.h"

#include <atomic>
#include <thread>

namespace {

using enum gpu::PixelFormat;

// Level 3 and those after it share yellow, so a test can tell just the first three levels apart.
V3DCOLOR LevelColor(int level)
{
    return level == 0 ? kRed : level == 1 ? kGreen : level == 2 ? kBlue : kYellow;
}

/// A DDS file whose levels can be told apart by their colour.
Bytes ColoredLevels(int width, int height, int levelCount, gpu::PixelFormat format)
{
    // Each level has its own sides and one flat colour, so the colour read from a loaded texture
    // tells which level of the file it came from.
    std::vector<image::Picture> levels;
    for (int level = 0; level < levelCount; ++level)
        levels.emplace_back(image::LevelSide(width, level), image::LevelSide(height, level), LevelColor(level));
    return EncodeDds(levels, format);
}

// The texture must have a device texture, since the pointer is used unchecked. Tests of empty
// textures compare GetD3DTexture() with null instead.
image::Picture Level(const V3DTexture& texture, int level = 0)
{
    return ReadPicture(texture.GetD3DTexture()->GetSurface(level));
}

using Texture = TexturingTest;

/// A PNG of one-bit grey texels, all black: its rows, with a filter byte each, packed by zlib. Its CRCs are left 0,
/// which no reader checks.
Bytes BlackPng(std::uint32_t side)
{
    // PNG stores its numbers with the high byte first, unlike the U32 of the builder as the DDS
    // test uses it.
    const auto bigEndian = [](std::uint32_t number) {
        return Bytes{static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
                     static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
    };
    // A row is one filter byte and side / 8 bytes of texels, so side must be a multiple of 8. For
    // 2048 that is 2048 * 257 = 526336 zero bytes, which pack into very little.
    const Bytes rows(std::size_t{side} * (1 + side / 8));
    Bytes packed(rows.size());
    // Holds the room in the buffer on the way in and the packed length on the way out, to which
    // the buffer is then cut.
    std::size_t packedSize = packed.size();
    EXPECT_EQ(VFilePackage::Compress(rows.data(), rows.size(), packed.data(), &packedSize), VFilePackage::kOk);
    packed.resize(packedSize);
    return ByteBuilder()
        .Append(Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})
        .Append(bigEndian(13))
        .Text("IHDR")
        .Append(bigEndian(side))
        .Append(bigEndian(side))
        .Append(Bytes{1, 0, 0, 0, 0})
        .U32(0)
        .Append(bigEndian(static_cast<std::uint32_t>(packed.size())))
        .Text("IDAT")
        .Append(packed)
        .U32(0)
        .U32(0)
        .Text("IEND")
        .U32(0)
        .Build();
}

TEST_F(Texture, APictureOfMoreTexelsThanItsBytesMayStandForLoadsWithoutItsImage)
{
    // 2048 x 2048 texels need 4096 bytes of a PNG, and these are far fewer.
    const Bytes claiming = BlackPng(2048);
    // Guards the premise of the test: 4194304 texels over 4096 bytes is 1024 texels a byte. The 64
    // x 64 picture needs just 4 bytes by that measure, less than the PNG signature alone.
    ASSERT_LT(claiming.size(), 4096u);
    m_folder.Write("claims.png", claiming);
    m_folder.Write("small.png", BlackPng(64));

    const V3DTexturePtr pClaiming = Textures().Acquire("claims.png");
    ASSERT_TRUE(pClaiming);
    EXPECT_EQ(pClaiming->GetD3DTexture(), nullptr);
    // With no image bound, the quad shows its own colour, so green proves that the texture had no
    // effect.
    EXPECT_THAT(Show(*pClaiming, kGreen).At(5, 5), IsColor(kGreen));
    EXPECT_EQ(m_log.Count("claims.png"), 1) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("Can't get image's info: claims.png!"));

    const V3DTexturePtr pSmall = Textures().Acquire("small.png");
    ASSERT_TRUE(pSmall->GetD3DTexture());
    EXPECT_THAT(Show(*pSmall).At(5, 5), IsColor(kColorBlack));
}

TEST_F(Texture, ChargesItsPicturesToTheLoadUnderWayAndLoadsWithoutThemOnceItIsSpent)
{
    // A 32 x 32 picture is read, and a chain of six levels, 1365 texels, is made of it: four bytes a texel.
    constexpr std::size_t kPictureBytes = 4 * (32 * 32 + 1365);
    for (const char* name : {"a.tga", "b.tga", "c.tga", "d.tga", "e.tga", "f.tga", "g.tga", "after.tga"})
        m_folder.Write(name, EncodeTga(Gradient(32, 32)));

    {
        // One picture costs 4 * (1024 + 1365) = 9556 bytes, so the budget is 19212. After a.tga
        // and b.tga 100 bytes are left, too few for c.tga. The huge processor time makes memory
        // the limit that is reached.
        const ScopedLoadBudgetForTests budget(
            {.processorNs = UINT64_MAX / 2, .bytes = 2 * kPictureBytes + 100, .models = 100});
        // Loads are charged while this object lives. It ends with the block, which is why
        // after.tga can be loaded below.
        ScopedLoadAccount load("Maps\\stage.hcwld", {});
        const LoadAccount& account = load.Account();

        const V3DTexturePtr pFirst = Textures().Acquire("a.tga");
        EXPECT_TRUE(pFirst->GetD3DTexture());
        EXPECT_EQ(account.Used().bytes, kPictureBytes);
        EXPECT_GT(account.Used().processorNs, 0u);
        EXPECT_TRUE(Textures().Acquire("b.tga")->GetD3DTexture());

        const V3DTexturePtr pSpending = Textures().Acquire("c.tga");
        ASSERT_TRUE(pSpending);
        // The texture object is still handed out, and just its image is missing, so callers that
        // merely draw need no special case.
        EXPECT_EQ(pSpending->GetD3DTexture(), nullptr);
        EXPECT_EQ(account.SpentBy(), "c.tga");

        // Once it is spent, no way of loading makes a picture, and only the account has spoken.
        EXPECT_EQ(Textures().Acquire("d.tga", V3DTF_LIGHTMAP)->GetD3DTexture(), nullptr);
        EXPECT_EQ(Textures().Acquire("e.tga", V3DTF_DETAIL)->GetD3DTexture(), nullptr);
        EXPECT_EQ(Textures().Acquire("f.tga", V3DTF_KEEPSIZE)->GetD3DTexture(), nullptr);
        V3DTexture* pSized = nullptr;
        // Reports success although no picture is made. The pointer is raw, so it has to be
        // released by hand.
        EXPECT_TRUE(Textures().LoadTextureFromFile("g.tga", 16, 16, A8R8G8B8, 1, &pSized));
        EXPECT_EQ(pSized->GetD3DTexture(), nullptr);
        Textures().ReleaseTexture(pSized);
        EXPECT_EQ(m_log.Count("Loading Maps\\stage.hcwld spent its memory at c.tga"), 1) << m_log.Text();
        // The loaders must keep quiet about a spent account, or one cause would be logged again
        // for each remaining texture.
        EXPECT_EQ(m_log.Count("V3DTexture::"), 0) << m_log.Text();
    }

    EXPECT_TRUE(Textures().Acquire("after.tga")->GetD3DTexture());
}

TEST(ImageWriters, WriteTheBytesOfTheirFormats)
{
    const image::Picture picture(1, 1, 0x80112233);
    // The texel 0x80112233 ends the file with its low byte first, as 33 22 11 80.
    EXPECT_EQ(ToHex(EncodeTga(picture)), "00000200000000000000000001000100202833221180");
    // The parts add up to 4 bytes of signature, 124 of header and 4 for the one texel, 132 in all.
    // A wrong count of zeros would shift all the fields after it.
    const Bytes dds = ByteBuilder()
                          .Text("DDS ")
                          .U32(124)
                          .U32(0x100F)
                          .U32(1)
                          .U32(1)
                          .U32(4)
                          .U32(0)
                          .U32(1)
                          .Zeros(44)
                          .U32(32)
                          .U32(0x41)
                          .U32(0)
                          .U32(32)
                          .U32(0xFF0000)
                          .U32(0xFF00)
                          .U32(0xFF)
                          .U32(0xFF000000)
                          .U32(0x1000)
                          .Zeros(16)
                          .U32(0x80112233);
    EXPECT_EQ(EncodeDds(picture, A8R8G8B8), dds);
}

TEST_F(Texture, DrawsItsImageTexelForPixel)
{
    // The picture is as large as the frame, so each texel falls on one pixel and the comparison
    // can demand no difference at all. Any filtering or half-pixel shift would show up in the
    // gradient.
    const image::Picture picture = Gradient(kSide, kSide);
    m_folder.Write("Textures\\a.tga", EncodeTga(picture));
    V3DTexture* pTexture = nullptr;
    ASSERT_TRUE(Textures().LoadTextureFromFileInFolder("a.tga", "Textures", &pTexture));
    EXPECT_EQ(pTexture->GetMapFile(), "Textures\\a.tga");
    EXPECT_EQ(CountDifferences(Show(*pTexture), picture), 0);
    EXPECT_EQ(Device().GetD3DDevice()->GetTexture(0), nullptr);
}

TEST_F(Texture, QualityScalesAndSkipsLevels)
{
    // The colour tells skipping from scaling. With quality 2, 512 becomes 512 / 4 = 128 and the 10
    // levels become 8, starting at blue level 2. Scaled instead, a texture would start with the
    // red of level 0. For 50 x 22 the width is 50 / 4 = 12, rounded down, and 6 - 2 = 4 levels
    // remain.
    const struct {
        int quality;
        bool highQuality;
        std::uint32_t flags;
        int width, height, fileLevels;
        int newWidth, newLevels;
        V3DCOLOR color;
    } cases[] = {
        {2, true, 0, 512, 512, 10, 128, 8, kBlue},
        {1, true, 0, 64, 64, 7, 32, 6, kGreen},
        {-1, false, 0, 64, 64, 7, 32, 6, kRed}, // scaled, not skipped
        {-1, true, 0, 64, 64, 7, 64, 7, kRed},
        {3, false, 0, 64, 64, 7, 64, 7, kRed},
        {2, true, V3DTF_KEEPSIZE, 64, 64, 7, 64, 7, kRed},
        {2, true, 0, 64, 64, 2, 16, 5, kGreen}, // a short chain: its last level, scaled
        {2, true, 0, 50, 22, 6, 12, 4, kBlue},  // blocks that are not full
        {2, true, 0, 4, 64, 7, 4, 5, kRed},     // too narrow to scale
    };
    for (const auto& c : cases) {
        // The loop variable is a reference into the array, so the subtraction gives the index of
        // the case. A copy would make it meaningless.
        SCOPED_TRACE(&c - cases);
        g_pV3DConfig->m_iTextureQuality = c.quality;
        g_pV3DConfig->m_bHighQualityTex = c.highQuality;
        // The same name serves all cases. This works because pTexture is released at the end of a
        // pass, so the next Acquire reads the new file instead of sharing the old object.
        m_folder.Write("a.dds", ColoredLevels(c.width, c.height, c.fileLevels, DXT1));
        const V3DTexturePtr pTexture = Textures().Acquire("a.dds", c.flags);
        // GetSize() answers with the pixel format, not with a measure.
        EXPECT_EQ(pTexture->GetSize(), DXT1);
        EXPECT_EQ(Level(*pTexture).width, c.newWidth);
        EXPECT_EQ(pTexture->GetD3DTexture()->GetLevelCount(), c.newLevels);
        // Without mipmapping the first level is drawn whatever the scale, so the pixel read below
        // has the colour of the level that loading put on top.
        Device().SetDeviceTextureStageState(0, gpu::StageState::MipFilter, gpu::TextureFilter::None);
        EXPECT_THAT(Show(*pTexture).At(32, 32), IsColor(c.color));
    }
}

TEST_F(Texture, OtherImagesGetAFullChainUnlessScaledOrALightMap)
{
    m_folder.Write("a.tga", EncodeTga(Gradient(32, 32)));
    // The texture is released when the lambda returns, so each call loads the file afresh with its
    // own flags and the current quality.
    const auto levels = [&](std::uint32_t flags) {
        return Textures().Acquire("a.tga", flags, 1)->GetD3DTexture()->GetLevelCount();
    };
    // The sides 32, 16, 8, 4, 2 and 1 make six levels.
    EXPECT_EQ(levels(0), 6);
    EXPECT_EQ(levels(V3DTF_MIPLEVEL), 6);
    EXPECT_EQ(levels(V3DTF_LIGHTMAP), 1);
    g_pV3DConfig->m_iTextureQuality = 1;
    EXPECT_EQ(levels(0), 1);
}

TEST_F(Texture, AFormatThatTheCardLacksIsUnpackedAtAQuarter)
{
    // The refusal is set first and the device reset afterwards, so that the device meets an
    // adapter without DXT5.
    m_rig.window.GetAdapter().refusedFormats = {DXT5};
    ASSERT_TRUE(Device().Reset());
    m_folder.Write("a.dds", ColoredLevels(64, 64, 7, DXT5));
    const V3DTexturePtr pTexture = Textures().Acquire("a.dds");
    EXPECT_EQ(pTexture->GetSize(), A8R8G8B8);
    // 64 / 4 = 16, and blue is the colour of level 2, so the file's own 16 x 16 level was unpacked
    // rather than the first one shrunk.
    EXPECT_EQ(Level(*pTexture).width, 16);
    EXPECT_THAT(Level(*pTexture).At(0, 0), IsColor(kBlue));
    EXPECT_FALSE(Textures().IsFormatSupported(DXT5));
    EXPECT_TRUE(Textures().IsFormatSupported(DXT1));
}

TEST_F(Texture, AlphaFlagFollowsNameAndFormat)
{
    const image::Picture opaque(4, 4, kRed);
    // The picture is opaque, so the flag comes from the name, and the extension must be recognised
    // in capitals too.
    m_folder.Write("a.TGA", EncodeTga(opaque, false));
    EXPECT_TRUE(Textures().Acquire("a.TGA")->IsAlphaTexture());

    // The last two columns are the flag after a plain load and after LoadFromFile with size and
    // format arguments. They differ for R5G6B5, which counts as alpha on the second path alone.
    for (const auto& [format, plain, sized] : {std::tuple{DXT1, false, false},
                                               {DXT3, true, true},
                                               {A8R8G8B8, true, true},
                                               {X8R8G8B8, false, false},
                                               {R5G6B5, false, true}}) {
        m_folder.Write("a.DDS", EncodeDds(opaque, format));
        EXPECT_EQ(Textures().Acquire("a.DDS")->IsAlphaTexture(), plain) << static_cast<int>(format);
        V3DTexture texture;
        texture.LoadFromFile(&Device(), "a.DDS", 0, 0, Unknown, 1);
        EXPECT_EQ(texture.IsAlphaTexture(), sized) << static_cast<int>(format);
    }
}

TEST_F(Texture, DetailChainAveragesAndEndsInGrey)
{
    image::Picture picture(256, 256, 0x00000000);
    // One coloured texel in a black block makes the averaging visible. Its 255, 128 and 64 are
    // divided by 4 and cut to 63, 32 and 16 in level 1, then to 15, 8 and 4 in level 2. Alpha
    // starts at 0 and comes out as FF.
    picture.At(1, 1) = 0x00FF8040;
    m_folder.Write("d.tga", EncodeTga(picture));
    const V3DTexturePtr pDetail = Textures().Acquire("d.tga", V3DTF_DETAIL);
    // The chain runs 256, 128, 64, 32, 16, 8, 4 and stops there, so the last level has 16 texels.
    ASSERT_EQ(pDetail->GetD3DTexture()->GetLevelCount(), 7);
    EXPECT_EQ(Level(*pDetail, 0).At(1, 1), 0xFFFF8040);
    EXPECT_EQ(Level(*pDetail, 1).At(0, 0), 0xFF3F2010);
    EXPECT_EQ(Level(*pDetail, 2).At(0, 0), 0xFF0F0804);
    EXPECT_EQ(Level(*pDetail, 6).texels, std::vector<std::uint32_t>(16, 0xFF808080));

    m_folder.Write("16.dds", EncodeDds(image::Picture(6, 3, kColorWhite), R5G6B5));
    // Five and six bits are widened by shifting alone: 31 * 8 = F8 and 63 * 4 = FC. White
    // therefore does not come back as FF.
    EXPECT_EQ(Level(*Textures().Acquire("16.dds", V3DTF_DETAIL)).At(5, 2), 0xFFF8FCF8);

    m_folder.Write("packed.dds", EncodeDds(picture, DXT1));
    V3DTexture* pRefused = nullptr;
    // Here the load itself fails, whereas a missing or damaged file still gives a texture without
    // an image.
    EXPECT_FALSE(Textures().LoadTextureFromFile("packed.dds", &pRefused, V3DTF_DETAIL));
    EXPECT_TRUE(m_log.Contains("Texture format unsupported!"));
}

TEST_F(Texture, MissingAndDamagedImagesAreEmptyAndDrawAsNoTexture)
{
    V3DTexture* pNone = nullptr;
    // An empty name counts as success and yields no object, unlike a missing file, which yields an
    // empty one.
    EXPECT_TRUE(Textures().LoadTextureFromFile("", &pNone));
    EXPECT_EQ(pNone, nullptr);

    // The DDS header takes 128 bytes and the first 16 x 16 level another 16 blocks of 8 bytes, 256
    // together. Cutting at 200 leaves a valid header and a first level that breaks off.
    m_folder.Write("cut.dds", Prefix(ColoredLevels(16, 16, 5, DXT1), 200));
    for (const char* name : {"missing.tga", "cut.dds"}) {
        const V3DTexturePtr pTexture = Textures().Acquire(name);
        ASSERT_TRUE(pTexture);
        EXPECT_EQ(pTexture->GetD3DTexture(), nullptr);
        EXPECT_THAT(Show(*pTexture, kGreen).At(5, 5), IsColor(kGreen));
    }
    EXPECT_TRUE(m_log.Contains("Can't get image's info: cut.dds!"));
    // A missing file leaves no trace in the log, while a damaged one is reported.
    EXPECT_THAT(EngineRig::Log(), testing::Not(testing::HasSubstr("missing.tga")));
}

TEST_F(Texture, NoTexturesGivesDummies)
{
    g_pV3DConfig->m_bNoTextures = true;
    WritePlainImage("a.tga", kRed);
    const V3DTexturePtr pTexture = Textures().Acquire("a.tga");
    // A dummy answers a forced reload with success but has nothing to lock.
    EXPECT_TRUE(pTexture->Reload(true));
    EXPECT_TRUE(pTexture->IsDummy());
    EXPECT_FALSE(pTexture->Lock());
}

TEST_F(Texture, NamesThatDifferInCaseShareOneObjectUntilTheLastRelease)
{
    WritePlainImage("Stone.tga", kRed);
    const int live = LiveTextures();
    V3DTexture *pFirst = nullptr, *pSecond = nullptr, *pSized = nullptr;
    ASSERT_TRUE(Textures().LoadTextureFromFile("Stone.tga", &pFirst));
    ASSERT_TRUE(Textures().LoadTextureFromFile("STONE.TGA", &pSecond));
    // A load with a size of its own is kept apart from the shared object of the same name. Its one
    // level takes 8 * 2 texels of 2 bytes, 32 in all.
    ASSERT_TRUE(Textures().LoadTextureFromFile("Stone.tga", 8, 2, R5G6B5, 1, &pSized));
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_EQ(pSized->GetSize(), R5G6B5);
    EXPECT_EQ(pSized->GetMemorySize(), 32u);

    Textures().ReleaseTexture(pSized);
    Textures().ReleaseTexture(pFirst);
    // Release clears the caller's pointer but keeps the object, since pSecond still refers to it.
    EXPECT_EQ(pFirst, nullptr);
    EXPECT_EQ(LiveTextures(), live + 1);
    Textures().ReleaseTexture(pSecond);
    EXPECT_EQ(LiveTextures(), live);
    EXPECT_EQ(Textures().GetSharedCount(), 0);
}

TEST_F(Texture, CountsOnlyDeviceTexturesAndReturnToWhereTheyWere)
{
    WritePlainImage("a.tga", kRed);
    const int live = LiveTextures();
    const std::int64_t memory = Textures().GetTextureMemory();
    {
        const V3DTexturePtr pShared = Textures().Acquire("a.tga");
        // Neither a forced reload nor a repeated update may count the same texels twice, which the
        // sum below would reveal.
        pShared->Reload(true);
        pShared->UpdateTextureMemory();
        const Bytes file = EncodeTga(image::Picture(2, 2));
        V3DTexture fromMemory;
        fromMemory.LoadFromMemory(&Device(), file.data(), static_cast<int>(file.size()));
        const V3DTexturePtr pOwn = Textures().Hold(V3DTexture::CreateColorTexture(&Device(), 1, 1, kRed));
        const V3DTexturePtr pMissing = Textures().Acquire("missing.tga");
        ASSERT_TRUE(pMissing && !pMissing->GetD3DTexture());
        // A file that opens but is no picture counts no more than one that is missing.
        m_folder.Write("noise.tga", "not a picture");
        const V3DTexturePtr pUndecodable = Textures().Acquire("noise.tga");
        ASSERT_TRUE(pUndecodable && !pUndecodable->GetD3DTexture());
        // A texture that was made from a colour is not shared by name, so no further reference to
        // it is given.
        EXPECT_EQ(Textures().AddTextureRef(pOwn.get()), nullptr);
        EXPECT_EQ(LiveTextures(), live + 3);
        // The 4 x 4 image has levels of 16, 4 and 1 texels, the 2 x 2 one from memory has 4, and
        // the colour texture 1. That is 26 texels of 4 bytes, 104 in all, and the two failed loads
        // add nothing.
        EXPECT_EQ(Textures().GetTextureMemory(), memory + 4 * ((16 + 4 + 1) + 4 + 1));
    }
    EXPECT_EQ(LiveTextures(), live);
    EXPECT_EQ(Textures().GetTextureMemory(), memory);
}

TEST_F(Texture, ReloadFollowsItsFile)
{
    const V3DTexturePtr pTexture = Textures().Acquire("late.tga");
    WritePlainImage("late.tga", kRed);
    ASSERT_TRUE(pTexture->Reload(false));
    // Holding the device texture keeps its address in use. Otherwise a replacement could be
    // created at the same address, and the comparison below would not notice the change.
    const gpu::TexturePtr pLoaded = pTexture->GetD3DTexture()->shared_from_this();
    EXPECT_TRUE(pTexture->Reload(false));
    EXPECT_EQ(pTexture->GetD3DTexture(), pLoaded.get());

    WritePlainImage("late.tga", kBlue);
    EXPECT_TRUE(pTexture->Reload(true));
    EXPECT_EQ(Level(*pTexture).At(0, 0), kBlue);
    os::RemoveFile("late.tga");
    // Even an unforced reload drops the image once its file is gone, and still reports success.
    EXPECT_TRUE(pTexture->Reload(false));
    EXPECT_EQ(pTexture->GetD3DTexture(), nullptr);
}

TEST_F(Texture, CreateLimitsLevelsAndLocksAnyOfThem)
{
    V3DTexture texture;
    ASSERT_TRUE(texture.Create(&Device(), 256, 64, A8R8G8B8, 10));
    // Halving 256 down to 1 would take 9 levels, and of the 10 asked for 7 are made.
    EXPECT_EQ(texture.GetMipLevel(), 7);
    EXPECT_FALSE(texture.Create(&Device(), 4, 4, A8R8G8B8, 1));

    void* pBits = nullptr;
    int pitch = 0;
    // One texel wide and high. The pointer from LockRect is that of the rectangle's corner, so the
    // write lands on (3, 1) without any offset.
    const VRect texel{3, 1, 4, 2};
    // The second pass can lock just because the first one unlocked, and its green must replace the
    // red.
    for (const V3DCOLOR color : {kRed, kGreen}) {
        ASSERT_TRUE(texture.LockRect(&texel, &pBits, &pitch, 0, 2));
        *static_cast<V3DCOLOR*>(pBits) = color;
        EXPECT_TRUE(texture.UnlockRect());
    }
    // Level 2 is 256 / 4 = 64 texels wide, at 4 bytes each.
    EXPECT_EQ(pitch, 256);
    EXPECT_EQ(Level(texture, 2).At(3, 1), kGreen);
    // Levels count from 0, so with 7 of them the last is 6.
    EXPECT_FALSE(texture.LockRect(nullptr, &pBits, &pitch, 0, 7));
    EXPECT_TRUE(m_log.Contains("mip level [7] larger than m_nMipLevel [7]"));

    // Filling a colour texture needs a lock, so when that fails no half-made texture is returned.
    const gpu::ScopedFault fault(gpu::Operation::Lock);
    EXPECT_FALSE(V3DTexture::CreateColorTexture(&Device(), 2, 2, kRed));
}

TEST_F(Texture, AWorkerThreadLoadsAndReleasesWhileFramesAreDrawn)
{
    WritePlainImage("shared.tga", kGreen);
    WritePlainImage("own.tga", kRed);
    // The shader's stage names own.tga, so the worker reaches that texture both directly and
    // through s.sdr.tga.
    m_folder.Write("Shaders\\s.sdr", "version 2\ns\n{\n{\ntexture TEX_NORMAL own.tga\ntcscroll 1 0\n}\n}\n");
    const int live = LiveTextures();

    std::atomic<bool> done = false;
    std::thread worker([&] {
        for (int round = 0; round < 100; ++round) {
            for (const char* name : {"shared.tga", "own.tga", "s.sdr.tga"})
                EXPECT_TRUE(Textures().Acquire(name));
        }
        done = true;
    });
    // At least one frame is drawn even if the worker is already done. Checks in this loop must not
    // return early: destroying a thread that was not joined ends the program.
    do {
        Textures().TickAnimation();
        EXPECT_THAT(Show(*Textures().Acquire("shared.tga")).At(9, 9), IsColor(kGreen));
    } while (!done);
    worker.join();
    // Counted after the join, when no other thread can still hold a texture.
    EXPECT_EQ(Textures().GetSharedCount(), 0);
    EXPECT_EQ(LiveTextures(), live);
}

} // namespace
