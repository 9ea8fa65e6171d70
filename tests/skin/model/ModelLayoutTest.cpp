#include "ArmTest.h"
#include "skin/hangers/V3DGFXHanger.h"
#include "skin/hangers/V3DSkinModelHanger.h"
#include "skin/mesh/V3DSkin.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MemoryFile.h"

namespace {

using Hanger = SkinModelDesc::Hanger;

// In GBK: a folder "臂乗", whose last byte is a backslash; the skin "皮.ski"; the action "挥乗"; the hanger "光".
constexpr char kFolder[] = "Models\\\xB1\xDB\x81\x5C";
constexpr char kModelPath[] = "Models\\\xB1\xDB\x81\x5C\\arm.smd";
constexpr char kSkinTitle[] = "\xC6\xA4.ski";
constexpr char kWave[] = "\xBB\xD3\x81\x5C";
constexpr char kGlow[] = "\xB9\xE2";

/// How the actions of the oldest files give their frames: in as many joint records as this.
struct Case {
    std::uint32_t version;
    int jointRecords = 1;
};

/// A model of two skins (the second slot empty), three actions, a hanger of each type and three properties: no two
/// neighbouring counts alike.
Bytes LaidOutModel(Case model)
{
    const std::uint32_t version = model.version;
    ByteBuilder bytes;
    bytes.Text("MOXB").Text("DMSV").U32(version).I32(2).I32(3).I32(2).I32(3).Zeros(60);
    // The skeleton, the skins, no hit boxes, and from version 8 the folder of the track sets.
    bytes.String("arm.bon").String(kSkinTitle).String("").String("");
    if (version >= 8)
        bytes.String("tcks_arm");

    const auto action = [&](std::string_view name, float start, float end, std::string_view tracks) {
        bytes.String(name);
        if (version >= 6) {
            bytes.F32(start).F32(end);
        } else {
            // Twelve bytes of which the second word counts records of twenty bytes; the first of them has the
            // frames in its second and third words.
            bytes.I32(0).I32(model.jointRecords).I32(0);
            for (int i = 0; i < model.jointRecords; ++i)
                bytes.I32(0).F32(i == 0 ? start : 99).F32(i == 0 ? end : 99).I32(0).I32(0);
        }
        if (version >= 7)
            bytes.String(tracks);
    };
    action(kWave, 3, 15, "bend.stck");
    action("slide", 0, 30, "slide.stck");
    action("rest", 1, 2, "rest.stck");

    // A type in front of the record and again inside it, after the name and the target; whether it sits on a bone,
    // three bytes of padding; the effect file, or the model file and its connecting hook.
    bytes.I32(0).String(kGlow).String("Hand").I32(0).U8(1).Zeros(3).String("glow.gfx");
    bytes.I32(1).String("second arm").String("HH_grip").I32(1).U8(0).Zeros(3).String(ArmModel::kPath).String("CC_base");

    // In the order in which the table of properties keeps them.
    bytes.String("pace").String("slow").String(kWave).String("\xBF\xEC").String("mood").String("calm");
    return bytes;
}

SkinModelDesc ModelOfTheLayout(std::uint32_t version)
{
    SkinModelDesc model;
    model.version = version;
    model.skeleton = "arm.bon";
    model.skins = {kSkinTitle, ""};
    model.trackFolder = "tcks_arm";
    model.actions = {{kWave, 3, 15, "bend.stck"}, {"slide", 0, 30, "slide.stck"}, {"rest", 1, 2, "rest.stck"}};
    model.hangers = {{Hanger::kEffect, kGlow, true, "Hand", "glow.gfx"},
                     {Hanger::kModel, "second arm", false, "HH_grip", ArmModel::kPath, "CC_base"}};
    model.properties = {{"pace", "slow"}, {kWave, "\xBF\xEC"}, {"mood", "calm"}};
    return model;
}

class ModelLayout : public ArmTest {
protected:
    ModelLayout()
    {
        // Effects of their own, so that the effect hanger keeps its place whatever an effect file holds.
        struct Effect : V3DHungEffect {
            void SetParentTM(const V3DMATRIX4&) override {}
        };
        Manager().SetHungEffectLoader([](std::string_view) { return std::make_unique<Effect>(); });
        m_arm.Write(m_folder);
    }

