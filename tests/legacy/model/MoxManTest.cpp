/*
 * Loads a model through the engine's own manager to check that a file that failed is tried again,
 * while one that loaded is kept.
 */
#include "formats/engine/FrameWriter.h"
#include "legacy/model/V3DMoxMan.h"
#include "support/engine/MeshRig.h"

namespace {

TEST(MoxMan, ReadsAFileOnceAndRemembersNoFailure)
{
    MeshRig rig([](V3DEngine& engine, gpu::Adapter&) { engine.AddModule(std::make_unique<V3DMoxMan>()); });
    V3DMoxMan& manager = *rig.engine.GetMoxMan();
    EXPECT_FALSE(manager.LoadMoxFile("crate.mox"));
    rig.Write("Models\\crate.mox", "nonsense");
    EXPECT_FALSE(manager.LoadMoxFile("crate.mox"));
    EXPECT_THAT(rig.Log(), testing::ContainsRegex("can not be found!(.|\n)*parsed error!"));

    FrameData crate;
    crate.meshes = {SquareMesh(2)};
    rig.Write("Models\\crate.mox", EncodeFrame(crate));
    const std::unique_ptr<V3DFrame> pFirst = manager.LoadMoxFile("crate.mox");
    // With the file overwritten, the second load can only succeed from what the first one kept.
    // The other case of the name must find the same entry, and both frames share one mesh.
    rig.Write("Models\\crate.mox", "nonsense");
    const std::unique_ptr<V3DFrame> pSecond = manager.LoadMoxFile("CRATE.mox");
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(pSecond->GetName(), "crate.mox");
    EXPECT_EQ(pSecond->GetFirstMesh(), pFirst->GetFirstMesh());
    EXPECT_EQ(pSecond->GetAutoAABB(0)->Maxs, V3DVECTOR3(2, 2, 0));
    EXPECT_EQ(pSecond->GetAutoOBB(0), nullptr);
}

} // namespace
