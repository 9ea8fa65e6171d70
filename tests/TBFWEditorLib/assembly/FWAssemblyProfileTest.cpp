/*
 * Follows a profile, which joins an assembly's identifier with property values and a scale,
 * through its life: taking defaults, building the effect, being stored and loaded, counting
 * particles and sounds, and exchanging rows with a property editor. The fixture writes four
 * assemblies and fills the shared cache before each test, so the tests refer to them by
 * identifier. Several tests remove an effect or settings file afterwards, which works because the
 * cache holds only the list entries and the files are read when they are needed.
 */
#include "TBFWEditorLib/assembly/FWAssemblyProfile.h"
#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "gfx/elements/V3DGFXSound.h"
#include "gfx/particles/V3DGFXEmitter.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "platform/os/Gbk.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/TBFWEditorLib/AssemblyTest.h"
#include "support/foundation/ByteBuilder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

// These follow from the order of the rows the fixture writes: the three Simple rows take 0, 1 and
// 2, and the single Lanch row takes 3000. Reordering the rows changes what the constants point at.
constexpr int kSpark = 0;
constexpr int kBang = 1;
constexpr int kBroken = 2;
constexpr int kLaunch = 3000;

/// Three assemblies: sparks whose rate and width the designer sets, a bang with a sound, one whose formulas name
/// a parameter that its effect lacks, and a launch.
class FWAssemblyProfileTest : public AssemblyTest {
protected:
    FWAssemblyProfileTest()
    {
        WriteList({{"Simple", "Sparks", "spark"},
                   {"Simple", "Bang", "bang"},
                   {"Simple", "Broken", "broken"},
                   {"Lanch", "Launch", "launch"}});
        // The effect's own rate is 1 for 2000 ms. The formulas below replace it with the
        // designer's rate, so a particle count of 100 (50 * 2 s) and not 2 proves that they ran.
        WriteEffect("spark", *MakeSparkEffect("火花", 1.0f, 2000));
        WriteSettings("spark", "OutterPropertyCount = 2\n"
                               "速率 FLOAT 50 0 500\n"
                               "宽度 FLOAT 2 0 9\n"
                               "InnerPropertyCount = 2\n"
                               "火花.发射数率 = 速率\n"
                               "火花.粒子宽度 = 宽度 * 2\n");
        // Rate 10 for 500 ms with a quota of 3, so that the quota and not the rate limits the
        // particle count.
        const std::unique_ptr<V3DGFXEx> pBang = MakeSparkEffect("火花", 10.0f, 500, 3);
        for (const char* szName : {"响1", "响2"}) {
            // Each sound is constructed with a pointer to the effect and then moved into it, so
            // the effect owns the sounds before it is written out.
            auto pSound = std::make_unique<V3DGFXSound>(pBang.get());
            pSound->SetProperty(kGfxPropName, VString(os::Utf8ToGbk(szName)));
            pSound->GetKeyPointSet().AddKeyPoint({{}, 100});
            pBang->AddElement(std::move(pSound));
        }
        WriteEffect("bang", *pBang);
        WriteSettings("bang", "OutterPropertyCount = 0\nInnerPropertyCount = 0\n");
        WriteEffect("broken", *MakeSparkEffect("火花"));
        // The settings load without complaint, because the target of a formula is looked up only
        // when it is applied. A profile can therefore point at this assembly, and the failure
        // shows up in CreateAssembly().
        WriteSettings("broken", "OutterPropertyCount = 0\nInnerPropertyCount = 1\n火花.宽 = 1\n");
        WriteEffect("launch", *MakeSparkEffect("尾"));
        WriteSettings("launch", "OutterPropertyCount = 2\n"
                                "上升时间 FLOAT 1.5 0.1 5\n"
                                "上升距离 FLOAT 20 0 100\n"
                                "InnerPropertyCount = 0\n");
        EXPECT_TRUE(InitCache());
        // Dropped so that the tests count only the messages they cause themselves.
        m_log.Clear();
    }

