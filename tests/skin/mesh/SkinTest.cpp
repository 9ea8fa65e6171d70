/*
 * Checks how skins are read, shared, bound and drawn. Most tests describe a skin as a SkinDesc or
 * build its bytes by hand, write it into a temporary program folder, and let the skin manager of a
 * SkinRig read it back. The fixture first puts the arm model's files there, so a test may use them
 * as they are or overwrite the skin. Later tests look at what loads have in common, such as
 * meshes, skeletons and shader programs, where the order in which holders let go matters. The
 * supple mesh, server and packer tests do without the fixture.
 */
#include "engine/core/V3DConfig.h"
#include "engine/shader/V3DShader.h"
#include "engine/texture/V3DTextureMan.h"
#include "formats/engine/TgaWriter.h"
#include "platform/os/Gbk.h"
#include "skin/mesh/V3DMorphRigidMesh.h"
#include "skin/mesh/V3DMorphSkinMesh.h"
#include "skin/mesh/V3DRigidMesh.h"
#include "skin/mesh/V3DSkin.h"
#include "skin/mesh/V3DSkinMesh.h"
#include "skin/mesh/V3DSkinMeshMan.h"
#include "skin/mesh/V3DSubMeshPacker.h"
#include "skin/mesh/V3DSuppleMesh.h"
#include "skin/model/V3DSkinModelMan.h"
#include "skin/skeleton/V3DBone.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "skin/tracks/V3DTrackMan.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/skin/ArmModel.h"
#include "support/skin/SkinRig.h"

#include <thread>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kSkinPath[] = "Models\\Arm\\arm.ski";
constexpr char kSkeletonPath[] = "Models\\Arm\\arm.bon";

/// The arm's skin with one more mesh of every other kind.
SkinDesc EveryKind()
{
    SkinDesc skin = ArmModel().skin;
    // Copied before the morphing mesh joins the list below. Taken afterwards, the muscle list
    // would hold two meshes, and the test that expects one mesh of each kind would fail.
    skin.muscleMeshes = skin.skinMeshes;
    skin.skinMeshes.push_back(skin.skinMeshes[0]);
    // A skin mesh with `morph` set is read back as a MorphSkinMesh, so one list in the description
    // yields two kinds. The six deltas match the six vertices of the arm's mesh, and the two
    // weights become a track of two keys.
    skin.skinMeshes[1].morph = {{{"smile", std::vector<V3DMORPHDELTA>(6), {0.5f, 1}}}};

    // The vertex at x = -3 lies outside the arm and so sets the lower x bound of the whole skin.
    skin.rigidMeshes.assign(2, {{.vertices = {{{-3, 0, 0}, {}}, {}, {}}, .indices = {0, 1, 2}}});
    skin.rigidMeshes[1].morph = {{{"smile", std::vector<V3DMORPHDELTA>(3), {0.25f, 0, 0, 0}}}};

    SkinDesc::SuppleMesh& cloth = skin.suppleMeshes.emplace_back();
    cloth.vertices.resize(3);
    cloth.indices = {0, 1, 2};
    // z = 7 reaches beyond the other meshes, so the upper z bound of the skin shows whether the
    // cloth was taken into account.
    cloth.springVertices = {{0, 0, 7}};
    cloth.springs.resize(2);
    return skin;
}

class Skin : public testing::Test {
protected:
    // The members, and with them the engine, exist before this body runs. The arm's files
    // therefore need to be there only when a test starts loading.
    Skin() { ArmModel().Write(m_folder); }

    V3DSkinMan& Man() const { return m_rig.SkinMan(); }
    int MeshCount() const { return Man().GetSkinMeshMan()->GetMeshNum(); }

    // Overwrites the file at `szPath` and reads it as a new skin; null if the manager refuses it.
    // The manager remembers how many meshes a path had, so a test that loads one path repeatedly
    // has to keep that number the same unless it wants a refusal.
    std::unique_ptr<V3DSkin> Load(const SkinDesc& skin, const char* szPath = kSkinPath) const
    {
        m_folder.Write(szPath, EncodeSkin(skin));
        return Man().CreateNewSkin(szPath);
    }

