/*
 * Reads one block of the scene file and takes hold of the objects it names, giving them back when
 * the block goes. A header of counts comes first, then the lists one after another with no offsets
 * between them, so each list has to be consumed to its exact end before the next can be read.
 * Tables give the size and form of a record by file version, and from them a list is either loaded
 * or passed over. Loading goes through the scene for shared objects and through the ornament
 * manager for records, and the ids that come back are what the release later works from.
 */
#include "scene/world/CHCSceneBlock.h"

#include "foundation/record/Record.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCSceneHost.h"
#include "scene/world/CHCWorld.h"
#include "scene/world/SceneLog.h"

namespace {

using List = CHCSceneBlock::List;

/// How a list lies in the file.
enum class Form {
    Trees,      ///< positions of trees
    References, ///< ids and offsets of objects in the companion
    Records,    ///< records that the ornament manager reads
};

// The header word that holds the list's count, and the message logged when the list cannot be
// read.
struct ListKind {
    int iHeaderWord;
    const char* szMessage;
};

// Indexed by the value of List, which is also the order of the lists in the file. The header words
// follow another order: the fifth entry, grass areas, has its count in word 3, while ornaments,
// the third, use word 4.
constexpr std::array<ListKind, CHCSceneBlock::kListCount> kLists = {{
    {1, "CHCSceneBlock::Load, failed to load tree data in block"},
    {2, "CHCSceneBlock::Load, failed to load water data in block"},
    {4, "CHCSceneBlock::Load, failed to load ornament data in block"},
    {5, "CHCSceneBlock::Load, failed to load box area data in block"},
    {3, "CHCSceneBlock::Load, failed to load grass area data in block"},
    {6, "CHCSceneBlock::Load, failed to load effect data in block"},
    {7, "CHCSceneBlock::Load, failed to load HCModel data in block"},
    {8, "CHCSceneBlock::Load, failed to load critter group data in block"},
    {9, "CHCSceneBlock::Load, failed to load bezier routes in block"},
    {10, "CHCSceneBlock::Load, failed to load sound objects in block"},
    {11, "CHCSceneBlock::Load, failed to load script gfx objects in block"},
    {12, "CHCSceneBlock::Load, failed to load spot ctrl objects in block"},
}};

/// The lists in the order in which a block gives its objects back.
constexpr std::array<List, CHCSceneBlock::kListCount> kReleaseOrder = {
    List::Trees,  List::GrassAreas,    List::WaterAreas, List::Ornaments, List::BoxAreas,      List::Effects,
    List::Models, List::CritterGroups, List::Routes,     List::Sounds,    List::ScriptEffects, List::SpotCtrls,
};

// Gives bytes, and later versions only add words at the end. Version 10 has 44 bytes, thus words 0
// to 10: the sound count in word 10 is there, but words 11 and 12, for script effects and spot
// ctrls, are not read.
constexpr std::size_t HeaderSize(std::uint32_t version)
{
    if (version <= 3)
        return 24;
    if (version <= 6)
        return 36;
    if (version <= 8)
        return 40;
    if (version <= 12)
        return 44;
    return version == 13 ? 48 : 52;
}

Form FormOf(List list, std::uint32_t version)
{
    switch (list) {
    case List::Trees: return Form::Trees;
    case List::Ornaments:
        return version >= CHCScene::kFirstVersionWithOrnamentRecords ? Form::References : Form::Records;
    case List::Effects:
    case List::Models:
    case List::Sounds:
    case List::ScriptEffects: return Form::Records;
    default: return Form::References;
    }
}

/// The bytes of a record before its strings, and how many strings follow.
struct RecordShape {
    std::size_t fixedBytes;
    int iStrings;
};

// These sizes must agree with what the loaders consume, since a record that fails to load is
// passed over by them. An effect takes 44 bytes and a string in version 5, and 48 bytes and a
// string in version 6. The default of 8 bytes is an id and an offset.
RecordShape ShapeOf(List list, std::uint32_t version)
{
    switch (list) {
    case List::Trees: return {version >= 5 ? 16u : 12u, 0};
    case List::Ornaments:
        return version >= CHCScene::kFirstVersionWithOrnamentRecords ? RecordShape{8, 0} : RecordShape{44, 1};
    case List::Effects: return {version <= 5 ? 44u : version <= 7 ? 48u : version <= 11 ? 52u : 60u, 1};
    case List::Models: return {40, 2};
    case List::Sounds: return {version <= 9 ? 28u : 32u, 1};
    case List::ScriptEffects: return {40, 2};
    default: return {8, 0};
    }
}

} // namespace

