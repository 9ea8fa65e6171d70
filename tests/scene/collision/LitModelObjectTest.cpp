/*
 * Writes lit object files made by hand or by the test writer, loads them into one
 * CHCLitModelObject and checks the model, brushes, index lists, box and hidden state that come
 * out. The fixture's Load stores the bytes under a single path and reads them back into the shared
 * object, so a test that loads twice also checks that the second load replaces what the first
 * left. The later tests drive the loaded object through fading and hiding, and then feed it
 * shortened and damaged files. A second fixture repeats the fade with a lower pixel shader
 * version.
 */
#include "formats/scene/collision/LitObjectWriter.h"
#include "scene/collision/CHCLitModelObject.h"
#include "support/engine/MeshRig.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MemoryFile.h"

#include <numeric>

namespace {

// One quad of 2 by 2 in the plane of its centre's z, so the boxes expected below are flat, with z
// from 0 to 0. The texture is the one that the fixture's constructor writes.
LitModelData Square(V3DVECTOR3 center = {})
{
    LitMeshData mesh;
    mesh.texture = "white.bmp";
    mesh.AddQuad({center + V3DVECTOR3(-1, 1, 0), center + V3DVECTOR3(1, 1, 0), center + V3DVECTOR3(1, -1, 0),
                  center + V3DVECTOR3(-1, -1, 0)},
                 0xFF808080);
    LitModelData model;
    model.meshes = {mesh};
    return model;
}

/// Hidden or not, a square with two brushes, the first flagged for box traces.
LitObjectData TwoBrushes(std::optional<bool> hidden)
{
    // The brushes are optional, so an empty vector has to be put in before push_back can reach it.
    // There is one index list for each brush, and the second is empty on purpose.
    LitObjectData object{hidden, Square(), std::vector<BrushData>(), {{1, 2, 3}, {}}};
    object.brushes->push_back(BrushData::Box({-1, -1, -1}, {1, 1, 1}));
    object.brushes->back().flags = 4;
    object.brushes->push_back(BrushData::Box({2, 0, 0}, {3, 1, 1}));
    return object;
}

class LitModelObject : public testing::Test, public MeshRig {
public:
    // The hook goes on to MeshRig, which lets a derived fixture change the adapter's abilities
    // while the engine is being set up.
    explicit LitModelObject(std::function<void(V3DEngine&, gpu::Adapter&)> prepare = {}) : MeshRig(std::move(prepare))
    {
        WriteTexture("white.bmp", kColorWhite);
    }

    bool Load(const LitObjectData& data)
    {
        Write("LitModels\\stage\\piece.bmd", EncodeLitObject(data));
        return object.Load(&Device(), "LitModels\\stage\\piece.bmd");
    }

    // Looks at the first mesh only, which is enough because Square makes just one. A model must be
    // loaded: after Release there is none to ask.
    int Alpha() const { return object.GetLitModel()->GetMeshes()[0]->GetAlpha(); }