    void WriteTexture(const std::string& path) const { m_folder.Write(path, EncodeTga(image::Picture(4, 4))); }

    // Declared ahead of the rig, which is built from it. Members are destroyed in reverse order,
    // so the folder outlasts the engine that reads from it.
    TempProgramFolder m_folder;
    SkinRig m_rig{m_folder, V3DSkinMethod::VertexShader, {32, 32}};
};

TEST_F(Skin, ReadsEveryKindOfMeshAndSavesTheSameBytes)
{
    const auto pSkin = Load(EveryKind());
    ASSERT_TRUE(pSkin) << m_rig.Log();

    VMemFile saved;
    std::vector<int> sizes;
    // The meshes are saved one after another into a single file, so the comparison below also
    // requires that kSkinMeshKinds lists the kinds in the order in which the file stores them.
    for (const V3DClassID kind : kSkinMeshKinds) {
        ASSERT_EQ(pSkin->GetMeshes(kind).size(), 1u);
        V3DSkinMeshBase& mesh = *pSkin->GetMeshes(kind)[0].pMesh;
        EXPECT_EQ(mesh.GetClassID(), kind);
        EXPECT_TRUE(mesh.Save(&saved));
        sizes.push_back(mesh.GetDataSize());
    }

    // The tag, the header, three bone names, a texture name and a material come first.
    constexpr std::size_t kBeforeMeshes = 4 + 104 + (8 + 9 + 8) + 11 + (19 + 69);
    const Bytes file = EncodeSkin(EveryKind());
    // The length 12 is passed explicitly because the literal contains zero bytes, at which a plain
    // C string would end.
    EXPECT_EQ(ToText(file).substr(0, 12), std::string("MOXBIKSV\x09\0\0\0", 12));
    EXPECT_TRUE(std::ranges::equal(saved.GetBytes(), std::span(file).subspan(kBeforeMeshes)));
    // The skin mesh's 936 is three times the 312 of the muscle mesh made from the same data, and
    // the rigid mesh's 204 is twice 3 * 32 + 3 * 2. A morphing mesh adds its deltas at 24 bytes
    // per vertex and its track: two keys of 4 bytes and a segment of 16 make the 24 in the third
    // sum.
    EXPECT_THAT(sizes, ElementsAre(936, 204, 936 + 2 + 144 + 24, 204 + 4 + 72 + 32, 32 + 72 + 6 + 32, 312));
    // x = -3 comes from the rigid meshes, 0.25 and y = 2 from the arm, and z = 7 from the cloth's
    // spring vertex.
    EXPECT_EQ(pSkin->GetAABB(), V3DAABB::FromMinsMaxs({-3, 0, 0}, {0.25f, 2, 7}));
    EXPECT_EQ(pSkin->GetMaterial(0)->GetMaterialParam().ambient, V3DCOLORVALUE(1, 1, 1, 0));
}