// The block size is copied here, so the scene must know it before it creates a block.
CHCSceneBlock::CHCSceneBlock(CHCScene& scene) : m_scene(scene), m_fSize(scene.GetBlockSize()) {}

// The release calls into the scene and its world, so both must still exist when a block is
// destroyed.
CHCSceneBlock::~CHCSceneBlock()
{
    Release();
}

std::uint32_t CHCSceneBlock::GetCount(List list) const
{
    return m_aHeader[kLists[static_cast<int>(list)].iHeaderWord];
}

// Gives false only when the header cannot be read; a list that fails is logged and ends the
// reading, but the block stays with what it got. Ids are appended, so an earlier load has to be
// released before another one.
bool CHCSceneBlock::Load(VFile& sceneFile, VFile& /*companionFile*/, float fLeft, float fTop, float fDistance)
{
    if (!ReadHeader(sceneFile))
        return false;
    m_fLeft = fLeft;
    m_fTop = fTop;

    // A block at exactly the far distance is still loaded. Beyond it the lists are only passed
    // over, and those with entries keep their flag unset.
    const bool bFar = fDistance > kFarDistance;
    for (int i = 0; i < kListCount; ++i) {
        const List list = static_cast<List>(i);
        if (GetCount(list) == 0) {
            // With nothing to read, an empty list counts as loaded even in a far block.
            m_dwLoaded |= FlagOf(list);
            continue;
        }
        const bool bRead = bFar ? SkipList(list, sceneFile) : LoadList(list, sceneFile);
        if (!bRead) {
            // The position within the file is lost with the list.
            SceneLog(m_scene.GetWorld().GetHost().GetLog(), "%s", kLists[i].szMessage);
            break;
        }
        if (!bFar)
            m_dwLoaded |= FlagOf(list);
    }
    return true;
}

bool CHCSceneBlock::ReadHeader(VFile& file)
{
    BinaryReader record(file);
    const std::size_t words = HeaderSize(m_scene.GetVersion()) / sizeof(std::uint32_t);
    for (std::size_t word = 0; word < words; ++word)
        record.Value(m_aHeader[word]);
    // A header that was cut short is zeroed as a whole, so that no count from a partial read is
    // used afterwards.
    if (!record)
        m_aHeader = {};
    return record.Ok();
}

bool CHCSceneBlock::SkipList(List list, VFile& file) const
{
    const RecordShape shape = ShapeOf(list, m_scene.GetVersion());
    return SkipRecords(shape.fixedBytes, shape.iStrings, GetCount(list), file);
}

// Records without strings have one size and are passed in a single step: 10 trees of 16 bytes make
// 160 bytes, once the count has been checked. Strings vary in length, so records with them must be
// read one by one, each string into a temporary.
bool CHCSceneBlock::SkipRecords(std::size_t fixedBytes, int iStrings, std::uint32_t count, VFile& file)
{
    const RecordShape shape{fixedBytes, iStrings};
    BinaryReader record(file);
    if (shape.iStrings == 0)
        return record.CheckCount(count, shape.fixedBytes) && record.Skip(count * shape.fixedBytes);
    for (std::uint32_t i = 0; i < count && record; ++i) {
        record.Skip(shape.fixedBytes);
        for (int string = 0; string < shape.iStrings; ++string)
            record.Value(VString());
    }
    return record.Ok();
}

bool CHCSceneBlock::LoadList(List list, VFile& file)
{
    switch (FormOf(list, m_scene.GetVersion())) {
    case Form::Trees: return LoadTrees(file);
    case Form::References: return LoadReferences(list, file);
    case Form::Records: return LoadRecords(list, file);
    }
    return false;
}

// Fails only when a record can be neither loaded nor passed over. Ids gathered before that stay in
// the list and are released with the rest, though the list is not flagged as loaded.
bool CHCSceneBlock::LoadRecords(List list, VFile& file)
{
    const RecordShape shape = ShapeOf(list, m_scene.GetVersion());
    for (std::uint32_t i = 0; i < GetCount(list); ++i) {
        // Kept because a loader that fails may have stopped anywhere inside the record.
        const std::size_t start = file.GetPos();
        if (const std::optional<std::uint32_t> dwID = LoadRecord(list, file)) {
            m_aIDs[static_cast<int>(list)].push_back(*dwID);
            continue;
        }
        // Nothing was kept of it: the next record is read from where this one ends.
        file.Seek(static_cast<std::int64_t>(start), VFSeek::Start);
        if (!SkipRecords(shape.fixedBytes, shape.iStrings, 1, file))
            return false;
    }
    return true;
}

