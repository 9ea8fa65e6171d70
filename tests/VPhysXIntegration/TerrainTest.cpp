/*
 * Checks that the terrain loads the patches around a moving centre, caches them, and gives bodies
 * to the scene just while a patch is within reach. The fixture writes twelve patch files, and
 * MoveTo carries a request through to its end, with or without a worker thread. Tests then compare
 * the names in the cache with the number of live actors, since a cached patch need not have its
 * bodies in the scene. The last test takes a patch file by itself and checks that it saves as it
 * loaded and that damaged copies are refused or survived.
 */
#include "VPhysXIntegration/terrain/VPhysXTerrainPatch.h"
#include "support/VPhysXIntegration/PhysicsSceneTest.h"
#include "support/foundation/DamagedFiles.h"

#include <gmock/gmock.h>

using namespace physics;
using testing::ElementsAre;

namespace {

/// A patch of 10 by 10 with this many columns of bodies in one row.
Bytes PatchFile(std::string_view name, std::uint32_t columns = 1, float fLifeSpan = kLargestFloat)
{
    VPhysXTerrainRBObjectDesc body = PhysicsTerrainBody();
    body.m_fLifeSpan = fLifeSpan;
    // One row is fixed, and the bodies follow in column order, as many as the header announces.
    ByteBuilder file = PhysicsRoot(name).U32(0xcc000001).U32(1).U32(columns);
    for (std::uint32_t column = 0; column < columns; ++column)
        file.Append(SavedPhysics(body));
    // The last two floats are the patch's origin in x and z, here 70 and 80.
    return file.U32(5).U32(6).Floats({2, 4, 10, 10, 70, 80});
}

class PhysicsTerrain : public PhysicsSceneTest {
protected:
    PhysicsTerrain()
    {
        // One file for each cell of the grid of four rows by three columns set up in m_settings.
        for (int number = 1; number <= 12; ++number)
            m_folder.Write(std::to_string(number) + ".ptb", PatchFile(std::to_string(number)));
    }

    /// Updates until whatever a worker had to read is taken in.
    void MoveTo(float x, float z)
    {
        // The first update asks for the patches, the second takes in what the worker has read
        // meanwhile, and the empty step lets the scene act on the changes.
        m_terrain.UpdateSimCenter({x, 0, z});
        m_terrain.WaitForWorker();
        m_terrain.UpdateSimCenter({x, 0, z});
        m_pScene->Step(0.0f);
    }

    std::vector<std::string> LoadedPatches() const
    {
        std::vector<std::string> names;
        // A cell whose file could not be loaded stays in the list without content and shows as
        // "none". A content of another type would make the cast throw.
        for (const auto& cell : m_terrain.GetLoadedCells())
            names.push_back(cell.content ? dynamic_cast<VPhysXTerrainPatch&>(*cell.content).GetName() : "none");
        return names;
    }

    // The scene is made by the base class, so it exists when this reference is bound.
    VPhysXTerrain& m_terrain = m_pScene->GetTerrain();
    VPhysXTerrainSettings m_settings{.layout = {0, 0, 4, 3, 10, 10}, .radius = 1.0f, .patchRadius = 1.0f};
};

class PhysicsTerrainWithOrWithoutThread : public PhysicsTerrain, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Both, PhysicsTerrainWithOrWithoutThread, testing::Bool());

TEST_P(PhysicsTerrainWithOrWithoutThread, FollowsTheCentreAndUnloadsFarAway)
{
    m_settings.threaded = GetParam();
    // Replaces the good file for the cell in row 2 and column 1, which the third move reaches.
    m_folder.Write("5.ptb", "damaged");
    ASSERT_TRUE(m_terrain.Init(*m_pScene, m_settings));
    MoveTo(5, 5);
    EXPECT_THAT(LoadedPatches(), ElementsAre("10"));
    MoveTo(25, 35);
    EXPECT_THAT(LoadedPatches(), ElementsAre("10", "3"));
    MoveTo(15, 25);
    EXPECT_THAT(LoadedPatches(), ElementsAre("10", "3", "none"));
    EXPECT_EQ(Live(NxObjectKind::Actor), 0u) << "patches out of reach stay cached, without their bodies";

    m_terrain.SetRadius(25.0f);
    // 49 is 7 by 7: over cells of 10, a radius of 25 can reach three cells to either side of the
    // centre's own.
    EXPECT_GE(m_terrain.GetCapacity(), 49u);
    MoveTo(15, 20);
    EXPECT_EQ(LoadedPatches().size(), 12u);
    EXPECT_GE(Live(NxObjectKind::Actor), 2u);

    // A coordinate this large does not fit an integer cell index, and the terrain must still come
    // out with nothing loaded.
    MoveTo(1e30f, 0);
    EXPECT_THAT(LoadedPatches(), ElementsAre());
    EXPECT_EQ(Live(NxObjectKind::Actor) + Live(NxObjectKind::HeightField), 0u);
    m_terrain.UpdateSimCenter({15, 0, 20}); // Leaves requests under way for the release to cope with.
}