TEST_F(Skin, ReadsTheLaidOutFileAndSavesEachMeshAsItStood)
{
    // A skin mesh of two bones and a rigid mesh with two morph channels, under GBK names.
    ByteBuilder skinMesh;
    // After the name come the texture index, the material index, the vertex count and the index
    // count.
    skinMesh.String(Gbk("手臂")).I32(-1).I32(0).I32(3).I32(3);
    // A vertex is 48 bytes: position, three weights, four bone numbers of one byte, normal and
    // texture coordinates. The values depend on x so that a shifted read shows up; the last vertex
    // has u = 2 / 2 = 1.
    for (const float x : {0.0f, 1.0f, 2.0f})
        skinMesh.Floats({x, 2, 3, 0.75f, 0.25f, 0}).U8(1).U8(0).U8(0).U8(0).Floats({0, 1, 0, x / 2, 1});
    skinMesh.U16(0).U16(2).U16(1);

    ByteBuilder morphMesh;
    // A rigid mesh stores its bone number ahead of the texture and material. Bone 1 and texture -1
    // differ, so swapping the two would be noticed.
    morphMesh.String("face").I32(1).I32(-1).I32(0).I32(3).I32(3);
    // These vertices have no weights or bones and take 32 bytes. For y = 2 the last coordinate is
    // 2 / 4 = 0.5.
    for (const float y : {0.0f, 1.0f, 2.0f})
        morphMesh.Floats({5, y, 0, 0, 0, 1, 0.5f, y / 4});
    morphMesh.U16(2).U16(1).U16(0);
    morphMesh.I32(2).I32(0).I32(1).I32(9);
    for (const char* channel : {"smile", "frown"}) {
        morphMesh.String(channel);
        // One delta per vertex, six floats long: the change of position and then that of the
        // normal.
        for (int vertex = 0; vertex < 3; ++vertex)
            morphMesh.Floats({0.5f, 0, 0, 0, 0.25f, 0});
        // Two keys, one segment and 30 frames per second, then the keys and the segment. At that
        // rate the second key lies 33.3 ms after the first, and the segment ends at 34.
        morphMesh.I32(2).I32(1).I32(30).Floats({0.5f, 1}).I32(0).I32(34).I32(0).I32(1);
    }
    morphMesh.U8(1).U8(0).U8(0).U8(1);

    ByteBuilder file;
    // Tag, version and eleven numbers after "MOXB" make 52 bytes, and the zeros that follow fill
    // the header up to 104. Among the numbers are the two bones and the reserved value 77.
    file.Text("MOXB").Text("IKSV").U32(9).I32(1).I32(0).I32(0).I32(1).I32(0).I32(0).I32(2).I32(77).I32(0).I32(0).I32(1);
    file.Zeros(52).String(Gbk("左臂")).String(Gbk("右臂")).Append(skinMesh.Build()).Append(morphMesh.Build());
    file.Append(skinMesh.Build()); // a muscle mesh has the record of a skin mesh
    m_folder.Write(kSkinPath, file.Build());
    const auto pSkin = Man().CreateNewSkin(kSkinPath);
    ASSERT_TRUE(pSkin) << m_rig.Log();

    EXPECT_EQ(pSkin->GetReservedValue(), 77);
    EXPECT_EQ(pSkin->GetSkinBoneNum(), 2);
    const auto& skin = static_cast<const V3DSkinMesh&>(*pSkin->GetMeshes(V3DClassID::SkinMesh)[0].pMesh);
    EXPECT_EQ(skin.GetName(), Gbk("手臂"));
    EXPECT_EQ(skin.GetTextureIndex(), -1);
    ASSERT_EQ(skin.GetVertices().size(), 3u);
    EXPECT_EQ(skin.GetVertices()[2].pos, V3DVECTOR3(2, 2, 3));
    EXPECT_EQ(skin.GetVertices()[1].weights[1], 0.25f);
    EXPECT_EQ(skin.GetVertices()[0].bones[0], 1);
    EXPECT_EQ(skin.GetVertices()[2].u, 1);
    EXPECT_THAT(skin.GetIndices(), ElementsAre(0, 2, 1));

    const auto& rigid = static_cast<const V3DMorphRigidMesh&>(*pSkin->GetMeshes(V3DClassID::MorphRigidMesh)[0].pMesh);
    EXPECT_EQ(rigid.GetBoneIndex(), 1);
    EXPECT_EQ(rigid.GetTextureIndex(), -1);
    EXPECT_EQ(rigid.GetVertices()[2].pos, V3DVECTOR3(5, 2, 0));
    EXPECT_EQ(rigid.GetVertices()[2].v, 0.5f);
    const auto& channels = rigid.GetMorphData().GetChannels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[1].strName, "frown");
    EXPECT_EQ(channels[1].aDeltas[2].normal, V3DVECTOR3(0, 0.25f, 0));
    EXPECT_THAT(channels[0].pTrack->GetKeys(), ElementsAre(0.5f, 1));
    EXPECT_EQ(channels[0].pTrack->GetFrameRate(), 30);
    EXPECT_EQ(channels[0].pTrack->GetSegments()[0].iEndTime, 34);

    EXPECT_TRUE(pSkin->GetMeshes(V3DClassID::SuppleMesh).empty());
    // Each mesh is saved into a file of its own and compared with the record it was read from, so
    // a failure names the kind at fault.
    for (const auto& [kind, bytes] : {std::pair{V3DClassID::SkinMesh, skinMesh.Build()},
                                      {V3DClassID::MorphRigidMesh, morphMesh.Build()},
                                      {V3DClassID::MuscleMesh, skinMesh.Build()}}) {
        VMemFile saved;
        ASSERT_TRUE(pSkin->GetMeshes(kind)[0].pMesh->Save(&saved));
        EXPECT_TRUE(std::ranges::equal(saved.GetBytes(), bytes)) << static_cast<int>(kind);
    }
}

