/*
 * Loads the tracks of a skeleton's joints and finds them again by joint index. A set file gives
 * its identity, version, track count and frame range, then a joint index in front of each joint's
 * tracks. LoadBoneTrack reads the tracks themselves, and V3DSkeleton calls it directly for those
 * inside old skeleton files. Along the way the set adds up its data size, which V3DTrackMan uses
 * for its memory count.
 */
#include "skin/tracks/V3DSklTrackSet.h"

#include "engine/core/V3DLog.h"
#include "foundation/file/VFileImage.h"
#include "foundation/record/Record.h"
#include "foundation/text/VStringFunctions.h"

namespace {

/// The bytes "KCTS".
constexpr std::uint32_t kIdentity = 0x5354434B;
constexpr std::uint32_t kVersion = 1;

} // namespace

std::optional<V3DPose> V3DPoseTracks::Sample(int iTime) const
{
    if (IsEmpty())
        return std::nullopt;
    V3DPose pose{position.Sample(iTime), rotation.Sample(iTime)};
    // Blending does not keep the length at 1: halfway between two unit quaternions with a dot
    // product of 0.8, equal shares give about 0.95.
    pose.qRotation.Normalize();
    return pose;
}

bool V3DSklTrackSet::Load(std::string_view file)
{
    VFileImage image;
    if (!image.Open("", file, VFOPEN_READ | VFOPEN_BINARY))
        return V3DFail("V3DSklTrackSet::Load, Cannot open file %s!", VString(file).c_str());
    return Load(&image);
}

bool V3DSklTrackSet::Load(VFile* pFile)
{
    BinaryReader record(*pFile);
    std::uint32_t uIdentity = 0;
    std::uint32_t uVersion = 0;
    if (!record.Read(uIdentity, uVersion))
        return false;
    if (uIdentity != kIdentity || uVersion != kVersion)
        return V3DFail("V3DSklTrackSet::Load, file flag or version error !");

    std::int32_t iTrackNum = 0;
    // A negative count would otherwise run no loop and pass for a set without tracks.
    if (!record.Read(iTrackNum, m_iFirstFrame, m_iLastFrame, m_iFrameRate) || iTrackNum < 0)
        return V3DFail("V3DSklTrackSet::Load, Failed to read file header !");
    SetFileName(pFile->GetRelativeName());

    if (LoadTracks(*pFile, iTrackNum))
        return true;
    m_joints.clear();
    // Must go together with the tracks, whose bytes it sums.
    m_iDataSize = 0;
    return false;
}

bool V3DSklTrackSet::LoadTracks(VFile& file, int count)
{
    for (int i = 0; i < count; ++i) {
        std::int32_t iJoint = 0;
        if (!BinaryReader(file).Read(iJoint))
            return false;
        if (!LoadBoneTrack(&file, iJoint))
            return V3DFail("V3DSklTrackSet::Load, Failed to load bone track ! (id = %d)", iJoint);
    }
    return true;
}

bool V3DSklTrackSet::LoadBoneTrack(VFile* pFile, int iJoint)
{
    // Storing a joint twice would replace its tracks but count the bytes of both, so a repeated
    // index fails before anything is read.
    if (m_joints.contains(iJoint))
        return false;

    BinaryReader record(*pFile);
    V3DTrackInfo info;
    V3DPoseTracks tracks;
    // Rotations follow the arc, while positions keep the linear default.
    tracks.rotation.SetInterpolation(V3DInterpolation::Spherical);
    if (!record.Read(info))
        return V3DFail("V3DSklTrackSet::LoadBoneTrack, Failed to load position track information!");
    if (!tracks.position.ReadData(record, info))
        return V3DFail("V3DSklTrackSet::LoadBoneTrack, Failed to create position track");
    if (!record.Read(info))
        return V3DFail("V3DSklTrackSet::LoadBoneTrack, Failed to load rotation track information!");
    if (!tracks.rotation.ReadData(record, info))
        return V3DFail("V3DSklTrackSet::LoadBoneTrack, Failed to load rotation track data!");

    // Reached only with both tracks complete, so a failed joint leaves neither an entry nor bytes.
    // The new entry's absolute tracks start empty.
    m_iDataSize += tracks.position.GetDataSize() + tracks.rotation.GetDataSize();
    m_joints[iJoint].relative = std::move(tracks);
    return true;
}

// The pointer survives the loading of more joints, since unordered_map does not move its elements,
// but not the clearing after a failed Load.
V3DBoneTracks* V3DSklTrackSet::GetBoneTracks(int iJoint)
{
    const auto found = m_joints.find(iJoint);
    return found != m_joints.end() ? &found->second : nullptr;
}

// Name and ID change together here, so the ID is always the checksum of the stored name.
void V3DSklTrackSet::SetFileName(std::string_view file)
{
    m_strFileName = file;
    m_uFileNameID = VStrCRC32NoCase(m_strFileName);
}

void V3DSklTrackSet::SetFrames(int iFirstFrame, int iLastFrame, int iFrameRate)
{
    m_iFirstFrame = iFirstFrame;
    m_iLastFrame = iLastFrame;
    m_iFrameRate = iFrameRate;
}
