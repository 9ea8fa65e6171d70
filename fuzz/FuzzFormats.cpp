#include "fuzz/FuzzFormats.h"

#include "VPhysXIntegration/descriptors/VPhysXObjectDescManager.h"
#include "VPhysXIntegration/terrain/VPhysXTerrainPatch.h"
#include "chart/CHLDanceData.h"
#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "chart/sheet/CSheetTable.h"
#include "engine/frame/V3DFrame.h"
#include "engine/litmodel/V3DLitModel.h"
#include "engine/shader/V3DShader.h"
#include "engine/shader/V3DShaderMan.h"
#include "engine/texture/V3DTextureMan.h"
#include "formats/engine/DdsWriter.h"
#include "formats/engine/FrameWriter.h"
#include "formats/engine/LitModelWriter.h"
#include "formats/engine/TgaWriter.h"
#include "formats/models/PhysSyncWriter.h"
#include "formats/sound/OggWriter.h"
#include "formats/sound/WaveWriter.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/file/VIniFile.h"
#include "foundation/file/VTextTabFile.h"
#include "game/play/CHLSequenceData.h"
#include "gfx/core/V3DGFXEx.h"
#include "models/data/CHCModelStaticData.h"
#include "models/physics/V3DModelPhysSyncData.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "skin/mesh/V3DSkinMeshMan.h"
#include "sound/reader/VMMp3File.h"
#include "sound/reader/VMOggFile.h"
#include "sound/reader/VMWaveFile.h"
#include "support/SourceTree.h"
#include "support/VPhysXIntegration/PhysicsFiles.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/GfxTest.h"
#include "support/skin/ArmModel.h"
#include "support/sound/SoundRig.h"

