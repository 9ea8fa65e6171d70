#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The kit that animates, thins and describes the stage's trees. Its space has z up: callers exchange y and z.

namespace trees {

using Vector = std::array<float, 3>;

/// Which parts of a tree `Tree::GetGeometry` describes.
enum GeometryPart : std::uint32_t { kBranches = 1, kFronds = 2, kLeaves = 4, kBillboards = 8 };

/// "Any": the level of detail, or the strength, that the tree chose for itself.
inline constexpr int kChosen = -1;

/// A picture of the whole tree that stands in for it far away.
struct Billboard {
    bool bActive = false;
    std::array<float, 12> aCoords{};   ///< four corners, from the tree's foot
    std::array<float, 8> aTexCoords{}; ///< u and v of each corner
};

/// A leaf card: a quad about its centre.
struct Leaf {
    Vector center{};
    std::array<Vector, 4> aCorners{}; ///< from the centre
    Vector normal{};
    std::array<float, 8> aTexCoords{};
};

/// What a tree shows this frame, part by part. Only the parts asked for are filled.
struct Geometry {
    int iBranchLevel = kChosen; ///< the level of detail of the branches' strips; below 0 none
    float fBranchAlphaTest = 0; ///< the alpha reference that fades them; 0 hides them
    int iFrondLevel = kChosen;
    float fFrondAlphaTest = 0;
    bool bLeavesActive = false;
    int iLeafLevel = kChosen; ///< kChosen when the leaves have no level of detail
    std::vector<Leaf> aLeaves;
    std::array<Billboard, 2> aBillboards;
};

/// A kind of tree, or one instance of it on the stage.
class Tree {
public:
    virtual ~Tree() = default;

    /// An instance that shares this tree's data; null when the kit cannot make one.
    virtual std::unique_ptr<Tree> MakeInstance() = 0;
    virtual void SetTreePosition(float x, float y, float z) = 0;
    /// From the camera that the kit was last given.
    virtual void ComputeLodLevel() = 0;
    virtual void SetWindStrength(float strength, float leaderStrength, float leaderLevel) = 0;
    /// `parts` is of GeometryPart; the levels are kChosen or a level of detail.
    virtual void GetGeometry(Geometry& geometry, std::uint32_t parts, int branchLevel, int frondLevel,
                             int leafLevel) = 0;
    virtual int GetDiscreteLeafLodLevel(float lodLevel) const = 0;
    virtual int GetNumLeafLodLevels() const = 0;
};

/// What all trees share: the camera and the time.
class Kit {
public:
    virtual ~Kit() = default;

    virtual void SetCamera(const Vector& position, const Vector& direction) = 0;
    /// In seconds.
    virtual void SetTime(float seconds) = 0;
};

/// The program's one kit, which has no trees.
Kit& GetKit();

} // namespace trees