    static std::unique_ptr<FWAssemblyProfile> Profile(int id)
    {
        auto pProfile = std::make_unique<FWAssemblyProfile>();
        // EXPECT_TRUE and not ASSERT_TRUE, since the fatal form can only be used in functions that
        // return void.
        EXPECT_TRUE(pProfile->SetAssemblyID(id)) << id;
        return pProfile;
    }
};

TEST_F(FWAssemblyProfileTest, TakesTheDefaultsOfTheAssemblyItPointsAt)
{
    FWAssemblyProfile profile;
    // Set before the assembly is chosen, to show that a successful SetAssemblyID() puts the scale
    // back to 1.
    profile.SetScale(3.0f);
    EXPECT_TRUE(profile.SetAssemblyID(kLaunch));
    EXPECT_EQ(profile.GetID(), kLaunch);
    EXPECT_EQ(profile.GetScale(), 1.0f);
    ASSERT_EQ(profile.GetProperties().GetCount(), 2);
    EXPECT_EQ(profile.GetProperties().Get(1).GetValue(), GFX_PROPERTY(20.0f));

    // No assembly at all, an unused number of the Simple kind, and the one just past the only
    // launch. A refusal changes nothing: the identifier stays and so does the scale of 3, which a
    // success would have reset.
    for (const int id : {-1, 7, 3001}) {
        profile.SetScale(3.0f);
        EXPECT_FALSE(profile.SetAssemblyID(id)) << id;
        EXPECT_EQ(profile.GetID(), kLaunch) << id;
        EXPECT_EQ(profile.GetScale(), 3.0f) << id;
    }

    const std::unique_ptr<FWAssemblyProfile> pCopy = profile.Clone();
    EXPECT_EQ(pCopy->GetID(), kLaunch);
    EXPECT_EQ(pCopy->GetScale(), 3.0f);
    EXPECT_EQ(pCopy->GetProperties().Get(0).GetName(), Gbk("上升时间"));
}

TEST_F(FWAssemblyProfileTest, BuildsTheEffectWithItsValuesAndScale)
{
    const std::unique_ptr<FWAssemblyProfile> pProfile = Profile(kSpark);
    FWAssemblyProfile& profile = *pProfile;
    profile.GetProperties().Get(0).SetValue(GFX_PROPERTY(25.0f));
    profile.SetScale(2.0f);
    const std::unique_ptr<V3DGFXEx> pEffect = profile.CreateAssembly();
    ASSERT_TRUE(pEffect);
    const V3DGFXElement& spark = *pEffect->GetElement(0);
    // The rate formula copies the changed property, 25. The width formula doubles a property still
    // at its default, 2 * 2 = 4. The scale of 2 goes into the effect's scale factor and does not
    // multiply either value.
    EXPECT_EQ(spark.GetProperty(V3DGFXEmitter::kEmissionRate), GFX_PROPERTY(25.0f));
    EXPECT_EQ(spark.GetProperty(V3DGFXParticleSystem::kParticleWidth), GFX_PROPERTY(4.0f));
    EXPECT_EQ(pEffect->GetScaleFactor(), 2.0f);
    EXPECT_TRUE(m_log.IsEmpty()) << m_log.Text();
}

TEST_F(FWAssemblyProfileTest, LogsOnceForEachEffectItCannotBuild)
{
    const std::string failure = "FWAssemblyProfile::CreateAssembly(), \t\tfailed to create assembly from profile! "
                                "\t\tthe requested AssemblyID is ";
    // A profile that was never given an assembly reports the identifier -1.
    EXPECT_FALSE(FWAssemblyProfile().CreateAssembly());
    EXPECT_EQ(m_log.Count(failure + "-1"), 1) << m_log.Text();

    EXPECT_FALSE(Profile(kBroken)->CreateAssembly());
    EXPECT_EQ(m_log.Count(failure + "2"), 1) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("FWInnerProperty::InitWithString(), error occur when parse the string."));

    const std::unique_ptr<FWAssemblyProfile> pSparks = Profile(kSpark);
    FWAssemblyProfile& sparks = *pSparks;
    // The profile already has its settings, and the effect file is read only in CreateAssembly(),
    // so removing it now makes just that step fail.
    std::filesystem::remove(m_folder.OnDisk("gfx/烟花/spark.gfx"));
    m_log.Clear();
    EXPECT_FALSE(sparks.CreateAssembly());
    const std::string log = m_log.Text();
    ASSERT_EQ(m_log.Count(failure + "0"), 1) << log;
    // The entry in the cache reports the missing file first, then the profile adds its own message
    // once.
    EXPECT_LT(log.find("unable to load gfx [Sparks]"), log.find(failure + "0")) << log;
}