namespace {

using Seeds = std::vector<Bytes>;

constexpr int kTickMs = 330;
constexpr int kTicks = 4;

Bytes Content(std::string_view path)
{
    return ToBytes(os::ReadWholeFile(path).value_or(""));
}

// Files and text

void LoadPackage(GfxRig&, const char* szPath)
{
    VFilePackage package;
    if (package.Open(szPath, VFilePackage::Mode::OpenExisting, false)) {
        for (const VPackageEntry& entry : package.GetEntries())
            package.OpenSharedFile(entry.strName);
    }
}

template <class File>
void Open(GfxRig&, const char* szPath)
{
    File().Open(szPath);
}

template <class Object>
void Load(GfxRig&, const char* szPath)
{
    Object().Load(szPath);
}

Seeds TableSeeds()
{
    return {ToBytes("name\tbpm\r\n\"a \"\"b\"\"\"\t120\r\n")};
}

// Sounds

void ReadSound(VMSoundReader& reader)
{
    std::array<std::uint8_t, 4096> buffer;
    VMSoundReader::ReadResult result;
    reader.ReadData(buffer, result);
    reader.Seek(reader.GetTotalFrames() / 2);
    reader.ReadData(buffer, result);
}

template <class Reader>
void LoadSound(GfxRig&, const char* szPath)
{
    if (Reader reader; reader.Open(szPath))
        ReadSound(reader);
}

void LoadWave(GfxRig&, const char* szPath)
{
    MemoryFile file(Content(szPath));
    if (VMWaveFile reader; reader.Open(&file))
        ReadSound(reader);
}

Seeds Mp3Seeds()
{
    return {Content(os::AdmitUserPath(std::string(SourceRoot()) + "/tests/sound/data/tone.mp3"))};
}

// Charts

void LoadBundle(GfxRig&, const char* szPath)
{
    if (CHLDanceData chart; chart.Init())
        chart.Import(szPath);
}

/// The sample chart with a song short enough for mutations to reach its channels.
Seeds BundleSeeds()
{
    constexpr char kSample[] = "MyMusics\\Sample.rwm";
    constexpr char kShortened[] = "Fuzz\\short.rwm";
    constexpr char kSong[] = "Fuzz\\short.ogg";
    os::WriteWholeFile(kSong, ToText(EncodeOgg(Tone(440, 0.1))));

    const SoundRig sound;
    CHLDanceData chart;
    chart.Init();
    chart.Import(kSample);
    chart.GetSongInfo()->Load(sound.Sound(), kSong, 120, 0, false, false);
    chart.Save("Fuzz\\short.tb", true); // a bundle holds the digest of its project
    chart.Export(kShortened);
    return {Content(kShortened)};
}

template <class Library>
void LoadLibrary(GfxRig&, const char*)
{
    Library().Load();
}

void LoadSheet(GfxRig&, const char* szPath)
{
    CSheetTable(szPath, "\t").LoadFile();
}

// The engine

void LoadTexture(GfxRig& rig, const char* szPath)
{
    rig.engine.GetTextureMan()->Acquire(szPath);
}

image::Picture Checkers()
{
    image::Picture picture(8, 8, kColorWhite);
    picture.At(1, 2) = 0x80FF0000;
    return picture;
}

Seeds DdsSeeds()
{
    using enum image::PixelFormat;
    return {EncodeDds(Checkers(), DXT1, 3), EncodeDds(Checkers(), DXT5), EncodeDds(Checkers(), A8R8G8B8, 2)};
}

void LoadShaderScript(GfxRig& rig, const char* szPath)
{
    if (const auto pShader = rig.engine.GetShaderMan()->LoadShaderFile(szPath)) {
        pShader->TickAnimation();
        pShader->Appear();
        pShader->Disappear();
    }
}

Seeds ShaderScriptSeeds()
{
    return {ToBytes("version 7\r\nfire\r\n{\r\n{\r\ntexture TEX_NORMAL 0 Fuzz\\Textures\\arm.tga\r\n}\r\n"
                    "{\r\ntexture TEX_ANIMATION 0 2 100 fire.tga\r\n}\r\n}\r\n")};
}

void LoadProgram(GfxRig& rig, const char* szPath)
{
    V3DShaderMan& shaders = *rig.engine.GetShaderMan();
    shaders.Hold(shaders.LoadPixelShader(szPath));
    shaders.Hold(shaders.LoadVertexShaderByVertexType(szPath, false, V3DVT_BLEND3_NORMAL_TEX1));
}

template <class Drawable>
void LoadDrawable(GfxRig& rig, const char* szPath)
{
    MemoryFile file(Content(szPath), szPath);
    if (Drawable drawable; drawable.Load(&rig.Device(), &file))
        rig.Frame([&] { drawable.Render(&rig.viewport); });
}

Seeds FrameSeeds()
{
    FrameData frame;
    frame.meshes = {SquareMesh(1, "arm.tga")};
    frame.children = {frame};
    return {EncodeFrame(frame), EncodeFrame(frame, true)};
}

Seeds LitModelSeeds()
{
    LitModelData model;
    model.meshes.emplace_back().AddQuad({g_vOrigin, g_vAxisY, g_vAxisY + g_vAxisX, g_vAxisX}, kColorWhite);
    return {EncodeLitModel(model)};
}

// Models and effects

/// Any of the arm's files is tried as a part of the whole model.
void LoadArm(GfxRig& rig, const char*)
{
    if (const auto pModel = rig.LoadModel(kFuzzModel)) {
        pModel->PlayActionByName("bend", 0, -1, kTickMs);
        for (int tick = 0; tick < kTicks; ++tick)
            pModel->Update(kTickMs);
        rig.Show({pModel.get()});
    }
    // It would refuse the next skin that has other numbers of meshes.
    rig.SkinMan().GetSkinMeshMan()->Release();
}

Seeds SkinModelSeeds()
{
    SkinModelDesc model = ArmModel().model;
    model.hangers = {{.name = "twin", .target = "HH_grip", .file = kFuzzModel, .connectionHook = "CC_base"}};
    model.properties = {{"key", "value"}};
    return {EncodeSkinModel(model)};
}

Seeds SkeletonSeeds()
{
    const ArmModel arm;
    SkeletonDesc old = arm.skeleton;
    old.version = 5;
    old.embedded = arm.trackSets.at("bend.stck");
    return {EncodeSkeleton(arm.skeleton), EncodeSkeleton(old)};
}

Seeds SkinSeeds()
{
    SkinDesc skin = ArmModel().skin;
    SkinDesc::SkinMesh morphed = skin.skinMeshes[0];
    morphed.morph = {{{"smile", std::vector<V3DMORPHDELTA>(morphed.vertices.size()), {0.5f, 1}}}};
    skin.muscleMeshes = skin.skinMeshes;
    skin.skinMeshes.push_back(morphed);
    skin.rigidMeshes = {{{.vertices = std::vector<V3DVERTEX>(3), .indices = {0, 1, 2}}}};
    skin.suppleMeshes.emplace_back();
    return {EncodeSkin(skin)};
}

void LoadEffect(GfxRig& rig, const char* szPath)
{
    V3DGFXEx effect;
    if (!effect.LoadFromFile(&rig.Device(), szPath))
        return;
    Play(effect);
    for (int tick = 0; tick < kTicks; ++tick)
        effect.TickAnimation(kTickMs);
    rig.ShowEffects({&effect});
}

void LoadTerrainPatch(GfxRig&, const char* szPath)
{
    VPhysXTerrainPatch patch;
    LoadPhysics(patch, Content(szPath));
}

const FuzzFormat kFormats[] = {
    {"package", "fuzz.pck", LoadPackage},
    {"ini", "Fuzz\\input.cfg", Open<VIniFile>},
    {"table", "Fuzz\\input.tab", Open<VTextTabFile>, TableSeeds},
    {"wave", "Fuzz\\input.wav", LoadWave, [] { return Seeds{EncodeWave(Tone(440, 0.003))}; }},
    {"ogg", "Fuzz\\input.ogg", LoadSound<VMOggFile>, [] { return Seeds{EncodeOgg(Tone(440, 0.1))}; }},
    {"mp3", "Fuzz\\input.mp3", LoadSound<VMMp3File>, Mp3Seeds},
    {"bundle", "Fuzz\\input.rwm", LoadBundle, BundleSeeds},
    {"actions", CActionLib::kPath, LoadLibrary<CActionLib>},
    {"sequences", CSequenceLib::kPath, LoadLibrary<CSequenceLib>},
    {"game-sequences", "Fuzz\\input.data", Load<CHLSequenceData>},
    {"sheet", "Fuzz\\input.tab", LoadSheet, TableSeeds},
    {"tga", "Fuzz\\input.tga", LoadTexture, [] { return Seeds{EncodeTga(Checkers())}; }},
    {"dds", "Fuzz\\input.dds", LoadTexture, DdsSeeds},
    {"shader-script", "Shaders\\input.sdr", LoadShaderScript, ShaderScriptSeeds},
    {"program", "Fuzz\\input.txt", LoadProgram},
    {"frame", "Fuzz\\input.mox", LoadDrawable<V3DFrame>, FrameSeeds},
    {"lit-model", "Fuzz\\input.lit", LoadDrawable<V3DLitModel>, LitModelSeeds},
    {"skin-model", kFuzzModel, LoadArm, SkinModelSeeds},
    {"skeleton", "Fuzz\\arm.bon", LoadArm, SkeletonSeeds},
    {"skin", "Fuzz\\arm.ski", LoadArm, SkinSeeds},
    {"tracks", "Fuzz\\tcks_arm\\bend.stck", LoadArm,
     [] { return Seeds{EncodeTrackSet(ArmModel().trackSets.at("bend.stck"))}; }},
    {"effect", "Fuzz\\input.gfx", LoadEffect},
    {"composite-model", "Fuzz\\input.hcm", Load<CHCModelStaticData>},
    {"physics-sync", "Fuzz\\input.mphy", Load<V3DModelPhysSyncData>, [] { return Seeds{EncodePhysSync({})}; }},
    {"physics", "Fuzz\\input.phy", Load<VPhysXObjectDescManager>, [] { return Seeds{EveryKindOfPhysicsDesc()}; }},
    {"terrain-patch", "Fuzz\\input.ptb", LoadTerrainPatch, [] { return Seeds{SavedPhysics(VPhysXTerrainPatch())}; }},
};

} // namespace

std::span<const FuzzFormat> GetFuzzFormats()
{
    return kFormats;
}