TEST(SuppleMesh, ReadsEachCountFromItsPlaceAndSavesTheSameBytes)
{
    // One spring vertex, three render vertices, six indices and two springs, so that no two counts are alike.
    ByteBuilder record;
    // After the texture 2 and the material -1 the counts stand in the order spring vertices,
    // render vertices, indices, springs.
    record.String("cape").I32(2).I32(-1).I32(1).I32(3).I32(6).I32(2).Floats({0.5f, 0.25f, 2});
    record.Floats({1, 2, 3, 0, 0, 0, 0, 0});
    for (const float x : {0.0f, 1.0f, 2.0f})
        record.Floats({x, 0, 0, 0, 0, 1});
    for (const std::uint16_t index : {0, 1, 2, 2, 1, 0})
        record.U16(index);
    // A spring takes 16 bytes, two integers and two floats; this line writes both of them.
    record.I32(0).I32(1).Floats({0.5f, 1}).I32(1).I32(0).Floats({0.5f, 1});
    const Bytes bytes = record.Build();

    VMemFile file(bytes);
    V3DSuppleMesh mesh;
    ASSERT_TRUE(mesh.Load(&file, nullptr));
    EXPECT_EQ(mesh.GetName(), "cape");
    EXPECT_EQ(mesh.GetTextureIndex(), 2);
    EXPECT_EQ(mesh.GetMaterialIndex(), -1);
    EXPECT_EQ(mesh.GetVertexNum(), 3);
    EXPECT_EQ(mesh.GetIndexNum(), 6);
    // 32 + 72 + 12 + 32 = 148. Spring vertices and render vertices differ in size, so mixing up
    // their counts would change the sum.
    EXPECT_EQ(mesh.GetDataSize(), 1 * 32 + 3 * 24 + 6 * 2 + 2 * 16);
    VMemFile saved;
    ASSERT_TRUE(mesh.Save(&saved));
    EXPECT_TRUE(std::ranges::equal(saved.GetBytes(), bytes));
}

TEST_F(Skin, GivesChannelsOfOneNameEachTheirOwnTrack)
{
    SkinDesc skin = EveryKind();
    // Both morphing meshes have a channel called "smile" but different weights, two keys against
    // three. If tracks were found by channel name alone, the two meshes would report the same
    // keys.
    skin.skinMeshes.push_back(skin.skinMeshes[1]);
    skin.skinMeshes[2].morph->channels[0].weights = {0.125f, 0, 0};
    const auto pSkin = Load(skin);

    const auto keysOf = [&](int i) {
        const auto* pMesh = static_cast<V3DMorphSkinMesh*>(pSkin->GetMeshes(V3DClassID::MorphSkinMesh)[i].pMesh);
        const auto keys = pMesh->GetMorphData().GetChannels()[0].pTrack->GetKeys();
        return std::vector(keys.begin(), keys.end());
    };
    EXPECT_THAT(keysOf(0), ElementsAre(0.5f, 1));
    EXPECT_THAT(keysOf(1), ElementsAre(0.125f, 0, 0));
}

