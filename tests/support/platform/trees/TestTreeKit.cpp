/*
 * Fills the kit's geometry from the look that a test tree shares with its instances, so that a
 * change to the look shows in each of them at its next call.
 */
#include "support/platform/trees/TestTreeKit.h"

std::unique_ptr<trees::Tree> TestTree::MakeInstance()
{
    // The new instance gets the same look, but its own position, wind and count of calls.
    return m_pLook->bRefuseInstances ? nullptr : std::make_unique<TestTree>(m_pLook);
}

void TestTree::GetGeometry(trees::Geometry& geometry, std::uint32_t parts, int, int, int)
{
    const TestTreeLook& look = *m_pLook;
    if (parts & trees::kBranches) {
        geometry.iBranchLevel = look.iBranchLevel;
        geometry.fBranchAlphaTest = look.fBranchAlphaTest;
    }
    if (parts & trees::kFronds) {
        geometry.iFrondLevel = look.iFrondLevel;
        geometry.fFrondAlphaTest = look.fFrondAlphaTest;
    }
    if (parts & trees::kBillboards) {
        const float half = look.fSize / 2;
        // Both slots are written each time, so one that an earlier look had made active is
        // switched off again.
        for (int index = 0; index < 2; ++index) {
            trees::Billboard& billboard = geometry.aBillboards[index];
            billboard.bActive = index < look.iBillboards;
            // Corners about the foot, across x and up the kit's z, wound as the kit's exchanged axes turn them.
            billboard.aCoords = {half, 0, 0, -half, 0, 0, -half, 0, look.fSize, half, 0, look.fSize};
            billboard.aTexCoords = {1, 1, 0, 1, 0, 0, 1, 0};
        }
    }
    if (parts & trees::kLeaves) {
        geometry.bLeavesActive = look.iLeaves > 0;
        geometry.iLeafLevel = look.iLeafLevel;
        // Drops the leaves of an earlier call, so each card starts from its defaults.
        geometry.aLeaves.assign(look.iLeaves, {});
        const float half = look.fLeafSize / 2;
        for (int leaf = 0; leaf < look.iLeaves; ++leaf) {
            trees::Leaf& card = geometry.aLeaves[leaf];
            // Spreads the cards evenly between foot and top, touching neither: with a size of 2,
            // three leaves lie 0.5, 1 and 1.5 above the tree's position.
            card.center = {position[0], position[1], position[2] + look.fSize * (leaf + 1) / (look.iLeaves + 1)};
            card.aCorners = {{{half, 0, -half}, {-half, 0, -half}, {-half, 0, half}, {half, 0, half}}};
            card.normal = {0, -1, 0};
            card.aTexCoords = {1, 1, 0, 1, 0, 0, 1, 0};
        }
    }
}
