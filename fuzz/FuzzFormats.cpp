#include "fuzz/FuzzFormats.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/clipboard/FWSharedFile.h"
#include "TBFWEditorLib/dialogs/FWDialogEdit.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/dialogs/FWVUIManager.h"
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/library/FWEditor.h"
#include "TBFWEditorLib/library/FWFireworkData.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "TBFWEditorLib/view/FWView.h"
#include "VPhysXIntegration/descriptors/VPhysXObjectDescManager.h"
#include "VPhysXIntegration/terrain/VPhysXTerrainPatch.h"
#include "chart/CHLDanceData.h"
#include "chart/CHLTrackSet.h"
#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "chart/sheet/CSheetTable.h"
#include "editor/CEditorSettings.h"
#include "engine/core/V3DConfig.h"
#include "engine/frame/V3DFrame.h"
#include "engine/litmodel/V3DLitModel.h"
#include "engine/shader/V3DShader.h"
#include "engine/shader/V3DShaderMan.h"
#include "engine/texture/V3DTextureMan.h"
#include "formats/engine/BmpWriter.h"
#include "formats/engine/DdsWriter.h"
#include "formats/engine/FrameWriter.h"
#include "formats/engine/LitModelWriter.h"
#include "formats/engine/TgaWriter.h"
#include "formats/models/HcmWriter.h"
#include "formats/models/PhysSyncWriter.h"
#include "formats/scene/collision/HullWriter.h"
#include "formats/scene/collision/LitObjectWriter.h"
#include "formats/scene/critters/CritterWriter.h"
#include "formats/scene/lights/SceneLightsWriter.h"
#include "formats/scene/plants/GrassBlade.h"
#include "formats/scene/routes/RouteWriter.h"
#include "formats/scene/world/PlacedObjectWriter.h"
#include "formats/skin/SkinWriter.h"
#include "formats/sound/OggWriter.h"
#include "formats/sound/WaveWriter.h"
#include "formats/terrain/WaterWriter.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/file/VIniFile.h"
#include "foundation/file/VMemFile.h"
#include "foundation/file/VResourcePackages.h"
#include "foundation/file/VTextTabFile.h"
#include "foundation/load/LoadAccount.h"
#include "foundation/load/LoadBudgets.h"
#include "game/play/CHLSequenceData.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/resources/GfxResMan.h"
#include "legacy/effect/V3DGFXMan.h"
#include "legacy/model/V3DModelMan.h"
#include "legacy/sky/V3DSkySphere.h"
#include "models/CHCModel.h"
#include "models/data/CHCModelStaticData.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "models/physics/V3DModelPhysSyncData.h"
#include "platform/image/ImageFile.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "scene/collision/CHCLitModelObject.h"
#include "scene/collision/ConvexBrushBuilder.h"
#include "scene/collision/ConvexHullData.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCWorld.h"
#include "skin/mesh/V3DSkinMeshMan.h"
#include "sound/reader/VMMp3File.h"
#include "sound/reader/VMOggFile.h"
#include "sound/reader/VMWaveFile.h"
#include "support/LuaWrapper/HostileSort.h"
#include "support/SourceTree.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/VPhysXIntegration/PhysicsFiles.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/GfxTest.h"
#include "support/legacy/LegacyRig.h"
#include "support/models/CountedLists.h"
#include "support/models/HostileModels.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "support/skin/ArmModel.h"
#include "support/sound/SoundRig.h"
#include "terrain/land/V3DTerrain2Env.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace {

using Seeds = std::vector<Bytes>;

constexpr int kTickMs = 330;
constexpr int kTicks = 4;

Bytes Content(std::string_view path)
{
    return ToBytes(os::ReadWholeFile(path).value_or(""));
}