    CHCLitModelObject object;
};

TEST_F(LitModelObject, ReadsItsModelBrushesAndHiddenFlag)
{
    ASSERT_TRUE(Load(TwoBrushes(true)));
    EXPECT_TRUE(object.IsHidden());
    EXPECT_FALSE(object.GetLitModel()->IsVisible());
    ASSERT_EQ(object.GetBrushCount(), 2);
    // Loading a hidden piece adds 8 to what the file stores for each brush: 4 becomes 12, and 0
    // becomes 8.
    EXPECT_EQ(object.GetBrush(0)->GetFlags(), 4u | 8u);
    EXPECT_EQ(object.GetBrush(1)->GetFlags(), 8u);
    EXPECT_EQ(object.GetBrush(1)->GetAABB(), V3DAABB::FromMinsMaxs({2, 0, 0}, {3, 1, 1}));
    EXPECT_EQ(object.GetIndexLists(), (std::vector<std::vector<std::uint32_t>>{{1, 2, 3}, {}}));
    // The piece's box is that of its model, not of its brushes. The second brush reaches x = 3,
    // yet the box ends at 1.
    EXPECT_EQ(object.GetAABB(), V3DAABB::FromMinsMaxs({-1, -1, 0}, {1, 1, 0}));
    EXPECT_EQ(Alpha(), 0) << "it fades in from nothing";

    object.Release();
    EXPECT_EQ(object.GetBrushCount(), 0);
    EXPECT_EQ(object.GetLitModel(), nullptr);
    EXPECT_EQ(object.GetAABB(), V3DAABB{});
    EXPECT_FALSE(object.IsHidden());
}

/// A brush of one plane in its stored form: the box as centre, extents, minimum and maximum, the flags, the count,
/// and the plane with its bevel flag.
ByteBuilder OnePlaneBrush(float x, std::uint32_t flags)
{
    // For x = 5 this gives centre (5, 0, 0), extents of 1, minimum (4, -1, -1), maximum (6, 1, 1)
    // and one plane facing +x at distance 6.
    return ByteBuilder()
        .Floats({x, 0, 0, 1, 1, 1, x - 1, -1, -1, x + 1, 1, 1})
        .U32(flags)
        .U32(1)
        .Floats({1, 0, 0, x + 1})
        .U8(0);
}

TEST_F(LitModelObject, ReadsEitherFormAsLaidOut)
{
    // With the tag: the tag, the hidden flag, the model, the brush count, each brush's index list as a count and its
    // indices, then the brushes. Without it the model comes first and the piece is shown.
    const Bytes model = EncodeLitModel(Square());
    // Two brushes: the first lists 3 indices (7, 8, 9), the second 2 indices (1, 2). All the lists
    // come before the first brush, so the brushes cannot be read in step with their lists.
    const Bytes tail = ByteBuilder()
                           .U32(2)
                           .U32(3)
                           .U32(7)
                           .U32(8)
                           .U32(9)
                           .U32(2)
                           .U32(1)
                           .U32(2)
                           .Append(OnePlaneBrush(5, 4).Build())
                           .Append(OnePlaneBrush(-5, 0).Build());
    LitObjectData data{std::nullopt, Square(), std::vector<BrushData>(2), {{7, 8, 9}, {1, 2}}};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? 5.0f : -5.0f;
        BrushData& brush = (*data.brushes)[static_cast<std::size_t>(i)];
        brush.box = V3DAABB::FromMinsMaxs({x - 1, -1, -1}, {x + 1, 1, 1});
        brush.flags = i == 0 ? 4 : 0;
        brush.planes = {{{1, 0, 0}, x + 1, false}};
    }
    struct Case {
        std::optional<bool> hidden;
        Bytes bytes;
    };
    for (const Case& c : {Case{true, ByteBuilder().U32(0x80000001).U8(1).Append(model).Append(tail)},
                          Case{false, ByteBuilder().U32(0x80000001).U8(0).Append(model).Append(tail)},
                          Case{std::nullopt, ByteBuilder().Append(model).Append(tail)}}) {
        data.hidden = c.hidden;
        // The bytes laid out by hand are compared with the writer's and then loaded, so a mistake
        // shared by the writer and the reader would still show.
        EXPECT_EQ(ToHex(EncodeLitObject(data)), ToHex(c.bytes)) << "the writer";

        Write("LitModels\\stage\\piece.bmd", c.bytes);
        ASSERT_TRUE(object.Load(&Device(), "LitModels\\stage\\piece.bmd"));
        const bool bHidden = c.hidden.value_or(false);
        EXPECT_EQ(object.IsHidden(), bHidden);
        EXPECT_EQ(object.GetIndexLists(), (std::vector<std::vector<std::uint32_t>>{{7, 8, 9}, {1, 2}}));
        ASSERT_EQ(object.GetBrushCount(), 2);
        EXPECT_EQ(object.GetBrush(0)->GetFlags(), bHidden ? 4u | 8u : 4u);
        EXPECT_EQ(object.GetBrush(1)->GetFlags(), bHidden ? 8u : 0u);
        EXPECT_EQ(object.GetBrush(0)->GetAABB(), V3DAABB::FromMinsMaxs({4, -1, -1}, {6, 1, 1}));
        // The second brush stands at x = -5, so its plane lies at x + 1 = -4.
        EXPECT_EQ(object.GetBrush(1)->GetPlanes()[0].plane, (HullPlane{{1, 0, 0}, -4}));
        EXPECT_EQ(object.GetAABB(), V3DAABB::FromMinsMaxs({-1, -1, 0}, {1, 1, 0}));
    }
}