TEST_F(FWAssemblyProfileTest, StoresItsAssemblyItsValuesAndItsScale)
{
    const std::unique_ptr<FWAssemblyProfile> pLaunch = Profile(kLaunch);
    FWAssemblyProfile& launch = *pLaunch;
    launch.GetProperties().Get(0).SetValue(GFX_PROPERTY(2.5f));
    launch.SetScale(0.5f);
    const Bytes stored = StoreArchive([&](FWArchive& ar) { launch.Serialize(ar); });
    // Two bytes of identifier, four for each of the two values and four for the scale: 2 + 4 + 4 +
    // 4 = 14. Neither a count nor names are stored, so a reader has to get both from the
    // assembly's settings.
    EXPECT_EQ(ToHex(stored), ToHex(ByteBuilder().I16(3000).F32(2.5f).F32(20.0f).F32(0.5f).Build()));
    EXPECT_EQ(stored.size(), 14u);

    // Loading starts from a profile of another assembly with a changed value, to show that the old
    // properties are replaced, names included, and not merely overwritten by position.
    const std::unique_ptr<FWAssemblyProfile> pLoaded = Profile(kSpark);
    FWAssemblyProfile& loaded = *pLoaded;
    loaded.GetProperties().Get(0).SetValue(GFX_PROPERTY(99.0f));
    EXPECT_EQ(LoadArchive(stored, [&](FWArchive& ar) { loaded.Serialize(ar); }), std::nullopt);
    EXPECT_EQ(loaded.GetID(), kLaunch);
    ASSERT_EQ(loaded.GetProperties().GetCount(), 2);
    EXPECT_EQ(loaded.GetProperties().Get(0).GetValue(), GFX_PROPERTY(2.5f));
    EXPECT_EQ(loaded.GetProperties().Get(0).GetName(), Gbk("上升时间"));
    EXPECT_EQ(loaded.GetScale(), 0.5f);

    // Cuts the data after 0 to 13 bytes. Each cut ends inside or before a field, and none of the
    // fields is optional, not even the scale at the end.
    for (std::size_t length = 0; length < stored.size(); ++length)
        EXPECT_EQ(LoadArchive(Prefix(stored, length), [&](FWArchive& ar) { FWAssemblyProfile().Serialize(ar); }),
                  FWArchiveCause::ReadFailed)
            << length;

    // Without an assembly only the scale follows.
    FWAssemblyProfile none;
    none.SetScale(2.0f);
    EXPECT_EQ(ToHex(StoreArchive([&](FWArchive& ar) { none.Serialize(ar); })),
              ToHex(ByteBuilder().I16(-1).F32(2.0f).Build()));
}

TEST_F(FWAssemblyProfileTest, RefusesAStoredAssemblyThatCannotTellHowManyValuesFollow)
{
    // The launch stays in the cached list, so its identifier is still known, but its settings can
    // no longer say how many values it has.
    std::filesystem::remove(m_folder.OnDisk("gfx/烟花/launch.ini"));
    const struct {
        const char* what;
        std::int16_t id;
    } cases[] = {{"an assembly that is gone", 5}, {"settings that do not load", kLaunch}};
    for (const auto& test : cases) {
        // The data has the full 14 bytes of a launch, so the refusal comes from the unknown number
        // of values and not from running out of bytes, which would give ReadFailed.
        const Bytes stored = ByteBuilder().I16(test.id).F32(1.0f).F32(2.0f).F32(1.0f);
        EXPECT_EQ(LoadArchive(stored, [&](FWArchive& ar) { FWAssemblyProfile().Serialize(ar); }),
                  FWArchiveCause::BadClass)
            << test.what;
    }
}