// Empty when nothing was loaded, which is also the case for every record when there is no ornament
// manager. The caller then moves the file past the record.
std::optional<std::uint32_t> CHCSceneBlock::LoadRecord(List list, VFile& file)
{
    CHCOrnamentMan* pManager = m_scene.GetWorld().GetOrnamentMan();
    if (!pManager)
        return std::nullopt;
    const std::uint32_t version = m_scene.GetVersion();
    const float x = m_scene.GetOriginX();
    const float z = m_scene.GetOriginZ();
    std::uint32_t dwID = 0;
    switch (list) {
    // Success is told by the returned bool here, because 0 is a valid id for these ornaments; for
    // the other lists 0 means failure.
    case List::Ornaments:
        // Before ornaments had records of their own every one is 0, and the first keeps the id.
        if (!m_scene.LoadOrnament(0, 0, dwID))
            return std::nullopt;
        return dwID;
    case List::Effects: dwID = pManager->LoadGfxObject(&file, version, x, z); break;
    case List::Models: dwID = pManager->LoadModelObject(&file); break;
    case List::Sounds: dwID = pManager->LoadSoundObject(&file, version, x, z); break;
    case List::ScriptEffects: dwID = pManager->LoadScriptGfxObject(&file, x, z); break;
    default: break;
    }
    return dwID != 0 ? std::optional(dwID) : std::nullopt;
}

bool CHCSceneBlock::LoadTrees(VFile& file)
{
    // No kind of tree can be planted here, so the records are only passed over.
    return SkipList(List::Trees, file);
}

// All references are read before any object is loaded, so the file already stands behind the list
// whatever the loads do. An object that fails only leaves its id out, and the list still succeeds;
// a false result means the references themselves could not be read.
bool CHCSceneBlock::LoadReferences(List list, VFile& file)
{
    BinaryReader record(file);
    std::vector<Reference> aReferences;
    record.Items(aReferences, GetCount(list),
                 [&](Reference& reference) { record.Value(reference.dwID, reference.dwOffset); });
    if (!record)
        return false;
    for (const Reference& reference : aReferences) {
        // Starts as the id in the file, and only the loading of an ornament can replace it. The id
        // kept must be the loaded one, as the release passes it back.
        std::uint32_t dwLoadedID = reference.dwID;
        if (LoadObject(list, reference, dwLoadedID))
            m_aIDs[static_cast<int>(list)].push_back(dwLoadedID);
    }
    return true;
}

bool CHCSceneBlock::LoadObject(List list, const Reference& reference, std::uint32_t& dwLoadedID)
{
    switch (list) {
    case List::Ornaments: return m_scene.LoadOrnament(reference.dwID, reference.dwOffset, dwLoadedID);
    case List::WaterAreas: return m_scene.LoadWaterArea(reference.dwID, reference.dwOffset);
    case List::BoxAreas: return m_scene.LoadBoxArea(reference.dwID, reference.dwOffset);
    case List::GrassAreas: return m_scene.LoadGrassArea(reference.dwID, reference.dwOffset);
    case List::CritterGroups: return m_scene.LoadCritterGroup(reference.dwID, reference.dwOffset);
    case List::Routes: return m_scene.LoadBezier(reference.dwID, reference.dwOffset);
    case List::SpotCtrls: return m_scene.LoadSpotCtrl(reference.dwID, reference.dwOffset);
    default: return false;
    }
}

// Must mirror the loading: what the manager loaded from records goes back to the manager, and the
// rest gives up its reference in the scene. Ornaments take the scene's way in every version, since
// both forms are loaded through it.
void CHCSceneBlock::ReleaseObject(List list, std::uint32_t dwID)
{
    CHCOrnamentMan* pManager = m_scene.GetWorld().GetOrnamentMan();
    switch (list) {
    case List::Effects:
        if (pManager)
            pManager->ReleaseGfxObject(dwID);
        break;
    case List::Models:
        if (pManager)
            pManager->ReleaseModelObject(dwID);
        break;
    case List::Sounds:
        if (pManager)
            pManager->ReleaseSoundObject(dwID);
        break;
    case List::ScriptEffects:
        if (pManager)
            pManager->ReleaseScriptGfxObject(dwID);
        break;
    default: m_scene.ReleaseSceneObject(dwID); break;
    }
}

// Goes by the ids and not by the flags, so a list that broke off halfway is given back too.
// Clearing the ids keeps a second call, such as the destructor's, from releasing a reference
// twice.
void CHCSceneBlock::Release()
{
    for (const List list : kReleaseOrder) {
        std::vector<std::uint32_t>& aIDs = m_aIDs[static_cast<int>(list)];
        for (const std::uint32_t dwID : aIDs)
            ReleaseObject(list, dwID);
        aIDs.clear();
        m_dwLoaded &= ~FlagOf(list);
    }
}