TEST_F(PhysicsTerrain, AFullCacheReplacesACellThatIsNotInDemand)
{
    m_terrain.Init(*m_pScene, m_settings);
    m_terrain.SetCapacity(2);
    // The centre visits patches 10, 11, 10 and 12. With room for two, 12 must take the place of
    // 11, since 10 was in use more recently.
    for (const float x : {5, 15, 5, 25})
        MoveTo(x, 5);
    EXPECT_THAT(LoadedPatches(), ElementsAre("10", "12"));
    EXPECT_EQ(Live(NxObjectKind::Actor), 1u);
}

TEST_F(PhysicsTerrain, ABodyWhoseLifeEndedIsNotReleasedAgain)
{
    m_folder.Write("10.ptb", PatchFile("10", 1, 1.0f));
    m_terrain.Init(*m_pScene, m_settings);
    MoveTo(5, 5);
    // The body's life of 1.0 ends while its patch is still loaded, so the patch must notice that
    // its body is gone.
    m_pScene->Step(1.0f);
    EXPECT_EQ(Live(NxObjectKind::Actor), 0u);
    Create(PhysicsTerrainBody()); // Likely at the same address.
    // Unloading the patch must not release through an old pointer, which could hit the body
    // created above.
    MoveTo(500, 500);
    EXPECT_EQ(Live(NxObjectKind::Actor), 1u);
}

TEST_F(PhysicsTerrain, NamesItsFilesByFolderAndPrefix)
{
    m_settings.prefix = "hill";
    m_terrain.Init(*m_pScene, m_settings);
    // Numbers run from the last row down: row 3, column 2 gives (3 - 3) * 3 + 2 + 1 = 3, and row
    // 0, column 0 gives (3 - 0) * 3 + 0 + 1 = 10.
    EXPECT_EQ(m_terrain.GetPatchFileName({3, 2}), "hill_3.ptb");
    m_settings.folder = "Maps";
    m_terrain.Init(*m_pScene, m_settings);
    EXPECT_EQ(m_terrain.GetPatchFileName({0, 0}), "Maps\\hill_10.ptb");
}

TEST_F(PhysicsTerrain, APatchSavesAsItLoadedAndRefusesDamage)
{
    const Bytes file = PatchFile("Hill", 2);
    VPhysXTerrainPatch patch;
    ASSERT_TRUE(LoadPhysics(patch, file));
    // The patch is 10 wide and has two columns, so a cell is 5 wide.
    EXPECT_EQ(patch.GetLayout().cellWidth, 5.0f);
    EXPECT_EQ(std::tuple(patch.GetLayout().originX, patch.GetLayout().originZ), std::tuple(70.0f, 80.0f));
    EXPECT_EQ(SavedPhysics(patch), file);

    // The loads below go into the same patch, so a refused file is also tried on an object that
    // already holds data.
    const Loader load = [&patch](ByteView bytes) { return LoadPhysics(patch, bytes); };
    // A patch without columns is refused although the file is otherwise well formed.
    EXPECT_FALSE(load(PatchFile("Flat", 0)));
    EXPECT_TRUE(RefusesEveryTruncation(file, load));
    EXPECT_TRUE(m_log.Contains("Warning: Terrain Patch RB Object Desc 1 failed when loading."));
    EXPECT_TRUE(SurvivesCorruption(file, load));
}

} // namespace
