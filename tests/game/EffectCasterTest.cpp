#include "game/effects/CHCGFXCaster.h"

#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWSingleton.h"
#include "gfx/resources/GfxResMan.h"
#include "support/TBFWEditorLib/AssemblyTest.h"

#include <gmock/gmock.h>

namespace {

using EffectCaster = FileLayerTest;

bool FireworksAreRunning()
{
    return FWSingleton<FWAssemblyCache>::Exists();
}

} // namespace

TEST_F(EffectCaster, RunsTheFireworksLibraryForItsLifetime)
{
    m_folder.Write(AssemblyPath("效果.txt"), SettingsBytes("Lanch\tA\ta\nSimple\tB\tb\n"));
    GfxResMan resources;
    {
        CHCGFXCaster caster(resources);
        ASSERT_TRUE(FireworksAreRunning()) << m_log.Text();
        EXPECT_EQ(FWGetAssemblyCache()->GetInfos().size(), 2u);
    }
    EXPECT_FALSE(FireworksAreRunning());
}

TEST_F(EffectCaster, GoesOnWithoutFireworksWhenTheirListIsMissing)
{
    GfxResMan resources;
    CHCGFXCaster caster(resources);
    EXPECT_FALSE(FireworksAreRunning());
    EXPECT_EQ(caster.LoadGFXEx("missing.gfx"), CHCGFXCaster::kNoGfx);
}
