/*
 * Plays, draws, clones, saves and damages each sample effect on a test device. The names are read
 * from the content folder, so a new sample is covered without a change here. The effects share the
 * particle pool, the slots and the list of lights of one resource manager, and the first test
 * compares these before and after to find anything an effect failed to give back.
 */
#include "formats/gfx/EffectWriter.h"
#include "gfx/resources/GfxParticlePool.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "support/SourceTree.h"
#include "support/content/StarterTest.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MemoryFile.h"
#include "support/foundation/TestClock.h"
#include "support/gfx/GfxTest.h"
#include "support/sound/SoundRig.h"

namespace {

constexpr int kFrameMs = 20;

/// The effects of "Gfx\samples", one for each type of element.
class SampleEffects : public StarterTest {
protected:
    static std::vector<std::string> Names()
    {
        return os::ListFilesBelow(os::AdmitUserPath(std::string(SourceRoot()) + "/content/Gfx/samples"));
    }

    std::unique_ptr<V3DGFXEx> Load(const std::string& name) const
    {
        return GetGfxResMan()->LoadGfx(&m_rig.Device(), "samples\\" + name);
    }

    static void Run(V3DGFXEx& effect, int milliseconds)
    {
        // Time is rounded up to whole ticks, so 30 ms make two of them. An effect that stops by
        // itself ends the loop early, and one that never stops still ends it when the time is used
        // up.
        for (; milliseconds > 0 && !effect.IsStopped(); milliseconds -= kFrameMs)
            effect.TickAnimation(kFrameMs);
    }

    TestClock m_clock; ///< it seeds the noises
    NoSoundCard m_noSoundCard;
    GfxRig m_rig{m_folder, GfxPaletteMode::IndexedBlend, 300, 300};
};

TEST_F(SampleEffects, EachDrawsStopsByItselfAndLeavesNothingBehind)
{
    constexpr int kColumns = 6;
    const std::vector<std::string> names = Names();
    ASSERT_FALSE(names.empty());
    const image::Picture empty = m_rig.ShowEffects({});
    // The rows are rounded up generously: 13 effects get three rows, and 12 also get three, the
    // last one blank.
    image::Picture sheet(kColumns * empty.width, (static_cast<int>(names.size()) / kColumns + 1) * empty.height);

    // Taken before the first effect is loaded. Each effect is destroyed at the end of its pass
    // through the loop, so the count must be the same again afterwards.
    const int spareParticles = GetGfxResMan()->GetParticlePool().GetFreeCount();
    int tile = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::unique_ptr<V3DGFXEx> pEffect = Load(name);
        ASSERT_TRUE(pEffect) << m_log.Text();
        pEffect->SetParentMatrix(V3DTranslate(0, 0, -7.5f));
        // The effect may still be running when it is started again, so a restart that kept its old
        // particles would show in the final count.
        for (int round = 0; round < 3; ++round) {
            pEffect->Start();
            Run(*pEffect, 980);
        }

        const image::Picture picture = m_rig.ShowEffects({pEffect.get()});
        const GfxElementType type = pEffect->GetElement(0)->GetType();
        // Compared both ways: a light or a sound must leave the picture nearly as it was, and any
        // other type must visibly change it.
        EXPECT_EQ(CountDifferences(picture, empty) > 200,
                  type != GfxElementType::Light && type != GfxElementType::Sound);
        for (int y = 0; y < picture.height; ++y) {
            // With six columns, tile 7 goes to column 1 of row 1.
            for (int x = 0; x < picture.width; ++x)
                sheet.At(tile % kColumns * picture.width + x, tile / kColumns * picture.height + y) = picture.At(x, y);
        }
        ++tile;

        Run(*pEffect, 10'000);
        EXPECT_TRUE(pEffect->IsStopped());
    }
    EXPECT_EQ(GetGfxResMan()->GetParticlePool().GetFreeCount(), spareParticles);
    EXPECT_EQ(GetGfxResMan()->GetSlotMan().GetSlotCount(), 0);
    EXPECT_TRUE(GetGfxResMan()->GetLightList().IsEmpty());
    SavePng(sheet, "sample_effects");
}

TEST_F(SampleEffects, EachSurvivesCloningAndBothFormsOfItsFile)
{
    for (const std::string& name : Names()) {
        SCOPED_TRACE(name);
        const std::unique_ptr<V3DGFXEx> pEffect = Load(name);
        ASSERT_TRUE(pEffect);
        for (const Record::Form form : {Record::Form::Text, Record::Form::Binary}) {
            // Saves the first element in the form under test, so that two effects can be compared
            // as text. One of them has gone through encoding, loading and cloning, so a key lost
            // on any of these steps makes a difference.
            const auto ownKeys = [form](const V3DGFXEx& effect) {
                MemoryFile saved(form == Record::Form::Text ? VFOPEN_TEXT : VFOPEN_BINARY);
                EXPECT_TRUE(effect.GetElement(0)->Save(&saved));
                return saved.Text();
            };
            MemoryFile file(EncodeEffect(*pEffect, form));
            V3DGFXEx loaded;
            ASSERT_TRUE(loaded.Load(&m_rig.Device(), &file));
            EXPECT_EQ(ownKeys(*loaded.Clone()), ownKeys(*pEffect));
        }
    }
}

TEST_F(SampleEffects, DamagedOnesAreRefusedOrPlayHarmlessly)
{
    // Tells whether the effect was loaded. One that was loaded despite its damage is also started,
    // ticked and drawn, since bad values may do harm only then.
    const Loader play = FromMemory([&](VFile& file) {
        V3DGFXEx effect;
        if (!effect.Load(&m_rig.Device(), &file))
            return false;
        effect.Start();
        Run(effect, 3 * kFrameMs);
        effect.Render(&m_rig.viewport);
        GetGfxResMan()->GetSlotMan().Render(&m_rig.viewport);
        return true;
    });
    m_rig.Frame([&] {
        for (const std::string& name : Names()) {
            const std::unique_ptr<V3DGFXEx> pEffect = Load(name);
            // A text that lacks a line must be refused, while a corrupted binary file may still
            // load, as long as playing it does no harm.
            EXPECT_TRUE(RefusesEveryMissingLine(EncodeEffect(*pEffect), play)) << name;
            EXPECT_TRUE(SurvivesCorruption(EncodeEffect(*pEffect, Record::Form::Binary), play, 200)) << name;
        }
    });
}

} // namespace
