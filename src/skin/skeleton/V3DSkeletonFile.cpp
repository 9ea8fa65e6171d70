// How V3DSkeleton reads its file; the layout is in docs/animation.md.

#include "engine/core/V3DLog.h"
#include "foundation/file/VFileImage.h"
#include "foundation/record/Record.h"
#include "foundation/text/VStringFunctions.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "skin/tracks/V3DTrackMan.h"

#include <utility>

// Reads a skeleton from a file in one pass: header, bones, joints, then hooks, each part starting
// where the one before it stopped. Load releases the old contents, lets LoadParts do the reading
// and releases again if that fails, so no half-read skeleton stays behind. Files older than
// kFirstVersionWithoutTracks also carry the animation of each joint, which goes into a track set
// that other skeletons may share. When all parts are in, the links between bones and between
// joints are checked for loops, and the reference bone is chosen.
struct V3DSkeleton::FileHeader {
    /// The bytes "EKSV".
    static constexpr std::uint32_t kIdentity = 0x56534B45;
    static constexpr std::size_t kReservedBytes = 64;

    std::uint32_t uIdentity = 0;
    std::uint32_t uVersion = 0;
    std::int32_t iBoneNum = 0;
    std::int32_t iJointNum = 0;
    std::int32_t iHookNum = 0;
    std::int32_t iFirstFrame = 0;
    std::int32_t iLastFrame = 0;
    std::int32_t iFrameRate = 0;

    // The order here is the order in the file: eight values of 4 bytes, then 64 bytes passed over,
    // 96 in all.
    void Fields(Record& record)
    {
        record.Value(uIdentity, uVersion, iBoneNum, iJointNum, iHookNum, iFirstFrame, iLastFrame, iFrameRate);
        record.Skip(kReservedBytes);
    }
};

namespace {

constexpr int kNone = -1;

/// Whether following the links from some index never ends. A link out of range ends its chain.
bool HasCycle(std::span<const int> aLinks)
{
    // Holds for each index the start whose walk reached it first, so that a walk can tell its own
    // trail from an older one.
    std::vector<int> aReachedFrom(aLinks.size(), kNone);
    // A negative index becomes a huge unsigned number, so this one comparison refuses -1 as well
    // as indices past the end.
    const auto inRange = [&](int index) { return static_cast<std::size_t>(index) < aLinks.size(); };
    for (int iStart = 0; inRange(iStart); ++iStart) {
        int index = iStart;
        // Stops at any index marked before. An older mark means that the rest of the chain was
        // already followed to its end, so no index is entered twice. With links {1, 2, 0} the walk
        // from 0 returns to 0, finds its own mark and reports a cycle. With {1, -1, 1} the walk
        // from 2 meets the mark of start 0 at index 1, which is no cycle.
        for (; inRange(index) && aReachedFrom[index] == kNone; index = aLinks[index])
            aReachedFrom[index] = iStart;
        if (inRange(index) && aReachedFrom[index] == iStart)
            return true;
    }
    return false;
}

} // namespace

// When the file cannot be opened nothing has been released yet, so the skeleton keeps what it
// held.
bool V3DSkeleton::Load(std::string_view file)
{
    VFileImage image;
    if (!image.Open("", file, VFOPEN_READ | VFOPEN_BINARY))
        return V3DFail("V3DSkeleton::Load, Cannot open file %s!", VString(file).c_str());
    return Load(&image);
}

bool V3DSkeleton::Load(VFile* pFile)
{
    Release();
    if (LoadParts(*pFile))
        return true;
    Release();
    return false;
}

bool V3DSkeleton::LoadParts(VFile& file)
{
    BinaryReader record(file);
    FileHeader header;
    if (!record.Read(header))
        return V3DFail("V3DSkeleton::Load, Failed to read file header");
    if (header.uIdentity != FileHeader::kIdentity || header.uVersion > kVersion)
        return V3DFail("V3DSkeleton::Load, Invalid file identity or version");
    // A negative count would make the loading loops run zero times, and the file would pass for
    // one without bones or hooks.
    if (header.iBoneNum < 0 || header.iHookNum < 0)
        return V3DFail("V3DSkeleton::Load, Failed to read file header");

    // Set before the parts are read, because LoadJoints chooses the layout by m_uVersion.
    m_uVersion = header.uVersion;
    m_iFrameRate = header.iFrameRate;
    m_strFileName = file.GetRelativeName();
    m_uFileNameID = VStrCRC32NoCase(m_strFileName);

    if (!LoadBones(file, header.iBoneNum) || !LoadJoints(file, header) || !LoadHooks(file, header.iHookNum))
        return false;
    // Waits until every bone and joint is there, since a link may name one that comes later in the
    // file.
    if (!HasSoundLinks())
        return V3DFail("V3DSkeleton::Load, The bones or joints of %s do not form trees", m_strFileName.c_str());
    m_iRefBone = FindRefBone();
    return true;
}

