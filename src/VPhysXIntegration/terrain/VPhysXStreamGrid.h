#pragma once

#include "platform/physics/NxMath.h"

#include <memory>
#include <span>
#include <vector>

/// What a grid keeps in a loaded cell. Destroying it unloads it.
class VPhysXCellContent {
public:
    virtual ~VPhysXCellContent() = default;
};

/// Where a grid's cells lie: columns run along x and rows along z, from the corner of cell (0, 0).
struct VPhysXGridLayout {
    float originX = 0.0f;
    float originZ = 0.0f;
    int rows = 0;
    int columns = 0;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;

    bool IsValid() const;
};

struct VPhysXCellIndex {
    int row = 0;
    int column = 0;

    bool operator==(const VPhysXCellIndex&) const = default;
};

/// Keeps the cells of a grid loaded around a moving centre, in a bounded cache.
///
/// A cell that is asked for again moves to the rotating position, which then advances; so that position trails
/// the cells in demand, and marks the one to replace next.
class VPhysXStreamGrid {
public:
    static constexpr std::size_t kInitialCapacity = 10;

    struct Cell {
        VPhysXCellIndex index;
        std::unique_ptr<VPhysXCellContent> content; ///< Null when it could not be loaded; that is not tried again.
        bool inUse = true;
    };

    /// Loads the cells within reach. False, with everything unloaded, when there is none.
    virtual bool UpdateSimCenter(const physics::NxVec3& vCenter);
    /// Raises the capacity to hold all that the radius can reach. While it is zero, nothing streams.
    virtual void SetRadius(float fRadius);
    void SetCapacity(std::size_t capacity);
    void UnloadAll();

    const VPhysXGridLayout& GetLayout() const { return m_Layout; }
    float GetRadius() const { return m_fRadius; }
    std::size_t GetCapacity() const { return m_nCapacity; }
    std::span<const Cell> GetLoadedCells() const { return m_aCells; }

protected:
    VPhysXStreamGrid() = default;
    ~VPhysXStreamGrid() = default;

    /// Unloads everything, and turns streaming off until the next `SetRadius`.
    void SetLayout(const VPhysXGridLayout& layout);
    /// The world position of a cell's first corner, at height zero.
    physics::NxVec3 GetCorner(VPhysXCellIndex index) const;
    std::span<Cell> GetCells() { return m_aCells; }

    virtual std::unique_ptr<VPhysXCellContent> LoadCell(VPhysXCellIndex index) = 0;
    /// Gets a cell that is not loaded; by default at once.
    virtual void RequestCell(VPhysXCellIndex index) { Store({index, LoadCell(index)}); }
    /// Takes in the cells that have arrived since they were requested.
    virtual void FlushLoaded() {}
    void Store(Cell cell);

private:
    bool HasMoved(const physics::NxVec3& vCenter) const;
    bool RequestCellsAround(const physics::NxVec3& vCenter);
    bool Touch(VPhysXCellIndex index);
    void Advance() { m_nRotatingPosition = (m_nRotatingPosition + 1) % m_aCells.size(); }

    VPhysXGridLayout m_Layout;
    physics::NxVec3 m_vLastCenter{-physics::kLargestFloat, 0.0f, -physics::kLargestFloat};
    float m_fRadius = 0.0f;
    float m_fSquaredReach = 0.0f;
    int m_nRowRange = 0;
    int m_nColumnRange = 0;
    std::vector<Cell> m_aCells;
    std::size_t m_nCapacity = kInitialCapacity;
    std::size_t m_nRotatingPosition = 0;
};