TEST_F(LitModelObject, AFileWithoutTagOrBrushesIsShownAsItIs)
{
    ASSERT_TRUE(Load({std::nullopt, Square(), std::nullopt, {}}));
    EXPECT_FALSE(object.IsHidden());
    EXPECT_EQ(object.GetBrushCount(), 0);
    // Full at once, whereas a tagged piece with brushes starts at 0 and has to be faded in.
    EXPECT_EQ(Alpha(), 255);

    // A hidden flag before a model that ends the file does not count.
    ASSERT_TRUE(Load({true, Square(), std::nullopt, {}}));
    EXPECT_FALSE(object.IsHidden());
    EXPECT_TRUE(object.GetLitModel()->IsVisible());
}

TEST_F(LitModelObject, FadesInOverTwoSeconds)
{
    ASSERT_TRUE(Load(TwoBrushes(false)));
    EXPECT_TRUE(object.FadeIn(1000));
    // Integer arithmetic: 255000 / 2000 gives 127. The second call brings the sum to 2000 ms and
    // the alpha to 255.
    EXPECT_EQ(Alpha(), 1000 * 255 / 2000);
    object.FadeIn(1000);
    EXPECT_EQ(Alpha(), 255);
    object.FadeIn(1);
    // A value set by hand works as a probe: if FadeIn still wrote the alpha after its two seconds,
    // the 10 would be overwritten.
    object.GetLitModel()->GetMeshes()[0]->SetAlpha(10);
    object.FadeIn(500);
    EXPECT_EQ(Alpha(), 10) << "the fade is over";
}

TEST_F(LitModelObject, HidingMarksTheBrushesOnce)
{
    ASSERT_TRUE(Load(TwoBrushes(false)));
    EXPECT_EQ(object.GetBrush(0)->GetFlags(), 4u);
    object.SetHidden(true);
    // Clears the mark behind the object's back. If the repeated call marked the brushes again, the
    // 8 would return.
    object.GetBrush(1)->SetFlags(0);
    object.SetHidden(true);
    EXPECT_EQ(object.GetBrush(0)->GetFlags(), 4u | 8u);
    EXPECT_EQ(object.GetBrush(1)->GetFlags(), 0u) << "a second call changes nothing";
    object.SetHidden(false);
    // Showing the piece takes away only the 8, and the 4 from the file stays.
    EXPECT_EQ(object.GetBrush(0)->GetFlags(), 4u);
    EXPECT_TRUE(object.GetLitModel()->IsVisible());
}

TEST_F(LitModelObject, RefusesAFileCutShortAndOneThatIsMissing)
{
    const Bytes whole = EncodeLitObject(TwoBrushes(true));
    // The 5 bytes before the model are the tag of 4 and the hidden flag of 1.
    const std::size_t modelEnds = 5 + EncodeLitModel(Square()).size();
    // The material of the model's last mesh keeps what the end of the file leaves it.
    constexpr std::size_t kMaterialBytes = 19 + 69;
    // These are 89 lengths, from 88 bytes before the model's end up to the end itself. A file that
    // stops exactly there is a piece without brushes, which loads as in the test above.
    std::vector<std::size_t> validLengths(kMaterialBytes + 1);
    std::iota(validLengths.begin(), validLengths.end(), modelEnds - kMaterialBytes);
    EXPECT_TRUE(RefusesEveryTruncation(
        whole, FromMemory([&](VFile& file) {
            // The same object is used for each cut, so the check below also proves that a refused
            // load leaves nothing of an earlier one behind.
            const bool bLoaded = object.Load(&Device(), file);
            EXPECT_TRUE(bLoaded || (object.GetLitModel() == nullptr && object.GetBrushCount() == 0));
            return bLoaded;
        }),
        validLengths));
    EXPECT_TRUE(SurvivesCorruption(whole, FromMemory([&](VFile& file) { return object.Load(&Device(), file); }), 300));
    EXPECT_FALSE(object.Load(&Device(), "LitModels\\stage\\none.bmd"));
}

class LitModelObjectWithoutShaders : public LitModelObject {
public:
    LitModelObjectWithoutShaders()
        : LitModelObject([](V3DEngine&, gpu::Adapter& adapter) {
              adapter.caps.pixelShaderVersion = {1, 0};
          })
    {
    }
};

TEST_F(LitModelObjectWithoutShaders, KeepsTheModelsTransparency)
{
    // In the fixture above this same data stands at 127 after 1000 ms. Here it has its full alpha
    // straight after loading, and FadeIn leaves it alone.
    ASSERT_TRUE(Load(TwoBrushes(false)));
    EXPECT_EQ(Alpha(), 255);
    object.FadeIn(1000);
    EXPECT_EQ(Alpha(), 255);
}

} // namespace