TEST_F(Skin, RefusesDamagedFilesAndKeepsNothingOfThem)
{
    // The wearer holds the arm's own skin while the meshes are counted, so the count includes that
    // skin's one mesh.
    const auto pWearer = m_rig.LoadModel(ArmModel::kPath);
    ASSERT_TRUE(pWearer);
    const int meshesBefore = MeshCount();
    int attempt = 0;
    const Loader load = [&](ByteView bytes) {
        // Each attempt gets a file name of its own. Meshes are shared by file, and the manager
        // remembers the mesh count of a name, so a repeated name would let one attempt influence
        // the next.
        MemoryFile file(bytes, std::to_string(++attempt) + ".ski");
        V3DSkin skin;
        if (!skin.Init(&m_rig.engine) || !skin.Load(&file))
            return false;
        // A skin that loads may still fail to bind to the skeleton; the negative result then skips
        // the drawing.
        if (pWearer->AddSkin(&skin, false) >= 0)
            m_rig.Show({pWearer.get()});
        // `skin` is a local object, so the wearer has to drop it before this function returns. The
        // first successful attempt also releases the wearer's own skin.
        pWearer->ReleaseAllSkins();
        return true;
    };
    EXPECT_TRUE(RefusesEveryTruncation(EncodeSkin(EveryKind()), load));
    EXPECT_TRUE(SurvivesCorruption(EncodeSkin(EveryKind()), load, 400));
    // One less than before: the wearer's own mesh went with ReleaseAllSkins, and no mesh of the
    // damaged files stayed behind.
    EXPECT_EQ(MeshCount(), meshesBefore - 1);
}

TEST_F(Skin, RefusesANewerVersionAndIndexesThatLeadNowhere)
{
    // The highest valid vertex index is 5, so 6 is the first that leads nowhere. Bone 4 lies
    // beyond the three bones of the arm and also beyond the one extra entry that a bone map has.
    const std::pair<const char*, void (*)(SkinDesc&)> faults[] = {
        {"Invalid file identity or version", [](SkinDesc& skin) { skin.version = 10; }},
        {"Failed to load index data!", [](SkinDesc& skin) { skin.skinMeshes[0].indices[4] = 6; }},
        {"Failed to load vertex data!", [](SkinDesc& skin) { skin.skinMeshes[0].vertices[1].bones[0] = 4; }},
    };
    for (const auto& [text, spoil] : faults) {
        // A new copy for each fault, so that only one of them is present at a time.
        SkinDesc skin = ArmModel().skin;
        spoil(skin);
        EXPECT_EQ(Load(skin), nullptr);
        EXPECT_THAT(m_rig.Log(), HasSubstr(text));
    }
}

TEST_F(Skin, BindsByNameOrInOlderFilesByNumber)
{
    V3DSkeleton* pSkeleton = Man().LoadSkeletonFile(kSkeletonPath);
    const auto boneMap = [&](std::uint32_t version, std::vector<std::string> bones) {
        // A skin without meshes is enough here, since binding depends only on the version and the
        // bone names.
        SkinDesc skin;
        skin.version = version;
        skin.bones = std::move(bones);
        const auto pSkin = Load(skin);
        const bool bound = pSkin->BindSkeleton(pSkeleton);
        EXPECT_EQ(bound, !pSkin->GetBoneMap().empty());
        return std::vector(pSkin->GetBoneMap().begin(), pSkin->GetBoneMap().end());
    };
    // Version 9 finds bones by name and ignores case: "hand" is bone 2 and "ROOT" bone 0. The
    // closing 3 is the extra entry, equal to the skeleton's number of bones.
    EXPECT_THAT(boneMap(9, {"hand", "ROOT"}), ElementsAre(2, 0, 3));
    // Up to version 8 the position in the list counts, so the same names map to 0 and 1. Four
    // names then exceed the three bones and fail, whatever they are called.
    EXPECT_THAT(boneMap(8, {"hand", "ROOT"}), ElementsAre(0, 1, 3));
    EXPECT_THAT(boneMap(8, {"a", "b", "c", "d"}), ElementsAre());
    // A single name that the skeleton lacks makes the whole binding fail and leaves the map empty.
    EXPECT_THAT(boneMap(9, {"Root", "Tail"}), ElementsAre());
    EXPECT_THAT(m_rig.Log(),
                HasSubstr("skin [Models\\Arm\\arm.ski] couldn't be bound with skeleton [Models\\Arm\\arm.bon]"));
    Man().ReleaseSkeleton(&pSkeleton);
}

