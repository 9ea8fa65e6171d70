/*
 * Encodes a scene as a set of files that refer to each other by offset and index. EncodeScene
 * writes the companion first, as this yields the offsets that the scene's blocks store for their
 * objects. The other public functions make single records, which the caller puts into a SceneDesc
 * beforehand; those that take a version must be given that of the file that will hold the record.
 */
#include "formats/scene/world/SceneWriter.h"

#include "formats/terrain/RawBytes.h"
#include "foundation/file/VFilePackage.h"

namespace {

constexpr std::uint32_t kSceneMagic = 0x48435744;     // "HCWD"
constexpr std::uint32_t kCompanionMagic = 0x42534446; // "BSDF"
constexpr std::size_t kSceneHeaderSize = 116;
constexpr std::size_t kCompanionHeaderSize = 72;

/// Up to which scene version each field of a block's header is missing.
constexpr std::size_t BlockHeaderSize(std::uint32_t version)
{
    // Sizes are in bytes, four to a word: 24 bytes hold words 0 to 5 and so the counts of five
    // lists, while 52 hold all twelve counts after word 0.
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

/// The word of the block header that counts each list.
constexpr std::array<int, kSceneListCount> kHeaderWordOfList = {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11, 12};

bool IsByReference(SceneList list, std::uint32_t version)
{
    switch (list) {
    case SceneList::WaterAreas:
    case SceneList::BoxAreas:
    case SceneList::GrassAreas:
    case SceneList::CritterGroups:
    case SceneList::Routes:
    case SceneList::SpotCtrls: return true;
    case SceneList::Ornaments: return version >= 4;
    default: return false;
    }
}

void PutBlock(RawBytes& out, const SceneBlockDesc& block, std::uint32_t version,
              const std::vector<std::uint32_t>& objectOffsets)
{
    // Word 0 counts none of the lists and stays zero. The counts do not follow the order of the
    // lists: grass areas are counted in word 3, before ornaments and box areas, though their
    // entries come after both.
    std::array<std::uint32_t, 13> header = {};
    for (int list = 0; list < kSceneListCount; ++list)
        header[kHeaderWordOfList[list]] = static_cast<std::uint32_t>(block.aLists[list].size());
    const std::size_t words = BlockHeaderSize(version) / sizeof(std::uint32_t);
    for (std::size_t word = 0; word < words; ++word)
        out.Put(header[word]);

    // Entries of a list that the version lacks are dropped without notice: version 3 has six
    // words, so effects, counted in word 6, are not written.
    for (int list = 0; list < kSceneListCount; ++list) {
        // A version without the list's count has no room for it.
        if (static_cast<std::size_t>(kHeaderWordOfList[list]) >= words)
            continue;
        const bool byReference = IsByReference(static_cast<SceneList>(list), version);
        for (const SceneBlockDesc::Entry& entry : block.aLists[list]) {
            // An entry whose object index lies outside the companion's objects makes at() throw.
            if (byReference)
                out.Put(entry.dwID, objectOffsets.at(entry.object));
            else
                out.Put(entry.record);
        }
    }
}

SceneBytes Companion(const SceneDesc& desc, std::vector<std::uint32_t>& objectOffsets)
{
    RawBytes out(kCompanionMagic, desc.uCompanionVersion, static_cast<std::uint32_t>(desc.aSubTerrains.size()));
    out.resize(kCompanionHeaderSize);
    if (desc.uCompanionVersion >= 7) {
        for (const SubTerrainDesc& file : desc.aSubTerrains)
            out.Put(file.strName);
    }
    for (const SceneBytes& object : desc.aObjects) {
        // Taken before the record is written, so that objectOffsets[i] is where aObjects[i]
        // begins, counted from the start of the file. The vector must come in empty for that.
        objectOffsets.push_back(static_cast<std::uint32_t>(out.size()));
        out.Put(object);
    }
    return out;
}

SceneBytes SubTerrain(const SubTerrainDesc& desc)
{
    RawBytes out(desc.uVersion);
    // bCompressed only sets the flag byte here. The entries are written as they come and must
    // already be in that form, as EncodeGrassBits makes them.
    if (desc.uVersion == 2)
        out.Put(std::uint32_t{0}, std::uint8_t{desc.bCompressed});
    std::vector<std::uint32_t> offsets;
    for (const SceneBytes& entry : desc.aEntries) {
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        out.Put(entry);
    }
    // The table closes the file with its count last, so it can be found from the end. In version 2
    // the first entry begins at offset 9, after two words and the flag byte.
    out.Put(offsets, static_cast<std::uint32_t>(offsets.size()));
    return out;
}

} // namespace

SceneFiles EncodeScene(const SceneDesc& desc)
{
    SceneFiles files;
    std::vector<std::uint32_t> objectOffsets;
    files.companion = Companion(desc, objectOffsets);
    for (const SubTerrainDesc& file : desc.aSubTerrains)
        files.subTerrains[file.strName] = SubTerrain(file);

    const std::uint32_t blockCount = desc.uRows * desc.uColumns;
    RawBytes out(kSceneMagic, desc.uVersion, desc.fWidth, desc.fLength, desc.fBlockSize, std::uint32_t{0}, blockCount,
                 desc.uRows, desc.uColumns);
    RawBytes::Slot tables = out.Reserve(2);
    out.Put(static_cast<std::uint32_t>(desc.aTreeKinds.size()), static_cast<std::uint32_t>(desc.aGrassKinds.size()),
            std::uint32_t{desc.bOrnamentPaths});
    // The fields so far take 14 words, or 56 bytes; padding fills the rest up to byte 116, where
    // the block offsets begin.
    out.resize(kSceneHeaderSize);
    RawBytes::Slot blockOffsets = out.Reserve(blockCount);

    // The two reserved words are filled in turn, the tree table's first and then the grass
    // table's, so the tables must be written in this order.
    out.PointHere(tables);
    for (const auto& [first, second] : desc.aTreeKinds)
        out.Put(first, second);
    out.PointHere(tables);
    for (const SceneGrassKindDesc& kind : desc.aGrassKinds) {
        out.Put(kind.byPassFlag, std::array<std::uint8_t, 3>{}, kind.dwAlphaRef, kind.fSize, kind.fSizeVariation,
                kind.fSwayScale, kind.fVisibleDistance, kind.strModel);
    }

    const SceneBlockDesc empty;
    // blockCount alone decides how many blocks are written, so that each reserved offset is
    // filled: missing blocks become empty ones, and surplus ones in aBlocks are ignored.
    for (std::uint32_t block = 0; block < blockCount; ++block) {
        out.PointHere(blockOffsets);
        PutBlock(out, block < desc.aBlocks.size() ? desc.aBlocks[block] : empty, desc.uVersion, objectOffsets);
    }
    files.scene = std::move(out);
    return files;
}

SceneBytes EncodeSubTerrainPointer(std::uint32_t uFile, std::uint32_t uEntry)
{
    return RawBytes(uFile, uEntry);
}

SceneBytes EncodeGrassArea(const GrassAreaDesc& desc, std::uint32_t uCompanionVersion)
{
    RawBytes out(desc.uKind, desc.vCentre, desc.fCellSize, desc.uWidth, desc.uHeight);
    if (uCompanionVersion >= 7)
        out.Put(desc.uFile, desc.uEntry);
    else
        out.Put(desc.aBits);
    return out;
}

SceneBytes EncodeGrassBits(const std::vector<std::uint8_t>& aBits, std::uint32_t uFileVersion, bool bCompressed,
                           std::optional<std::uint32_t> uBitMapSize)
{
    if (uFileVersion < 2)
        return aBits;
    SceneBytes stored = aBits;
    if (bCompressed) {
        // Leaves room for data that grows when packed: 8 bytes get 80. Compress takes the room in
        // size and leaves the packed length there, to which the buffer is then cut.
        std::size_t size = aBits.size() * 2 + 64;
        stored.resize(size);
        VFilePackage::Compress(aBits.data(), aBits.size(), stored.data(), &size);
        stored.resize(size);
    }
    // uBitMapSize replaces only the second word, the length before packing; the first is always
    // the length of the bytes that follow.
    RawBytes out(static_cast<std::uint32_t>(stored.size()),
                 uBitMapSize.value_or(static_cast<std::uint32_t>(aBits.size())));
    out.Put(stored);
    return out;
}

SceneBytes EncodeGfxObject(const GfxObjectDesc& desc, std::uint32_t uSceneVersion)
{
    RawBytes out(desc.dwID, desc.fScale, desc.vPos, desc.vDir, desc.vUp);
    // The version decides which fields stand before the name: version 7 has fPlaySpeed, but
    // neither iMode nor fAlpha.
    if (uSceneVersion >= 6)
        out.Put(desc.fPlaySpeed);
    if (uSceneVersion >= 8)
        out.Put(desc.iMode);
    if (uSceneVersion >= 12)
        out.Put(desc.fAlpha, std::uint8_t{desc.bDistanceCulled}, std::array<std::uint8_t, 3>{});
    out.Put(desc.strFile);
    return out;
}

SceneBytes EncodeBoxArea(const BoxAreaDesc& desc, std::uint32_t version)
{
    const auto fog = [](RawBytes& out, const BoxAreaDesc::Fog& fog) {
        out.Put(fog.fStart, fog.fEnd, fog.fDensity, fog.color);
    };
    constexpr float kCarried[2] = {0.25f, 0.75f};
    constexpr std::uint32_t kTransitionTime = 2000;
    const auto& [setA, setB] = desc.aSky;

    RawBytes out(std::uint32_t{desc.bDefault});
    // This layout also lacks the flags and the sun's direction, so it is written apart from the
    // later ones, which only grow by fields.
    if (version <= 5) {
        out.Put(desc.vCentre, desc.vExtents, desc.aAxes);
        fog(out, desc.aFog[0]);
        fog(out, desc.aUnderWaterFog[0]);
        out.Put(desc.aAmbient[0], desc.aSunColor[0], kCarried, std::uint32_t{0}, kTransitionTime);
        out.Put(setA[0], setA[1], setA[2], desc.strSeventhName);
        return out;
    }

    out.Put(desc.dwFlags, desc.vCentre, desc.vExtents, desc.aAxes);
    fog(out, desc.aFog[0]);
    fog(out, desc.aUnderWaterFog[0]);
    fog(out, desc.aFog[1]);
    out.Put(desc.vSunDir, desc.aAmbient[0], desc.aSunColor[0], desc.aAmbient[1], desc.aSunColor[1]);
    out.Put(kCarried, std::uint32_t{0}, kTransitionTime, std::array<std::uint32_t, 6>{1, 2, 3, 4, 5, 6});
    if (version >= 8)
        out.Put(desc.aSunIntensity);
    // These are fixed values that BoxAreaDesc cannot change; version 9 writes the first two, later
    // versions all four.
    const std::array<V3DCOLOR, 4> furtherColors = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C};
    if (version >= 9)
        out.Put(furtherColors[0], furtherColors[1]);
    if (version >= 10)
        out.Put(furtherColors[2], furtherColors[3]);
    if (version >= 11)
        fog(out, desc.aUnderWaterFog[1]);
    out.Put(setA[0], setA[1], setA[2], setB[0], setB[1], setB[2], desc.strSeventhName);
    return out;
}