bool V3DSkeleton::LoadBones(VFile& file, int count)
{
    for (int i = 0; i < count; ++i) {
        auto pBone = std::make_unique<V3DBone>();
        pBone->Init(this);
        if (!pBone->Load(&file))
            return V3DFail("V3DSkeleton::Load, Failed to load bone %d", i);
        AddBone(std::move(pBone));
    }
    return true;
}

// The class IDs of all joints stand together in front of the joint records, so the kind of each
// joint is known before its record is read.
bool V3DSkeleton::LoadJoints(VFile& file, const FileHeader& header)
{
    std::vector<int> aClassIDs;
    if (!BinaryReader(file).Items(aClassIDs, header.iJointNum))
        return V3DFail("V3DSkeleton::Load, Failed to load joint IDs");
    if (aClassIDs.empty() || m_uVersion >= kFirstVersionWithoutTracks)
        return LoadJointRecords(file, aClassIDs, nullptr);

    bool bNew = false;
    V3DSklTrackSet* pTracks = HoldTrackSet(&bNew);
    if (!pTracks)
        return V3DFail("V3DSkeleton::Load, Failed to create track set of skeleton %s", m_strFileName.c_str());
    if (!bNew) {
        // Others may be playing the file's set, so it is left alone.
        V3DSklTrackSet unused(true);
        // In the file the tracks lie between the joints, so they must be read through to reach the
        // next joint even though nobody wants them. This throwaway set takes them.
        return LoadJointRecords(file, aClassIDs, &unused);
    }

    // The tracks do not hold this range themselves; V3DAbsTrackMaker reads it from the set when it
    // bakes.
    pTracks->SetFrames(header.iFirstFrame, header.iLastFrame, header.iFrameRate);
    const bool bLoaded = LoadJointRecords(file, aClassIDs, pTracks);
    // After a failure too, since releasing the set takes its size off again.
    g_V3DTrackMan.AddMemoryCount(pTracks->GetDataSize());
    return bLoaded;
}

bool V3DSkeleton::LoadJointRecords(VFile& file, std::span<const int> classIDs, V3DSklTrackSet* pTracks)
{
    for (const int iClassID : classIDs) {
        // Taken before AddJoint, so it is the index this joint is about to get, and its tracks are
        // stored under the same number.
        const int index = GetJointNum();
        std::unique_ptr<V3DJoint> pJoint = V3DJoint::CreateJoint(iClassID, true);
        if (!pJoint || !pJoint->Init(this) || !pJoint->Load(&file)
            || (pTracks && !pTracks->LoadBoneTrack(&file, index)))
            return V3DFail("V3DSkeleton::Load, Failed to load joint %d", index);
        AddJoint(std::move(pJoint));
    }
    return true;
}

bool V3DSkeleton::LoadHooks(VFile& file, int count)
{
    for (int i = 0; i < count; ++i) {
        auto pHook = std::make_unique<V3DSkeletonHook>(this);
        if (!pHook->Load(&file))
            return V3DFail("V3DSkeleton::Load, Failed to load hook %d", i);
        AddHook(std::move(pHook));
    }
    return true;
}

bool V3DSkeleton::HasSoundLinks() const
{
    std::vector<int> aParents;
    // For each bone, the bone that names it as a child.
    std::vector<int> aListedBy(m_aBones.size(), kNone);
    for (int i = 0; i < GetBoneNum(); ++i) {
        aParents.push_back(m_aBones[i]->GetParent());
        for (const int iChild : m_aBones[i]->GetChildren()) {
            // GetBone passes over children that do not exist, which also keeps the write inside
            // aListedBy. The exchange returns whoever listed the child earlier: if bones 0 and 1
            // both list bone 2, the second exchange gives 0 and the skeleton is refused.
            if (GetBone(iChild) && std::exchange(aListedBy[iChild], i) != kNone)
                return false;
        }
    }

    std::vector<int> aNextJoints;
    for (const auto& pJoint : m_aJoints)
        aNextJoints.push_back(pJoint->GetNextJointIndex());
    // Parent links and child lists are separate data that can disagree, so a sound result for one
    // says nothing about the other.
    return !HasCycle(aParents) && !HasCycle(aListedBy) && !HasCycle(aNextJoints);
}

// Takes the first bone whose initial matrix is not the identity, trying each root and then its
// direct children before the next root. Deeper bones are not looked at, and kNone is the answer
// when none qualifies.
int V3DSkeleton::FindRefBone() const
{
    // Exporters put a dummy or two at the origin, above the first real bone.
    const auto isReal = [this](int index) {
        const V3DBone* pBone = GetBone(index);
        return pBone && pBone->GetBoneInitTM() != g_matIdentity;
    };
    for (const int iRoot : m_aRootBones) {
        if (isReal(iRoot))
            return iRoot;
        for (const int iChild : m_aBones[iRoot]->GetChildren()) {
            if (isReal(iChild))
                return iChild;
        }
    }
    return kNone;
}