TEST_F(Skin, PrefersItsOwnTextureFolderAndKeepsAShaderFoundThere)
{
    WriteTexture("Models\\Arm\\Tex_arm\\both.tga");
    WriteTexture("Models\\Arm\\Textures\\both.tga");
    WriteTexture("Models\\Arm\\Tex_arm\\any.tga");
    m_folder.Write("Models\\Arm\\Tex_arm\\glow.sdr", "glow\r\n{\r\n{\r\ntexture TEX_NORMAL any.tga\r\n}\r\n}\r\n");
    SkinDesc skin;
    // In turn: a file in both folders, one in the shared folder alone, one in neither, and a
    // shader, which is found without the trailing ".tga". The missing texture leaves a null entry
    // but doesn't stop the skin from loading.
    skin.textures = {"both.tga", "arm.tga", "missing.tga", "glow.sdr.tga"};

    auto pSkin = Load(skin);
    EXPECT_EQ(pSkin->GetTexture(0)->GetMapFile(), "Models\\Arm\\Tex_arm\\both.tga");
    EXPECT_EQ(pSkin->GetTexture(1)->GetMapFile(), "Models\\Arm\\Textures\\arm.tga");
    EXPECT_EQ(pSkin->GetTexture(2), nullptr);
    ASSERT_TRUE(pSkin->GetTexture(3));
    EXPECT_TRUE(pSkin->GetTexture(3)->IsShaderTexture() && !pSkin->GetTexture(3)->GetD3DTexture());
    Man().ReleaseSkin(&pSkin);
    // Zero shows that releasing the skin also let go of the texture held by the shader, not just
    // of those in the skin's own list.
    EXPECT_EQ(m_rig.engine.GetTextureMan()->GetSharedCount(), 0);
}

TEST_F(Skin, ReplacesMarkedTexturesForTheThreadThatAsked)
{
    m_folder.Write("Shaders\\armor.sdr", "armor\r\n{\r\n{\r\ntexture TEX_NORMAL any.tga\r\n}\r\n}\r\n");
    SkinDesc skin;
    skin.textures = {"R_plate.tga", "fur_r_.tga"};
    for (const std::string& title : skin.textures)
        WriteTexture("Models\\Arm\\Textures\\" + title);
    // The setting takes effect while a skin is loading, so each call loads the skin anew and frees
    // it before returning.
    const auto replaced = [&] {
        const auto pSkin = Load(skin);
        return std::vector{pSkin->GetTexture(0)->IsShaderTexture(), pSkin->GetTexture(1)->IsShaderTexture()};
    };

    // Only "R_plate.tga" starts with the mark; in "fur_r_.tga" it stands at the end of the title
    // and doesn't count.
    Man().SetReplaceShader("armor.sdr", V3DSkinMan::kReplaceMarkedOnly);
    EXPECT_THAT(replaced(), ElementsAre(true, false));
    // The replaced texture moves into the first stage of the shader, in place of the "any.tga"
    // that the shader file names. The temporary skin lives until the end of this statement, so the
    // texture can still be read.
    EXPECT_EQ(static_cast<V3DShader*>(Load(skin)->GetTexture(0))->GetStage(0).GetTexture()->GetMapFile(),
              "Models\\Arm\\Textures\\R_plate.tga");
    // The shader is kept per thread, so a new thread sees none. Joining at once keeps the check
    // ahead of the next change.
    std::jthread([&] { EXPECT_FALSE(Man().GetReplaceShader()); }).join();

    Man().SetReplaceShader("armor.sdr", 0);
    EXPECT_THAT(replaced(), ElementsAre(true, true));
    // If the shader can't be found, the skin keeps the textures of its file.
    Man().SetReplaceShader("missing.sdr", 0);
    EXPECT_THAT(replaced(), ElementsAre(false, false));

    int calls = 0;
    Man().SetReplaceShader([&](V3DSkin* pSkin) { calls += pSkin->GetTextureNum(); });
    EXPECT_THAT(replaced(), ElementsAre(false, false));
    // One call for the one skin loaded, which already reports its two textures at that moment.
    EXPECT_EQ(calls, 2);
}