TEST_F(FWAssemblyProfileTest, WorksOutTheQuotaFiguresOncePerAssembly)
{
    // Rate 50 for 2 s; a second profile with another rate gets the figure of the first.
    EXPECT_EQ(Profile(kSpark)->GetParticleCount(), 100);
    const std::unique_ptr<FWAssemblyProfile> pSlow = Profile(kSpark);
    FWAssemblyProfile& slow = *pSlow;
    slow.GetProperties().Get(0).SetValue(GFX_PROPERTY(10.0f));
    // Its own rate would give 10 * 2 s = 20. The figure is kept with the assembly in the cache, so
    // the profile that asks first decides it, and the default one above has to come first.
    EXPECT_EQ(slow.GetParticleCount(), 100);
    EXPECT_EQ(Profile(kSpark)->GetSoundCount(), 0);

    // Rate 10 for 0.5 s would be 5, but the quota is 3.
    EXPECT_EQ(Profile(kBang)->GetParticleCount(), 3);
    EXPECT_EQ(Profile(kBang)->GetSoundCount(), 2);
    EXPECT_EQ(FWAssemblyProfile().GetParticleCount(), 0);
}

TEST_F(FWAssemblyProfileTest, CountsNothingAndKeepsNothingWhileTheEffectCannotBeBuilt)
{
    // Kept so that the same effect can be put back after the failed counts.
    const Bytes effect = m_folder.Read(AssemblyPath("spark.gfx"));
    std::filesystem::remove(m_folder.OnDisk("gfx/烟花/spark.gfx"));
    const std::unique_ptr<FWAssemblyProfile> pSparks = Profile(kSpark);
    FWAssemblyProfile& sparks = *pSparks;
    EXPECT_EQ(sparks.GetParticleCount(), 0);
    EXPECT_EQ(sparks.GetSoundCount(), 0);
    // The profile answers 0, but the cache entry stays marked as not counted. Had the 0 been
    // stored, the count after the file returns would still be 0 instead of 100.
    EXPECT_EQ(FWGetAssemblyCache()->FindInfo(kSpark)->GetParticleCount(), FWAssemblyInfo::kNotCounted);

    m_folder.Write(AssemblyPath("spark.gfx"), effect);
    EXPECT_EQ(sparks.GetParticleCount(), 100);
}

TEST_F(FWAssemblyProfileTest, OffersARowForEachPropertyAndOneForTheScale)
{
    const std::unique_ptr<FWAssemblyProfile> pSparks = Profile(kSpark);
    FWAssemblyProfile& sparks = *pSparks;
    FWPropertyRows rows;
    sparks.FillPropertyRows(rows);
    // The two properties come first, in their own order, and the scale is the last row, so its
    // index is the number of properties.
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[0].strName, u"速率");
    EXPECT_EQ(rows[0].value, GFX_PROPERTY(50.0f));
    EXPECT_EQ(rows[0].maximum, GFX_PROPERTY(500.0f));
    EXPECT_EQ(rows[2].strName, u"整体比例");
    EXPECT_EQ(rows[2].value, GFX_PROPERTY(1.0f));
    EXPECT_EQ(rows[2].minimum, GFX_PROPERTY(0.001f));
    EXPECT_EQ(rows[2].maximum, GFX_PROPERTY(10.0f));

    rows[1].value = GFX_PROPERTY(7.0f);
    // An int on purpose: the scale is a float, and reading the rows back has to convert the 3 to
    // 3.0.
    rows[2].value = GFX_PROPERTY(3);
    sparks.ReadPropertyRows(rows);
    EXPECT_EQ(sparks.GetProperties().Get(1).GetValue(), GFX_PROPERTY(7.0f));
    EXPECT_EQ(sparks.GetScale(), 3.0f);
}

} // namespace
