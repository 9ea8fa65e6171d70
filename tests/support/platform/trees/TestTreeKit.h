#pragma once

#include "platform/trees/TreeKit.h"

#include <memory>

/// A kit that keeps what it is told and makes simple trees.
class TestTreeKit : public trees::Kit {
public:
    void SetCamera(const trees::Vector& position, const trees::Vector& direction) override
    {
        cameraPosition = position;
        cameraDirection = direction;
    }
    void SetTime(float seconds) override { fTime = seconds; }

    trees::Vector cameraPosition{};
    trees::Vector cameraDirection{};
    float fTime = 0;
};

/// What every instance of a TestTree shows, in the kit's space (z up).
struct TestTreeLook {
    int iBillboards = 1; ///< 0 to 2 active billboards: squares `fSize` wide and high, standing on the foot
    int iLeaves = 0;     ///< leaf cards, each a square `fLeafSize` wide about a point above the foot
    int iLeafLodLevels = 1;
    int iLeafLevel = 0; ///< of the leaf geometry; trees::kChosen for none
    int iBranchLevel = 0;
    float fBranchAlphaTest = 84;
    int iFrondLevel = -1;
    float fFrondAlphaTest = 0;
    float fSize = 2;
    float fLeafSize = 0.5f;
    bool bRefuseInstances = false;
};

/// A tree whose geometry comes from a TestTreeLook, which all its instances share, and which counts the calls.
class TestTree : public trees::Tree {
public:
    explicit TestTree(std::shared_ptr<TestTreeLook> pLook) : m_pLook(std::move(pLook)) {}

    std::unique_ptr<trees::Tree> MakeInstance() override;
    void SetTreePosition(float x, float y, float z) override { position = {x, y, z}; }
    void ComputeLodLevel() override { ++iLodComputations; }
    void SetWindStrength(float strength, float, float) override { fWind = strength; }
    void GetGeometry(trees::Geometry& geometry, std::uint32_t parts, int, int, int) override;
    int GetDiscreteLeafLodLevel(float) const override { return m_pLook->iLeafLevel; }
    int GetNumLeafLodLevels() const override { return m_pLook->iLeafLodLevels; }

    trees::Vector position{};
    int iLodComputations = 0;
    float fWind = -1;

private:
    std::shared_ptr<TestTreeLook> m_pLook;
};