TEST_F(Skin, SharesMeshesUntilTheLastHolderGoes)
{
    auto pFirst = m_rig.LoadModel(ArmModel::kPath);
    auto pSecond = m_rig.LoadModel(ArmModel::kPath);
    const auto meshOf = [](const V3DSkinModel& model) {
        return model.GetSkins()[0].pSkin->GetMeshes(V3DClassID::SkinMesh)[0].pMesh;
    };
    // The models have separate skins, but both skins point to the same mesh, which counts two
    // holders.
    EXPECT_EQ(meshOf(*pFirst), meshOf(*pSecond));
    EXPECT_EQ(meshOf(*pFirst)->GetRefCount(), 2);

    pFirst.reset();
    EXPECT_EQ(MeshCount(), 1);
    pSecond.reset();
    EXPECT_EQ(MeshCount(), 0);
    EXPECT_EQ(Man().SearchSkeleton(kSkeletonPath, 0), nullptr);
    EXPECT_EQ(m_rig.engine.GetSkinModelMan()->GetFileNum(), 0);
    EXPECT_EQ(g_V3DTrackMan.GetTrackSetNum(), 0);

    SkinDesc grown = ArmModel().skin;
    // The skin is freed at the end of this statement. The refusal below thus rests on the
    // remembered mesh count and not on a mesh still in use.
    EXPECT_TRUE(Load(grown));
    grown.skinMeshes.push_back(grown.skinMeshes[0]);
    EXPECT_FALSE(Load(grown)) << "the manager remembers how many meshes the file had";
}

TEST_F(Skin, LoadsOneFileOnSeveralThreads)
{
    m_folder.Write(kSkinPath, EncodeSkin(EveryKind()));
    {
        // The inner block makes the vector destroy its threads, and a jthread joins on
        // destruction, so the meshes are counted after the last round.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < 4; ++thread) {
            threads.emplace_back([&] {
                for (int round = 0; round < 25; ++round) {
                    // The replacement belongs to the calling thread, so each thread has to set its
                    // own.
                    Man().SetReplaceShader("", 0);
                    V3DSkeleton* pSkeleton = Man().LoadSkeletonFile(kSkeletonPath);
                    const auto pSkin = Man().CreateNewSkin(kSkinPath);
                    // z = 7 comes from the cloth alone. A skin handed out before another thread
                    // had finished filling its meshes would miss it.
                    EXPECT_TRUE(pSkin && pSkin->BindSkeleton(pSkeleton) && pSkin->GetAABB().Maxs.z == 7);
                    Man().ReleaseSkeleton(&pSkeleton);
                }
            });
        }
    }
    EXPECT_EQ(MeshCount(), 0);
}

TEST_F(Skin, ClonesASkeletonWhileAnyOfItsFileLives)
{
    V3DSkeleton* pFirst = Man().LoadSkeletonFile(kSkeletonPath);
    // With the file ruined, the next load can succeed only by copying the skeleton in memory. The
    // different case in the path must not hide that skeleton.
    m_folder.Write(kSkeletonPath, "spoilt");
    V3DSkeleton* pClone = Man().LoadSkeletonFile("models\\ARM\\arm.bon");
    ASSERT_TRUE(pFirst && pClone && pFirst != pClone);
    EXPECT_EQ(pClone->GetManagerSlot(), 1);

    Man().ReleaseSkeleton(&pFirst);
    EXPECT_EQ(pFirst, nullptr);
    // The clone moves into the freed slot, so a slot number holds only until the next release.
    EXPECT_EQ(pClone->GetManagerSlot(), 0);
    EXPECT_NE(Man().LoadSkeletonFile(kSkeletonPath), nullptr);

    // Releases the clone and the skeleton loaded just above, hence two. With no live skeleton left
    // to copy, the next load reads the ruined file and gives null.
    Man().ReleaseAllSkins();
    EXPECT_THAT(m_rig.Log(), HasSubstr("2 skeleton(s) released by manager."));
    EXPECT_EQ(Man().LoadSkeletonFile(kSkeletonPath), nullptr);
}

TEST_F(Skin, NamesAProgramThatDoesNotLoadAndLoadsTheOthers)
{
    m_folder.Write("Configs\\other.cfg",
                   "[spec]\r\nskinmesh4 = lost.txt\r\nrigidmesh = Shaders\\vs\\skin\\rigid_nonspec.txt\r\n");
    // The result is true although one program is lost: a missing program is logged and leaves its
    // slot null, while a missing configuration file makes the call fail.
    EXPECT_TRUE(Man().LoadSkinModelVertexShaders("Configs\\other.cfg"));
    EXPECT_THAT(m_rig.Log(), HasSubstr("Failed to load vertex shader lost.txt"));
    EXPECT_EQ(Man().GetVertexShader(0, V3DSkinShaderTable::kSkinSlot), nullptr);
    EXPECT_EQ(Man().GetVertexShader(0, V3DSkinShaderTable::kRigidSlot),
              Man().GetVertexShader(1, V3DSkinShaderTable::kRigidSlot));
    EXPECT_FALSE(Man().LoadSkinModelVertexShaders("Configs\\none.cfg"));
}

