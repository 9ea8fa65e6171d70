#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CHCScene;
class VFile;

/// One square of the scene's grid. It reads its lists of objects from the scene file and holds one reference on each
/// object that it names, until it is released. Blocks far from the load centre pass over their lists.
class CHCSceneBlock {
public:
    /// The lists in the order in which the file holds them.
    enum class List {
        Trees,
        WaterAreas,
        Ornaments,
        BoxAreas,
        GrassAreas,
        Effects,
        Models,
        CritterGroups,
        Routes,
        Sounds,
        ScriptEffects,
        SpotCtrls,
    };
    static constexpr int kListCount = 12;
    static constexpr float kFarDistance = 2000;

    explicit CHCSceneBlock(CHCScene& scene);
    CHCSceneBlock(const CHCSceneBlock&) = delete;
    CHCSceneBlock& operator=(const CHCSceneBlock&) = delete;
    virtual ~CHCSceneBlock();

    /// Reads from the scene file's position. False only when the header is cut short; a list that fails ends the
    /// reading, and keeps what loaded before it.
    bool Load(VFile& sceneFile, VFile& companionFile, float fLeft, float fTop, float fDistance);
    /// Gives back every reference. Safe to repeat.
    void Release();

    /// The bit of each list that has loaded.
    static constexpr std::uint32_t FlagOf(List list) { return 1u << static_cast<int>(list); }
    std::uint32_t GetLoadedFlags() const { return m_dwLoaded; }
    const std::vector<std::uint32_t>& GetIDs(List list) const { return m_aIDs[static_cast<int>(list)]; }
    std::uint32_t GetCount(List list) const;
    float GetLeft() const { return m_fLeft; }
    float GetTop() const { return m_fTop; }
    float GetRight() const { return m_fLeft + m_fSize; }
    float GetBottom() const { return m_fTop - m_fSize; }

private:
    struct Reference {
        std::uint32_t dwID;
        std::uint32_t dwOffset;
    };

    bool ReadHeader(VFile& file);
    bool LoadList(List list, VFile& file);
    bool SkipList(List list, VFile& file) const;
    bool LoadReferences(List list, VFile& file);
    /// Records that the ornament manager reads; one that it keeps nothing of is passed over.
    bool LoadRecords(List list, VFile& file);
    std::optional<std::uint32_t> LoadRecord(List list, VFile& file);
    /// Records of fixed bytes and strings.
    static bool SkipRecords(std::size_t fixedBytes, int iStrings, std::uint32_t count, VFile& file);
    bool LoadTrees(VFile& file);
    /// Loads the object of a list that names objects of the companion.
    bool LoadObject(List list, const Reference& reference, std::uint32_t& dwLoadedID);
    void ReleaseObject(List list, std::uint32_t dwID);

    CHCScene& m_scene;
    float m_fSize;
    float m_fLeft = 0;
    float m_fTop = 0;
    std::array<std::uint32_t, 13> m_aHeader = {};
    std::uint32_t m_dwLoaded = 0;
    std::array<std::vector<std::uint32_t>, kListCount> m_aIDs;
};