    /// The files beside the laid-out model; below version 7, the skeleton holds the tracks.
    void WriteBeside(std::uint32_t version)
    {
        m_arm.skeleton.version = version < 7 ? 5 : 6;
        m_arm.skeleton.embedded = m_arm.trackSets["bend.stck"];
        m_arm.Write(m_folder, kModelPath);
        m_folder.Write(std::string(kFolder) + "\\" + kSkinTitle, EncodeSkin(m_arm.skin));
    }
};

TEST_F(ModelLayout, EveryVersionReadsItsLayoutAndTheLatestIsWrittenAsLaidOut)
{
    const Case cases[] = {{5, 0}, {5, 1}, {5, 2}, {6}, {7}, {8}};
    for (const Case& version : cases) {
        SCOPED_TRACE(testing::Message() << "version " << version.version << ", " << version.jointRecords);
        const Bytes bytes = LaidOutModel(version);
        if (version.jointRecords == 1) {
            EXPECT_EQ(EncodeSkinModel(ModelOfTheLayout(version.version)), bytes);
        }

        WriteBeside(version.version);
        m_folder.Write(kModelPath, bytes);
        const ModelPtr model = Load(kModelPath);
        ASSERT_TRUE(model) << m_log.Text();
        EXPECT_EQ(model->GetVersion(), version.version);
        EXPECT_EQ(model->GetSkeleton()->GetFileName(), std::string(kFolder) + "\\arm.bon");
        ASSERT_EQ(model->GetSkinNum(), 2);
        EXPECT_EQ(model->GetSkins()[0].pSkin->GetFileName(), std::string(kFolder) + "\\" + kSkinTitle);
        EXPECT_EQ(model->GetSkins()[1].pSkin, nullptr);
        EXPECT_EQ(model->GetTrackSetFolder(), "tcks_arm");

        ASSERT_EQ(model->GetActions().size(), 3u);
        const V3DSkinModelActionCore& wave = *model->GetActions()[0];
        const V3DSkinModelActionCore& slide = *model->GetActions()[1];
        EXPECT_EQ(wave.GetName(), kWave);
        EXPECT_EQ(slide.GetName(), "slide");
        const bool framed = version.jointRecords > 0;
        EXPECT_EQ(wave.GetStartFrame(), framed ? 3 : 0);
        EXPECT_EQ(wave.GetEndFrame(), framed ? 15 : 0);
        EXPECT_EQ(slide.GetEndFrame(), framed ? 30 : 0);
        const std::string tracks = std::string(kFolder) + "\\tcks_arm\\";
        EXPECT_EQ(wave.GetTrackSetFile(),
                  version.version >= 7 ? tracks + "bend.stck" : model->GetSkeleton()->GetFileName());
        EXPECT_EQ(slide.GetTrackSetFile(),
                  version.version >= 7 ? tracks + "slide.stck" : model->GetSkeleton()->GetFileName());

        ASSERT_EQ(model->GetHangers().size(), 2u);
        const auto* glow = dynamic_cast<const V3DGFXHanger*>(model->GetHangers()[0].get());
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->GetName(), kGlow);
        EXPECT_EQ(glow->GetBindName(), "Hand");
        EXPECT_TRUE(glow->IsBoundOnBone());
        EXPECT_EQ(glow->GetGFXFile(), "glow.gfx");
        const auto* arm = dynamic_cast<const V3DSkinModelHanger*>(model->GetHangers()[1].get());
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->GetName(), "second arm");
        EXPECT_EQ(arm->GetBindName(), "HH_grip");
        EXPECT_FALSE(arm->IsBoundOnBone());
        EXPECT_EQ(arm->GetModelFile(), ArmModel::kPath);
        EXPECT_EQ(arm->GetCCName(), "CC_base");

        EXPECT_EQ(*model->GetProperty("mood"), "calm");
        EXPECT_EQ(*model->GetProperty("pace"), "slow");
        EXPECT_EQ(*model->GetProperty(kWave), "\xBF\xEC");

        // Saving writes the latest version, which a model read from an older one cannot fill.
        MemoryFile saved(VFOPEN_BINARY);
        ASSERT_EQ(model->Save(&saved), version.version >= 7);
        if (version.version >= 7) {
            EXPECT_EQ(saved.Content(), LaidOutModel({8}));
        }
    }
}

} // namespace