TEST_F(Skin, MakesTheSpecularRamp)
{
    void* pBits = nullptr;
    int pitch = 0;
    ASSERT_TRUE(Man().GetSpecularMap()->LockRect(nullptr, &pBits, &pitch));
    const auto* pTexels = static_cast<const V3DCOLOR*>(pBits);
    // The values fit 255 * (i / 255)^8 with the fraction cut off: texel 128 gives 1.03 and so
    // 0x01, texel 200 gives 36.5 and so 0x24.
    EXPECT_THAT((std::array{pTexels[128], pTexels[200], pTexels[255]}),
                ElementsAre(0xFF010101, 0xFF242424, 0xFFFFFFFF));
    Man().GetSpecularMap()->UnlockRect();
}

TEST(SkinOnAServer, LoadsAndAnimatesWithoutADevice)
{
    const TempProgramFolder folder;
    // Written before the rig is built, because the engine has to find this setting when it starts.
    folder.Write("Configs\\velmarin.cfg", "[v3d]\r\nrun_env = 4\r\n");
    ArmModel arm;
    arm.skin = EveryKind();
    arm.Write(folder);
    {

        SkinRig rig(folder, V3DSkinMethod::Software, {32, 32});
        ASSERT_EQ(rig.Device().GetD3DDevice(), nullptr);
        const auto pModel = rig.LoadModel(ArmModel::kPath);
        ASSERT_EQ(pModel->GetSkinNum(), 1);

        pModel->PlayActionByName("bend", 0, 1, 0);
        pModel->Update(0);
        pModel->Update(1000);
        // The bones move and the draw calls succeed although no device exists.
        EXPECT_THAT(pModel->GetSkeleton()->GetBone(ArmModel::kHand)->GetAbsoluteTM().GetPosition(),
                    IsNear(V3DVECTOR3(-1, 1, 0)));
        EXPECT_TRUE(pModel->Render(&rig.viewport) && pModel->RenderAtOnce(&rig.viewport, 0));
        rig.DrawQueued();
    }
    // This global outlives the rig. It is reset once the rig is gone, so later tests in the same
    // process don't inherit the server setting.
    g_iV3DRunEnv = -1;
}

TEST(SubMeshPacker, FillsTheFirstSubMeshThatHasRoom)
{
    std::vector<V3DSKINVERTEX> vertices;
    for (const std::uint8_t bone : {7, 8, 9, 5})
        vertices.push_back({.pos = {}, .bones = {bone, bone, bone, bone}, .normal = {}});
    // With at most two bones per part, triangle (0, 1, 1) opens the first part with bones 7 and 8.
    // (2, 3, 3) needs 9 and 5 and opens the second, and (1, 0, 0) goes back into the first.
    const std::uint16_t indices[] = {0, 1, 1, 2, 3, 3, 1, 0, 0};

    const auto packed = V3DPackSubMeshes(vertices, indices, 2).value();
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_THAT(packed[0].aIndices, ElementsAre(0, 1, 1, 1, 0, 0));
    EXPECT_THAT(packed[1].aBones, ElementsAre(9, 5));
    EXPECT_THAT(packed[1].aSourceVertices, ElementsAre(2, 3));
    // Bone numbers become positions in the part's own bone list: source vertex 3 has bone 5, which
    // is entry 1 of {9, 5}.
    EXPECT_THAT(packed[1].aVertices[1].bones, ElementsAre(1, 1, 1, 1));
    // The first triangle alone needs two bones, so with a limit of one there is no valid packing
    // and no value is returned.
    EXPECT_FALSE(V3DPackSubMeshes(vertices, indices, 1));
}

} // namespace