void WriteLoose(std::string_view path, ByteView bytes)
{
    if (const std::size_t separator = os::FindLastOf(path, os::kPathSeparators); separator != path.npos)
        os::CreateFolders(path.substr(0, separator));
    os::WriteWholeFile(path, ToText(bytes));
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

/// The editor's settings and the engine's switches are read from files of that form.
void LoadSettings(GfxRig&, const char* szPath)
{
    // The run environment is the program's own, and the rows after this one need it as it was.
    const int iRunEnvironment = g_iV3DRunEnv;
    CEditorSettings().Load(szPath);
    V3DConfig().LoadConfig(szPath);
    g_iV3DRunEnv = iRunEnvironment;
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

/// Both libraries take their rows from it, the sequences into both halves.
void ImportWorkbook(GfxRig&, const char* szPath)
{
    CActionLib actions;
    actions.CreateDefault();
    actions.ImportNormal(szPath, actions.FindFolder({LibraryFolder::Keys4}));
    CSequenceLib sequences;
    sequences.CreateDefault();
    sequences.ImportNormal(szPath, sequences.FindFolder({LibraryFolder::Keys4}));
    sequences.ImportSpecial(szPath, sequences.FindFolder({LibraryFolder::Single4}));
}

Seeds WorkbookSeeds()
{
    const std::string folder = std::string(SourceRoot()) + "/tests/chart/data/";
    return {Content(os::AdmitUserPath(folder + "actions.xls")), Content(os::AdmitUserPath(folder + "sequences.xls"))};
}

/// The undo history keeps all channels in this form, states and all.
void LoadTrackSet(GfxRig&, const char* szPath)
{
    MemoryFile file(Content(szPath), szPath);
    if (CHLTrackSet tracks; tracks.Load(file, true)) {
        tracks.SeekAll(0);
        MemoryFile saved(VFOPEN_BINARY);
        tracks.Save(saved, true);
    }
}

/// A channel of each kind, each with a block.
Seeds TrackSetSeeds()
{
    using enum CHLChannelKind;
    CHLTrackSet tracks;
    for (const CHLChannelKind kind : {Key, Sequence, Action, Effect, Animation, Camera, Blank}) {
        tracks.AddChannel(kind);
        tracks.AddBlock(kind, 0, static_cast<int>(kind) * 10, 4);
    }
    tracks.SetKeyChannelProp(0, "keys", 3);
    tracks.SetSequenceBlockProp(0, 0, std::array{1, 8}, 32);
    tracks.SetActionChannelProp(0, "arms", false, std::array{5, 6});
    tracks.SetActionBlockProp(0, 0, "wave", 95);
    tracks.SetEffectBlockProp(0, 0, "fire", 16, 2, 3);
    tracks.SetCameraBlockProp(0, 0, "pan", 1);
    tracks.SetChannelState(Effect, 0, CHLChannelState::Mute);
    MemoryFile file(VFOPEN_BINARY);
    tracks.Save(file, true);
    return {file.Content()};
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

/// Made by another program, as there is no writer of our own.
Seeds JpegSeeds()
{
    return {Content(os::AdmitUserPath(std::string(SourceRoot()) + "/fuzz/seeds/checkers.jpg"))};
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

LitModelData QuadModel()
{
    LitModelData model;
    model.meshes.emplace_back().AddQuad({g_vOrigin, g_vAxisY, g_vAxisY + g_vAxisX, g_vAxisX}, kColorWhite);
    return model;
}

Seeds LitModelSeeds()
{
    return {EncodeLitModel(QuadModel())};
}

// Legacy models, effects and sky

/// The legacy managers are started beside the others the first time that they are needed.
template <class Manager>
Manager& Started(GfxRig& rig)
{
    [[maybe_unused]] static const bool bStarted = [&] {
        auto pManager = std::make_unique<Manager>();
        pManager->Init(&rig.engine);
        rig.engine.AddModule(std::move(pManager));
        return true;
    }();
    return *rig.engine.GetModule<Manager>();
}

/// Starts the effect, ticks it and draws it; the effect manager reads the file anew each time.
void PlayLegacyEffect(GfxRig& rig, std::string_view file)
{
    if (const auto pEffect = Started<V3DGFXMan>(rig).LoadGFXFromFile(file, {.bLoadFromFile = true});
        pEffect && pEffect->Start()) {
        for (int tick = 0; tick < kTicks; ++tick)
            rig.engine.TickAnimation();
        rig.Frame([&] { rig.engine.RenderGFX(&rig.viewport, V3DGraphicsFX::kPlain); });
    }
}

constexpr char kLegacyEffect[] = "Fuzz\\input.gfx"; ///< in the folder of legacy effects

void LoadLegacyEffect(GfxRig& rig, const char*)
{
    PlayLegacyEffect(rig, kLegacyEffect);
}

/// A spray, a particle array, a decal and a billboard.
Seeds LegacyEffectSeeds()
{
    constexpr char kBillBoard[] = "Pos: (3, 0, 0)\nDir: (0, 0, 1)\nUp: (0, 1, 0)\nTextureMap: arm.tga\nTextureRow: 1\n"
                                  "TextureCol: 1\nTextureInterval: 0\nType: 1\nKeyNumber: 2\n"
                                  "Key: (0, 0, 1, 1, 2, 0, ffffffff)\nKey: (1, 10, 3, 1, 2, 0, ffffffff)\n"
                                  "RepeatNumber: 1\n";
    constexpr char kDecal[] = "KeyPointNum: 2\nKeyPoint: (0, 0, 2, 1, ffff0000, 0, -3, 0, 0\n"
                              "KeyPoint: (1, 20, 4, 1, ffff0000, 0, -3, 0, 0\nRepeatTime: 1\n"
                              "TexRow: 1\nTexCol: 1\nTexInterval: 1\nSrcBlend: 2\nDestBlend: 1\nTextureMap: \n";
    const LegacyEffectText effect{.spray = SprayRecord({{"EmitEnd", "5"}, {"Life", "30"}, {"Size", "1"}}),
                                  .parray = ParticleRecord({{"Life", "20"}}),
                                  .decal = kDecal,
                                  .billboard = kBillBoard};
    return {ToBytes(effect.Text())};
}

constexpr char kLegacyModelFile[] = "Fuzz\\input.mod";

/// The model's frame, and an effect and a sound for its events.
void WriteLegacyModelParts()
{
    [[maybe_unused]] static const bool bWritten = [] {
        FrameData cart;
        cart.matrices = {g_matIdentity, V3DTranslate(1, 0, 0), V3DTranslate(2, 0, 0)};
        cart.meshes = {SquareMesh(1, "arm.tga")};
        WriteLoose("Models\\Fuzz\\cart.mox", EncodeFrame(cart));
        WriteLoose("Gfx\\Fuzz\\smoke.gfx", LegacyEffectSeeds().front());
        WriteLoose("sfx\\horn.wav", EncodeWave(Tone(440, 0.01, {.channels = 1})));
        return true;
    }();
}

/// A model is read once and then shared, so the manager is started again to read the next input.
void LoadLegacyModel(GfxRig& rig, const char*)
{
    WriteLegacyModelParts();
    Started<V3DGFXMan>(rig); // for the model's events
    V3DModelMan& models = Started<V3DModelMan>(rig);
    if (const std::unique_ptr<V3DModel> pModel = models.LoadModelFile(kLegacyModelFile)) {
        rig.engine.AddModel(pModel.get());
        pModel->PlayActionByName("[race]", true, true);
        pModel->PlayAnimation(0, 2, true);
        for (int tick = 0; tick < kTicks; ++tick)
            rig.engine.TickAnimation();
        rig.engine.RemoveModel(pModel.get());
    }
    models.Release();
    models.Init(&rig.engine);
}

/// A frame, actions, a group of them, and an event of each kind.
Seeds LegacyModelSeeds()
{
    constexpr char kPlacement[] = "(0, 1, 0)\n(0, 0, 1)\n(0, 1, 0)\n";
    return {ToBytes(std::string("MOXTMODEL: cart\n{\nCHILDFRAME: 1\n{\ncart.mox\n}\nCHILDMODEL: 0\n"
                                "ACTIONS: 2\n{\nlap\n0, 2, 1\nstart\n0, 1, 0\n}\n"
                                "GROUPACTIONS: 1\n{\n[race]\nstart\n...\nlap\n...\n...\n...\n}\n}\n"
                                "GFXEVENT: 1\n{\nFuzz\\smoke.gfx\n1\n1\n1\ncart.mox\n")
                    + kPlacement + "}\nSFXEVENT: 1\n{\nhorn.wav\n1\n0\n0\n100\n200\n0\ncart.mox\n" + kPlacement
                    + "}\nLOGICEVENT: 1\n{\n2\nhalfway\n}\nUSER_PROPERTY DO NOT EDIT\n")};
}

constexpr char kSkyImage[] = "input.bmp"; ///< in the folder of the sky's images

/// The input is each of the sky's images; its fading needs a ramp, which the starter content may lack.
void LoadSky(GfxRig& rig, const char*)
{
    [[maybe_unused]] static const bool bRamp = [] {
        image::Picture ramp(256, 1);
        for (int x = 0; x < ramp.width; ++x)
            ramp.At(x, 0) = V3DColorWithAlpha(kColorWhite, x);
        if (!os::Exists("Textures\\Sky\\trans.tga"))
            WriteLoose("Textures\\Sky\\trans.tga", EncodeTga(ramp));
        return true;
    }();
    V3DSkySphere sky;
    if (sky.Init(&rig.Device(), &rig.camera, kSkyImage, kSkyImage, kSkyImage)) {
        sky.TickAnimation();
        rig.Frame([&] { sky.Render(); });
    }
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

// The stage

Seeds LitObjectSeeds();

constexpr char kStageFolder[] = "Maps\\";
constexpr char kStageName[] = "tiny";
constexpr std::uint32_t kStageVersion = 15;

/// The stage's files by their paths: a scene of one block that holds a pond, a meadow, an environment, a flock and its
/// route, with its companion and sub-terrain files, the placements, the lights, a terrain and the grass blade.
std::map<std::string, Bytes> StageFiles()
{
    SmallWorld world;
    SceneDesc& scene = world.scene;
    scene.aGrassKinds = {{}};
    const GrassAreaDesc meadow{.vCentre = {-5, 0, -5},
                               .fCellSize = 0.5f,
                               .uWidth = 16,
                               .uHeight = 4,
                               .uFile = 1,
                               .uEntry = 1,
                               .aBits = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    const WaterAreaDesc pond{.iID = 99, .fHeight = 2, .iWidth = 2, .fCellSize = 10, .aCells = {1, 1, 1, 1}};
    scene.aSubTerrains = {{"tiny_water.dat", 1, false, {EncodeWaterArea(pond)}},
                          {"tiny_grass.dat", 2, true, {{1, 2, 3}, EncodeGrassBits(meadow.aBits, 2, true)}}};
    BezierRouteDesc route = StraightRoute({0, 5, 0}, {10, 5, 0}, 3, 2);
    route.strName = "Round";
    constexpr std::uint32_t kRouteID = 5;
    CritterGroupDesc flock;
    flock.iRouteID = static_cast<std::int32_t>(kRouteID);
    scene.aObjects = {EncodeSubTerrainPointer(0, 0), EncodeGrassArea(meadow, kStageVersion),
                      EncodeBoxArea({}, kStageVersion), EncodeCritterGroup(flock, kStageVersion),
                      EncodeBezierRoute(route, kStageVersion)};
    OrnamentDesc piece;
    piece.strFile = "piece.umd";
    SpotCtrlDesc spot;
    spot.dwID = 7;
    spot.iRouteID = static_cast<std::int32_t>(kRouteID);
    spot.strTexture = "spot.bmp";
    ScriptGfxDesc glow;
    glow.strName = "glow";
    glow.strFile = "glow.gfx";
    scene.aObjects.push_back(EncodeOrnament(piece));
    scene.aObjects.push_back(EncodeSpotCtrl(spot));
    SceneBlockDesc& block = scene.aBlocks.emplace_back();
    block.List(SceneList::WaterAreas) = {{1, 0}};
    block.List(SceneList::GrassAreas) = {{2, 1}};
    block.List(SceneList::BoxAreas) = {{3, 2}};
    block.List(SceneList::CritterGroups) = {{4, 3}};
    block.List(SceneList::Routes) = {{kRouteID, 4}};
    block.List(SceneList::Effects) = {{.record = EncodeGfxObject({}, kStageVersion)}};
    block.List(SceneList::Ornaments) = {{6, 5}};
    block.List(SceneList::SpotCtrls) = {{spot.dwID, 6}};
    block.List(SceneList::ScriptEffects) = {{.record = EncodeScriptGfx(glow)}};

    const std::string base = std::string(kStageFolder) + kStageName;
    SceneFiles encoded = EncodeScene(scene);
    std::map<std::string, Bytes> files = {{base + ".hcwld", encoded.scene},
                                          {base + ".hcbsd", encoded.companion},
                                          {base + ".global", EncodeGlobal(world.global)},
                                          {std::string(kStageFolder) + "scenelights.dat", EncodeSceneLights({{}})},
                                          {SceneGrassKindDesc().strModel, EncodeFrame(GrassBladeFrame(1, 1, 2))},
                                          {"LitModels\\tiny\\piece.bmd", LitObjectSeeds().front()}};
    for (auto& [name, bytes] : encoded.subTerrains)
        files[kStageFolder + name] = bytes;
    for (auto& [name, bytes] : EncodeTerrain(world.terrain, kStageName))
        files[kStageFolder + name] = bytes;
    return files;
}

const std::map<std::string, Bytes>& TheStageFiles()
{
    static const std::map<std::string, Bytes> files = StageFiles();
    return files;
}

Seeds StageSeed(const char* szPath)
{
    return {TheStageFiles().at(szPath)};
}

/// The input stands in for one of the stage's files; the stage is loaded, ticked, drawn, and released.
void LoadStage(GfxRig& rig, const char* szPath)
{
    for (const auto& [path, bytes] : TheStageFiles()) {
        if (path != szPath)
            WriteLoose(path, bytes);
    }
    // The stage's terrain needs its environment, which the engine ends.
    [[maybe_unused]] static const bool bTerrainModule =
        (rig.engine.AddModule(std::make_unique<V3DTerrain2Module>()), true);
    static SceneHostRig host(rig);
    CHCWorld world(host);
    if (world.Init() && world.LoadWorld(SmallWorld::kPath))
        world.PlayCameraRoute("Round", CHCRouteWalker::kLoop);
    for (int tick = 0; tick < kTicks; ++tick)
        world.Tick(kTickMs);
    rig.Frame([&] { world.Render(&rig.viewport); });
    world.Release();
}

// Composite models

/// Text files of a few megabytes, whose count is as large as the bytes behind it: one for each list that a text
/// model counts, its items as short as they come, so that they are as many as the file can hold. Beside them, the
/// dearest file of its size: a list of events over empty lines, each of which is an event of no known type, dropped
/// and told of in the log.
Seeds LargeModelSeeds()
{
    constexpr std::size_t kSeedBytes = std::size_t{2} << 20;
    Seeds seeds;
    for (const CountedList& list : EveryCountedList()) {
        seeds.push_back(ToBytes(MakeHugeCountFile(list, kSeedBytes).text));
        if (std::string_view(list.szName) == "EventCount") {
            CountedList emptyLines = list;
            emptyLines.item.clear();
            seeds.push_back(ToBytes(MakeHugeCountFile(emptyLines, kSeedBytes).text));
        }
    }
    return seeds;
}

/// The file's scripts run with a short bound on processor time, so that the budget is mostly that of reading the file.
constexpr std::int64_t kModelScriptMs = 100;

/// "Init" and "Release", which a load runs, at that bound, and the rest of a load; then twelve seconds for a megabyte
/// of text. The dearest megabyte, that of empty lines in a list of events, takes this build 3 to 3.7 s of processor
/// time at a load of 11 on 15 cores, and up to 6 s on a busier machine, where threads share cores and caches and the
/// processor time of each stretches. The budget is twice the busiest, so that the row's own seed of 2 MB passes on a
/// loaded machine; a reader whose cost grows faster than its file still overruns it as its inputs grow.
constexpr TimeBudget kModelFileBudget{.fixedSeconds = 2 * kModelScriptMs * 1e-3 + 1, .secondsPerMegabyte = 12};

void LoadModelFile(GfxRig& rig, const char* szPath)
{
    const ScopedProcessorTimeBound shortScripts(kModelScriptMs);
    Load<CHCModelStaticData>(rig, szPath);
}

// The starter dancer and the starter stage, whole, with scripts in their composite models

constexpr char kStarterDancer[] = "Models\\Players\\形象\\女\\躯干\\女.hcm";
constexpr char kStarterStage[] = "Maps\\starter\\starter.hcwld";
constexpr char kStarterCompanion[] = "Maps\\starter\\starter.hcbsd";
/// The flock's model, and a composite model of the same length of name, which the stage's row shows instead.
constexpr std::string_view kStarterBird = "Models\\Stage\\bird.smd";
constexpr std::string_view kScriptedBird = "Models\\Stage\\bird.hcm";

/// Work that allocates nothing and takes long in one instruction, stopped at the bound on processor time.
constexpr const char* kPastItsTime =
    "collectgarbage('stop') local s = ('x'):rep(2^24) for i = 1, 3000 do local u = '' .. s end";

/// What one load of the whole dancer or stage may spend on its files: the memory and models of its real account, and
/// with each run of their scripts held to kModelScriptMs, a third of the time of a stage's account and half of a
/// dancer's, so that a seed that spends it is done in a second.
constexpr LoadAccount::Budget WithShortTime(LoadAccount::Budget budget)
{
    budget.processorNs = 10 * kModelScriptMs * 1'000'000;
    return budget;
}
constexpr LoadAccount::Budget kDancerFuzzLoad = WithShortTime(kDancerLoadBudget);
constexpr LoadAccount::Budget kStageFuzzLoad = WithShortTime(kStageLoadBudget);
constexpr std::size_t kWholeLoadInputBytes = std::size_t{4} << 20;
/// Twice what such a load may take, as on a busy machine processor time stretches: its account; a run of the dancer's
/// scripts for each of her nine actions, played after the load; and the starter dancer or stage themselves, loaded,
/// played and drawn, which take this build 0.3 s and 1 s at a load of 13 on 15 cores. Then twelve seconds for a
/// megabyte of text, as for any composite model: the dearest seed, a megabyte of child records, takes 3 s.
constexpr TimeBudget kWholeLoadTimeBudget{
    .fixedSeconds = 2 * (10 * kModelScriptMs * 1e-3 + 9 * kModelScriptMs * 1e-3 + 1), .secondsPerMegabyte = 12};

/// Scripts of every event that the program calls: some as a model's file would have them, some that never end.
std::vector<std::map<HCScriptEvent, VString>> SeedScripts()
{
    return {
        {{HCScriptEvent::Init, "Count = 0 Names = {} for i = 1, 10 do Names[i] = ('act%d'):format(i) end"},
         {HCScriptEvent::ModelLoaded, "Count = Count + 1 Last = model"},
         {HCScriptEvent::StartAct, "Names[#Names + 1] = act_name .. act_channel if #Names > 99 then Names = {} end"},
         {HCScriptEvent::Release, "Count = 0 Last = nil"}},
        {{HCScriptEvent::Init, "while true do end"},
         {HCScriptEvent::StartAct, "local t = {} while true do t[#t + 1] = ('x'):rep(65536) .. #t end"}},
        // Ranges and places that do not fit what the libraries read them as.
        {{HCScriptEvent::Init, "pcall(unpack, {}, -2^31, 2^31 - 1) pcall(unpack, {}, 0, 2^31 - 1) "
                               "pcall(string.sub, 'abc', 2^53, -1/0) pcall(string.byte, 'abc', -2^31 - 1, 0/0)"},
         {HCScriptEvent::StartAct, "unpack({}, -2^31 + 2, 2^31 - 1)"}},
        // Output without end.
        {{HCScriptEvent::Init, "local s = ('x'):rep(2^16) while true do print(s) LogPrint(s) end"},
         {HCScriptEvent::StartAct, "while true do _ERRORMESSAGE(('y'):rep(1000)) LuaInclude('z') end"}},
        // Work that allocates nothing and takes long in one instruction; only once, as it runs for the bound's time.
        {{HCScriptEvent::Init, kPastItsTime}},
        // Libraries, globals and the table spoilt for the scripts that come after.
        {{HCScriptEvent::Init, "setmetatable(_G, {__index = error, __newindex = error}) rawset(string, 'format', nil) "
                               "getmetatable('').__index = {} setmetatable(self, {__index = error})"},
         {HCScriptEvent::ModelLoaded, "Count = (Count or 0) + #string.format('%d', 1)"}},
        // Allocating and running on after a stop that the script caught.
        {{HCScriptEvent::Init,
          "pcall(function() return ('x'):rep(2^30) end) local n = 0 for i = 1, 1e9 do n = n + 1 end"}},
        // A sort of a list laid out against the library's pivots.
        {{HCScriptEvent::Init, VString(HostileSortList() + "table.sort(list)")}},
        // Running for the bound's time in every hook, the registration of the methods last: the file spends it once.
        {{HCScriptEvent::StartAct, kPastItsTime},
         {HCScriptEvent::Init, kPastItsTime},
         {HCScriptEvent::Release, kPastItsTime},
         {HCScriptEvent::ModelLoaded, kPastItsTime},
         {HCScriptEvent::ChangeEquip, VString::Formatted("end %s local function _()", kPastItsTime)}},
        // A long set and a frontier of one, walked for every character tried; only once each, as each runs until
        // it is stopped.
        {{HCScriptEvent::Init, "local s = ('a'):rep(200) s:find('[' .. ('b'):rep(2^23) .. ']')"}},
        {{HCScriptEvent::Init, "local s = ('a'):rep(200) s:gsub('%f[' .. ('b'):rep(2^23) .. ']', '')"}},
        // Printing and searching after a stop for memory that the script caught.
        {{HCScriptEvent::Init, "local s, p = ('a'):rep(200), '[' .. ('b'):rep(2^23) .. ']' "
                               "pcall(function() local x = ('x'):rep(2^27) end) LogPrint('ran on') s:find(p)"}}};
}

/// A composite model file, as its writer lays it out, with the list that begins with the line `first` taken from
/// another's, up to the line `next`, in the place of its own empty list.
std::string WithList(std::string_view file, const HcmDesc& other, std::string_view first, std::string_view next)
{
    const std::string text = ToText(EncodeHcm(other));
    const std::size_t listStart = text.find(first);
    const std::size_t at = file.find(std::string(first) + " 0");
    const std::size_t lineEnd = file.find('\n', at);
    if (listStart == std::string::npos || at == std::string_view::npos || lineEnd == std::string_view::npos)
        return std::string(file);
    return std::string(file.substr(0, at)) + text.substr(listStart, text.find(next) - listStart)
           + std::string(file.substr(lineEnd + 1));
}

/// The same with the scripts in the place of those it has.
Bytes WithScripts(std::string_view file, const std::map<HCScriptEvent, VString>& scripts)
{
    return ToBytes(WithList(file, {.scripts = scripts}, "ScriptCount:", "AddiSkinCount:"));
}

// What a whole dancer or stage costs beyond each run of its scripts: the sum of many runs, files and pictures.

/// A part that the seeds' models name, as many times as a model may: one whose every model runs for nearly the bound
/// of a run, and one that writes as much as a run may.
constexpr char kSlowPart[] = "Fuzz\\slow.hcm";
constexpr char kLoudPart[] = "Fuzz\\loud.hcm";
/// A skin whose one texture is a one-bit PNG of 16384 x 16384, 1 GB of texels from 150 KB, added to a model
/// by "AddiSkinPath" (in "Models").
constexpr char kHugeSkin[] = "Fuzz\\huge.ski";
constexpr int kPartsNamed = 60;
constexpr int kOutputPerRun = 64 << 10;

/// Writes the files that the seeds' models name beside them, once for a run.
void WriteHostileParts()
{
    WriteLoose(kSlowPart, EncodeHcm(ModelRunning(ScriptBusyFor(0.9 * kModelScriptMs * 1e-3))));
    WriteLoose(kLoudPart, EncodeHcm(ModelRunning(ScriptWriting(kOutputPerRun, 1))));
    SkinDesc skin;
    skin.textures = {"huge.png"};
    WriteLoose(std::string("Models\\") + kHugeSkin, EncodeSkin(skin));
    WriteLoose("Models\\Fuzz\\Textures\\huge.png", HugeOneBitPng(16384));
}

/// A seed for each way in which a dancer or a stage once cost far more than its bytes. `model` makes the dancer or the
/// stage's bird with the scripts, the added skins, and the given number of children that all name one file.
template <class Model>
Seeds HostileSeeds(const Model& model)
{
    const std::string slow = ScriptBusyFor(0.9 * kModelScriptMs * 1e-3);
    // 1.4 MB of child records of four lines.
    constexpr int kRecordsNamingTheDancer = 16384;
    const VString dancer(os::Utf8ToGbk(kStarterDancer));
    return {
        // The results of a run, read one by one: 112 GB of copies of one text.
        model({{HCScriptEvent::Init, kManyResultsScript}}, {}, {}, 0),
        // Runs each just under the bound, in every model, with sixty parts of the same.
        model({{HCScriptEvent::ModelLoaded, VString(slow)}, {HCScriptEvent::StartAct, VString(slow)}}, {}, kSlowPart,
              kPartsNamed),
        // A global name compared with the locals of 190 nested functions, as the method is compiled and by loadstring.
        model({{HCScriptEvent::Init, VString(DeeplyNestedScript(190))},
               {HCScriptEvent::ModelLoaded, VString("loadstring([==[" + DeeplyNestedScript(190) + "]==])")}},
              {}, {}, 0),
        // Parts that spend the output of the scripts before the model's own script is stopped, which must be told.
        model({{HCScriptEvent::Init, VString(ScriptWriting(kOutputPerRun, 1))},
               {HCScriptEvent::StartAct, VString(kPastItsTime)}},
              {}, kLoudPart, kPartsNamed),
        // A small picture that claims a huge one.
        model({}, {kHugeSkin}, {}, 0),
        // Records that each name the whole dancer.
        model({}, {}, dancer, kRecordsNamingTheDancer),
    };
}

Seeds DancerSeeds()
{
    VFileImage dancer;
    if (!dancer.Init(os::Utf8ToGbk(kStarterDancer)))
        return {};
    const std::string text = ToText(dancer.GetBytes());
    Seeds seeds;
    for (const auto& scripts : SeedScripts())
        seeds.push_back(WithScripts(text, scripts));
    std::ranges::move(HostileSeeds([&](const std::map<HCScriptEvent, VString>& scripts,
                                       const std::vector<VString>& skins, const VString& part, int parts) {
                          const std::string model = WithList(ToText(WithScripts(text, scripts)), {.addiSkins = skins},
                                                             "AddiSkinCount:", "ChildCount:");
                          return ToBytes(parts > 0 ? WithChildrenNaming(model, part, parts) : model);
                      }),
                      std::back_inserter(seeds));
    return seeds;
}

/// Plays every combined action of the model in turn, and draws it.
void PlayWhole(GfxRig& rig, CHCModel& model)
{
    std::vector<VString> names;
    for (const auto& [name, pAct] : model.GetStaticData()->GetCombineActs())
        names.push_back(name);
    for (const VString& name : names) {
        model.PlayActionByName(name);
        for (int tick = 0; tick < kTicks; ++tick)
            model.Tick(kTickMs);
    }
    rig.Frame([&] { model.Render(&rig.viewport, true); });
}

/// The input is the dancer's composite model, beside the rest of the starter dancer, loaded on one account as the
/// editor loads a dancer.
void LoadDancer(GfxRig& rig, const char* szPath)
{
    [[maybe_unused]] static const bool bPrepared = (WriteHostileParts(), true);
    const ScopedProcessorTimeBound shortScripts(kModelScriptMs);
    CHCModel model;
    bool bLoaded = false;
    {
        const ScopedLoadAccount account(szPath, kDancerFuzzLoad);
        bLoaded = model.Load(szPath, 1, 0, true, true);
    }
    if (bLoaded)
        PlayWhole(rig, model);
    model.Release();
}

/// The starter stage's flock shows the composite model of the bird.
void ShowScriptedBirds()
{
    std::string companion = os::ReadWholeFile(kStarterCompanion).value_or("");
    if (const std::size_t at = companion.find(kStarterBird); at != std::string::npos)
        companion.replace(at, kStarterBird.size(), kScriptedBird);
    os::WriteWholeFile(kStarterCompanion, companion);
}

Seeds BirdSeeds()
{
    HcmDesc bird{.skinModelPath = VString(kStarterBird)};
    for (const char* szAction : {"扇动翅膀", "快速飞行", "休闲"})
        bird.AddAction(os::Utf8ToGbk(szAction), -1).AddBaseAct(os::Utf8ToGbk("扇动翅膀"));
    Seeds seeds;
    for (const auto& scripts : SeedScripts()) {
        bird.scripts = scripts;
        seeds.push_back(EncodeHcm(bird));
    }
    std::ranges::move(HostileSeeds([&](const std::map<HCScriptEvent, VString>& scripts,
                                       const std::vector<VString>& skins, const VString& part, int parts) {
                          HcmDesc hostile = bird;
                          hostile.scripts = scripts;
                          hostile.addiSkins = skins;
                          AddChildrenNaming(hostile, part, parts);
                          return EncodeHcm(hostile);
                      }),
                      std::back_inserter(seeds));
    return seeds;
}

/// The input is the model of the flock of the whole starter stage, which is loaded, ticked, drawn and released.
void LoadStarterStage(GfxRig& rig, const char*)
{
    [[maybe_unused]] static const bool bPrepared =
        (ShowScriptedBirds(), WriteHostileParts(), rig.engine.AddModule(std::make_unique<V3DTerrain2Module>()), true);
    const ScopedProcessorTimeBound shortScripts(kModelScriptMs);
    const ScopedLoadBudgetForTests smallLoad(kStageFuzzLoad);
    static SceneHostRig host(rig);
    CHCWorld world(host);
    if (world.Init() && world.LoadWorld(kStarterStage))
        world.PlayCameraRoute("sweep", CHCRouteWalker::kLoop);
    for (int tick = 0; tick < kTicks; ++tick)
        world.Tick(kTickMs);
    rig.Frame([&] { world.Render(&rig.viewport); });
    world.Release();
}

/// A ray and a box across the brush, each from outside.
void TraceBrush(const ConvexBrush& brush)
{
    BrushTraceInfo ray = BrushTraceInfo::Ray({-100, 0.5f, 0.5f}, {200, 0, 0});
    brush.Trace(ray);
    BrushTraceInfo box = BrushTraceInfo::Ray({0.5f, 100, 0.5f}, {0, -200, 0});
    box.bRay = false;
    box.vExtents = {0.25f, 0.25f, 0.25f};
    box.boxSweep = V3DAABB::FromMinsMaxs({0.25f, -100.25f, 0.25f}, {0.75f, 100.25f, 0.75f});
    brush.Trace(box);
}

void LoadLitObject(GfxRig& rig, const char* szPath)
{
    CHCLitModelObject object;
    if (!object.Load(&rig.Device(), szPath))
        return;
    object.FadeIn(CHCLitModelObject::kFadeTime / 2);
    rig.Frame([&] { object.Render(&rig.viewport, false); });
    for (int i = 0; i < object.GetBrushCount(); ++i)
        TraceBrush(*object.GetBrush(i));
}

Seeds LitObjectSeeds()
{
    LitObjectData hidden;
    hidden.hidden = true;
    hidden.model = QuadModel();
    return {EncodeLitObject({.hidden = false,
                             .model = QuadModel(),
                             .brushes = std::vector{BrushData::Box({0, 0, 0}, {1, 1, 1})},
                             .indexLists = {{0, 1, 2}}}),
            EncodeLitObject(hidden)};
}

void UseHull(const ConvexHullData& hull)
{
    // Copied and moved, then built into a brush and traced.
    ConvexHullData placed = hull;
    placed.Transform(V3DTranslate(10, 0, 5));
    ConvexBrushBuilder builder;
    builder.Build(&placed);
    ConvexBrush brush;
    builder.Export(&brush);
    TraceBrush(brush);
}

void LoadHull(GfxRig&, const char* szPath)
{
    MemoryFile file(Content(szPath), szPath);
    if (ConvexHullData hull; hull.Load(&file, true))
        UseHull(hull);
}

void LoadHullText(GfxRig&, const char* szPath)
{
    MemoryFile file(Content(szPath), szPath);
    if (ConvexHullData hull; hull.LoadText(file))
        UseHull(hull);
}

Seeds HullSeeds()
{
    HullData old = HullData::Box({0, 0, 0}, {1, 1, 1});
    old.version = 0;
    return {EncodeHull(HullData::Box({0, 0, 0}, {1, 1, 1})), EncodeHull(old)};
}

void LoadBrush(GfxRig&, const char* szPath)
{
    MemoryFile file(Content(szPath), szPath);
    if (ConvexBrush brush; brush.Load(&file))
        TraceBrush(brush);
}

// Fireworks

/// A simple and a custom firework, and a launch that waits a second.
FWFireworkData& AddFireworks(FWFireworkData& data)
{
    const auto add = [&](int x, std::unique_ptr<FWFirework> pFirework) {
        auto pPoint = std::make_unique<FWGlyphFirework>();
        pPoint->SetSquare({x, 0, x + 20, 20});
        pPoint->Attach(std::move(pFirework), data.GetGlyphList().GetUniqueName());
        data.GetGlyphList().AddTail(std::move(pPoint));
    };
    add(-40, std::make_unique<FWFireworkSimple>());
    auto pCustom = std::make_unique<FWFireworkCustom>();
    pCustom->SetShotCount(3);
    add(40, std::move(pCustom));
    data.GetDoc().GetLaunchGlyph().SetFireworkParam(FWFirework::kDelay, 1);
    return data;
}

Bytes SavedComposition()
{
    FWFireworkData data;
    VMemFile file;
    AddFireworks(data).Save(&file);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

/// The glyphs as a copy leaves them on the clipboard.
Bytes CopiedGlyphs()
{
    constexpr std::uint32_t kGrowSize = 1024;
    FWFireworkData data;
    FWSharedFile file(kGrowSize);
    FWArchive ar(&file, FWArchive::Store);
    AddFireworks(data).GetGlyphList().Serialize(ar);
    return file.Detach().value_or(Bytes());
}

/// Fireworks are made while the library runs.
template <Bytes (*make)()>
Seeds FireworksSeeds()
{
    FWEditorInit(nullptr);
    Seeds seeds = {make()};
    FWEditorRelease();
    return seeds;
}

void PlayComposition(GfxRig& rig, FWFireworkData& data)
{
    FWFireworkGroup group;
    group.Build(data.GetDoc());
    group.Start(true);
    for (int tick = 0; tick < kTicks; ++tick)
        group.Tick(kTickMs);
    rig.Frame([&] {
        GfxResMan& manager = *GetGfxResMan();
        group.QueueForRender(manager);
        manager.PrepareRenderLists();
        manager.Render3DGfx(&rig.viewport);
        manager.Render2DGfx(true);
        manager.Render2DGfx(false);
    });
}

/// The effects package's files are written loose and the package is closed, so that an input that stands in for
/// one of them is the one that is read.
void UnpackEffects()
{
    [[maybe_unused]] static const bool bUnpacked = [] {
        std::vector<std::pair<std::string, Bytes>> files;
        if (const VFilePackage* pPackage = g_VFilePackMan.GetFilePck("gfx\\")) {
            for (const VPackageEntry& entry : pPackage->GetEntries()) {
                if (VFileImage file; file.Init(entry.strName.View()))
                    files.emplace_back(entry.strName.View(), Bytes(file.GetBytes().begin(), file.GetBytes().end()));
            }
        }
        g_VFilePackMan.CloseAllPackages();
        for (const VResourcePackage& package : kResourcePackages) {
            if (std::string_view(package.szName) != "gfx")
                g_VFilePackMan.OpenFilePackage(VString::Formatted("%s.pck", package.szName), false, package.bScrambled);
        }
        for (const auto& [path, bytes] : files) {
            if (!os::Exists(path)) // the first input
                WriteLoose(path, bytes);
        }
        return true;
    }();
}

/// The library is started on the files of the folder, and a composition is loaded and played.
template <bool (*loadComposition)(FWFireworkData& data, const char* szPath)>
void LoadFireworks(GfxRig& rig, const char* szPath)
{
    UnpackEffects();
    if (FWEditorInit(&rig.Device())) {
        if (FWFireworkData data; loadComposition(data, szPath))
            PlayComposition(rig, data);
    }
    FWEditorRelease();
}

bool LoadComposition(FWFireworkData& data, const char* szPath)
{
    MemoryFile file(Content(szPath), szPath);
    return data.Load(&file);
}

bool AnyComposition(FWFireworkData& data, const char*)
{
    const Bytes saved = SavedComposition();
    MemoryFile file(saved);
    return data.Load(&file);
}

/// The editor's window as far as a paste needs it: its clipboard holds one block under the editor's format.
class ClipboardWindow : public FWViewHost, public VUIHost {
public:
    static constexpr std::uint32_t kFormat = 0xC001;

    void Hold(Bytes block) { m_block = std::move(block); }
    bool IsClipboardOpen() const { return m_bOpen; }

    void SetTimer(unsigned, unsigned) override {}
    bool KillTimer(unsigned) override { return false; }
    void SetCursor(FWCursor) override {}
    std::uint32_t RegisterClipboardFormat(std::u16string_view name) override
    {
        return name == u"FW_EDITOR_GLYPH" ? kFormat : 0;
    }
    bool OpenClipboard() override { return !std::exchange(m_bOpen, true); }
    void CloseClipboard() override { m_bOpen = false; }
    void SetClipboardData(std::uint32_t, Bytes block) override { m_block = std::move(block); }
    std::optional<Bytes> GetClipboardData(std::uint32_t format) override
    {
        return format == kFormat ? std::optional(m_block) : std::nullopt;
    }

    VUIPoint GetCursorPos() const override { return m_cursor; }
    void SetMouseCapture(bool) override {}

    /// A press and a release on the control, as the window passes them to the user interface.
    void Click(VUIManager& ui, const VUIObject& control)
    {
        m_cursor = {control.GetPos().x + control.GetSize().cx / 2, control.GetPos().y + control.GetSize().cy / 2};
        ui.OnWindowMessage(kVUILButtonDown, 0, VUIMakePoint(m_cursor.x, m_cursor.y));
        ui.OnWindowMessage(kVUILButtonUp, 0, VUIMakePoint(m_cursor.x, m_cursor.y));
    }

private:
    Bytes m_block;
    bool m_bOpen = false;
    VUIPoint m_cursor;
};

/// The edit bar in a user interface that is never drawn. Its font is opened once, for every input.
struct EditBar {
    EditBar()
    {
        if (!ui.Init(nullptr, &window, {0, 0, 640, 480}, UIHost::FontFile().c_str(), UIHost::kPointSize))
            std::abort();
        edit.Init(FWCreateEditDialog(ui));
        edit.Show(true, false);
        ui.RegisterDialog("FWDialogEdit", &edit);
    }

    void Press(const char* szButton) { window.Click(ui, *edit.GetDlgItem(szButton)); }

    ClipboardWindow window;
    FWVUIManager ui;
    FWDialogEdit edit;
};

/// The edit bar's paste with the input on the clipboard, then its undo and redo.
bool PasteGlyphs(FWFireworkData& data, const char* szPath)
{
    static EditBar bar;
    const std::string content = os::ReadWholeFile(szPath).value_or("");
    bar.window.Hold({content.begin(), content.end()});
    FWView view(FWView::Parts{&data.GetDoc(), &bar.ui, &bar.window});
    bar.ui.SetView(&view);
    bar.Press("BTN_PASTE");
    // A paste that went wrong must still give the clipboard back to the other windows.
    if (bar.window.IsClipboardOpen())
        std::abort();
    const bool bPasted = data.GetGlyphList().GetCount() > 0;
    bar.Press("BTN_UNDO");
    if (data.GetGlyphList().GetCount() != 0)
        std::abort();
    bar.Press("BTN_REDO");
    bar.ui.SetView(nullptr);
    return bPasted;
}

const FuzzFormat kFormats[] = {
    {"package", "fuzz.pck", LoadPackage},
    {"ini", "Fuzz\\input.cfg", Open<VIniFile>},
    {"table", "Fuzz\\input.tab", Open<VTextTabFile>, TableSeeds},
    {"settings", CEditorSettings::kFile, LoadSettings},
    {"wave", "Fuzz\\input.wav", LoadWave, [] { return Seeds{EncodeWave(Tone(440, 0.003))}; }},
    {"ogg", "Fuzz\\input.ogg", LoadSound<VMOggFile>, [] { return Seeds{EncodeOgg(Tone(440, 0.1))}; }},
    {"mp3", "Fuzz\\input.mp3", LoadSound<VMMp3File>, Mp3Seeds},
    {"bundle", "Fuzz\\input.rwm", LoadBundle, BundleSeeds},
    {"actions", CActionLib::kPath, LoadLibrary<CActionLib>},
    {"sequences", CSequenceLib::kPath, LoadLibrary<CSequenceLib>},
    {"game-sequences", "Fuzz\\input.data", Load<CHLSequenceData>},
    {"sheet", "Fuzz\\input.tab", LoadSheet, TableSeeds},
    {"workbook", "Fuzz\\input.xls", ImportWorkbook, WorkbookSeeds},
    {"track-set", "Fuzz\\input.trk", LoadTrackSet, TrackSetSeeds},
    {"tga", "Fuzz\\input.tga", LoadTexture, [] { return Seeds{EncodeTga(Checkers())}; }},
    {"bmp", "Fuzz\\input.bmp", LoadTexture, [] { return Seeds{EncodeBmp(Checkers())}; }},
    {"png", "Fuzz\\input.png", LoadTexture, [] { return Seeds{image::EncodePng(Checkers())}; }},
    {"jpeg", "Fuzz\\input.jpg", LoadTexture, JpegSeeds},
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
    {"legacy-effect", "Gfx\\Fuzz\\input.gfx", LoadLegacyEffect, LegacyEffectSeeds},
    {"legacy-model", "Models\\Fuzz\\input.mod", LoadLegacyModel, LegacyModelSeeds},
    {"sky", "Textures\\Sky\\input.bmp", LoadSky, [] { return Seeds{EncodeBmp(Checkers())}; }},
    {"composite-model", "Fuzz\\input.hcm", LoadModelFile, nullptr, kSmallInputBytes, kModelFileBudget},
    {"large-composite-model", "Fuzz\\input.hcm", LoadModelFile, LargeModelSeeds, std::size_t{4} << 20,
     kModelFileBudget},
    {"dancer", "Fuzz\\dancer.hcm", LoadDancer, DancerSeeds, kWholeLoadInputBytes, kWholeLoadTimeBudget},
    {"physics-sync", "Fuzz\\input.mphy", Load<V3DModelPhysSyncData>, [] { return Seeds{EncodePhysSync({})}; }},
    {"physics", "Fuzz\\input.phy", Load<VPhysXObjectDescManager>, [] { return Seeds{EveryKindOfPhysicsDesc()}; }},
    {"terrain-patch", "Fuzz\\input.ptb", LoadTerrainPatch, [] { return Seeds{SavedPhysics(VPhysXTerrainPatch())}; }},
    // The records of a scene's blocks are reached through the scene and its companion.
    {"scene", "Maps\\tiny.hcwld", LoadStage, [] { return StageSeed("Maps\\tiny.hcwld"); }},
    {"scene-companion", "Maps\\tiny.hcbsd", LoadStage, [] { return StageSeed("Maps\\tiny.hcbsd"); }},
    {"sub-terrain", "Maps\\tiny_grass.dat", LoadStage,
     [] {
         return Seeds{TheStageFiles().at("Maps\\tiny_grass.dat"), TheStageFiles().at("Maps\\tiny_water.dat")};
     }},
    {"placement", "Maps\\tiny.global", LoadStage, [] { return StageSeed("Maps\\tiny.global"); }},
    {"scene-lights", "Maps\\scenelights.dat", LoadStage,
     [] {
         return Seeds{EncodeSceneLights({{}, {.vPos = {3, 1, 3}, .dwFlags = 1}})};
     }},
    {"grass-blade", "grasses\\blade.mox", LoadStage, [] { return StageSeed("grasses\\blade.mox"); }},
    {"terrain", "Maps\\tiny.trn2", LoadStage, [] { return StageSeed("Maps\\tiny.trn2"); }},
    {"terrain-masks", "Maps\\tiny.t2mk", LoadStage, [] { return StageSeed("Maps\\tiny.t2mk"); }},
    {"stage", kScriptedBird.data(), LoadStarterStage, BirdSeeds, kWholeLoadInputBytes, kWholeLoadTimeBudget},
    {"lit-object", "Fuzz\\input.bmd", LoadLitObject, LitObjectSeeds},
    {"hull", "Fuzz\\input.hul", LoadHull, HullSeeds},
    {"hull-text", "Fuzz\\input.txt", LoadHullText,
     [] {
         return Seeds{ToBytes(HullText(HullData::Box({0, 0, 0}, {1, 1, 1})))};
     }},
    {"brush", "Fuzz\\input.bsh", LoadBrush,
     [] {
         return Seeds{EncodeBrush(BrushData::Box({0, 0, 0}, {1, 1, 1}))};
     }},
    {"fireworks", "Fuzz\\input.fwk", LoadFireworks<LoadComposition>, FireworksSeeds<SavedComposition>},
    {"fireworks-clipboard", "Fuzz\\input.clp", LoadFireworks<PasteGlyphs>, FireworksSeeds<CopiedGlyphs>},
    {"fireworks-list", os::Gbk("gfx\\烟花\\效果.txt"), LoadFireworks<AnyComposition>},
    {"fireworks-settings", os::Gbk("gfx\\烟花\\lanch.ini"), LoadFireworks<AnyComposition>},
};

} // namespace

std::span<const FuzzFormat> GetFuzzFormats()
{
    return kFormats;
}
