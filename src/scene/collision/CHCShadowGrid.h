#pragma once

#include "foundation/containers/hashtab.h"
#include "foundation/math/V3DOBB.h"
#include "scene/collision/SHADOWRECEIVERS.h"

#include <cstdint>
#include <vector>

class CHCLitModelObject;

/// Copies of the scenery's triangles in square cells on the ground, for the shadows that fall on it. Objects are
/// added a few at a time as the camera comes near them; a request gets the triangles within a shadow's box, cut to
/// it, each once.
class CHCShadowGrid {
public:
    /// What an update adds, unless forced: objects are added while fewer triangles than this were.
    static constexpr int kTrianglesPerUpdate = 4000;
    static constexpr int kPoolStep = 40000;
    /// Vertices move this far along their normals, so that a shadow lies just above its surface.
    static constexpr float kPush = 0.001f;

    struct Triangle {
        const CHCLitModelObject* pOwner = nullptr; ///< null for a free entry
        V3DVECTOR3 a, b, c;
        V3DVECTOR3 vNormal; ///< (b - a) × (c - a)
        int iStamp = 0;     ///< of the last request that looked at it
        int iCellCount = 0;
    };

    struct Cell {
        V3DAABB box; ///< the square across, and the triangles' heights
        std::vector<int> aTriangles;
    };

    struct Counters {
        int iObjects = 0;        ///< registered
        int iPending = 0;        ///< after the last update
        int iTrianglesAdded = 0; ///< by the last update
        int iTriangles = 0;
        int iTrianglesTested = 0; ///< by the last request
        int iRequests = 0;
        float fUpdateTime = 0;  ///< ms
        float fRequestTime = 0; ///< ms
    };

    /// An even number of columns or rows loses one.
    CHCShadowGrid(int iCellSize, int iColumns, int iRows);
    CHCShadowGrid(const CHCShadowGrid&) = delete;
    CHCShadowGrid& operator=(const CHCShadowGrid&) = delete;

    /// A hidden object, or one without brushes, takes no shadows. Gives the number registered.
    int Add(CHCLitModelObject* pObject);
    bool Remove(CHCLitModelObject* pObject);
    void Update(const V3DVECTOR3& vPos, bool bForce);
    /// Fills the request's lists, and gives the milliseconds that took.
    float GetReceivers(SHADOWRECEIVERS& request);

    const Cell* FindCell(int iColumn, int iRow) const { return m_cells.get(Key(iColumn, iRow)); }
    std::size_t GetCellCount() const { return m_cells.size(); }
    const Triangle& GetTriangle(int i) const { return m_aPool.at(static_cast<std::size_t>(i)); }
    std::size_t GetPoolSize() const { return m_aPool.size(); }
    const Counters& GetCounters() const { return m_counters; }
    const V3DOBB& GetLastBox() const { return m_lastBox; }
    int GetMaxCells() const { return m_iMaxCells; }

private:
    static std::uint32_t Key(int iColumn, int iRow);

    bool Recentre(const V3DVECTOR3& vPos, bool bForce);
    Cell& CreateCell(int iColumn, int iRow);
    int AddTriangles(const CHCLitModelObject& object);
    int TakeFreeEntry();
    void Insert(int iTriangle);
    void EvictCells();

    int m_iCellSize;
    int m_iColumns;
    int m_iRows;
    std::uint16_t m_wCentreColumn;
    std::uint16_t m_wCentreRow;
    int m_iMaxCells;
    hashtab<Cell, std::uint32_t> m_cells;
    std::vector<CHCLitModelObject*> m_aPending;
    std::vector<Triangle> m_aPool;
    std::size_t m_nNextEntry = 0;
    Counters m_counters;
    V3DOBB m_lastBox;
};
