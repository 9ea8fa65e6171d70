#pragma once

#include "foundation/text/VString.h"
#include "skin/skeleton/V3DPose.h"
#include "skin/tracks/V3DKeyTrack.h"

#include <optional>
#include <unordered_map>

class VFile;

/// The two tracks that give a pose.
struct V3DPoseTracks {
    V3DPositionTrack position;
    V3DRotationTrack rotation;

    bool IsEmpty() const { return position.IsEmpty() || rotation.IsEmpty(); }

    /// With a normalised rotation. None when either track is empty.
    std::optional<V3DPose> Sample(int iTime) const;
};

/// The animation of one joint.
struct V3DBoneTracks {
    V3DPoseTracks relative;
    V3DPoseTracks absolute; ///< in skeleton space; empty until V3DAbsTrackMaker fills it
};

/// The animation of a skeleton: tracks by joint index. It comes from a ".stck" file or out of an old skeleton file, and
/// is shared through V3DTrackMan.
class V3DSklTrackSet {
public:
    explicit V3DSklTrackSet(bool bMadeEmpty) : m_bMadeEmpty(bMadeEmpty) {}

    // A failure leaves the set without tracks.
    bool Load(std::string_view file);
    bool Load(VFile* pFile);

    /// Reads one joint's tracks. False for a joint that has them already.
    bool LoadBoneTrack(VFile* pFile, int iJoint);

    /// Null for a joint without tracks.
    V3DBoneTracks* GetBoneTracks(int iJoint);

    void SetFileName(std::string_view file);
    const VString& GetFileName() const { return m_strFileName; }
    std::uint32_t GetFileNameID() const { return m_uFileNameID; }

    void SetFrames(int iFirstFrame, int iLastFrame, int iFrameRate);
    int GetFirstFrame() const { return m_iFirstFrame; }
    int GetLastFrame() const { return m_iLastFrame; }
    int GetFrameRate() const { return m_iFrameRate; }

    /// The bytes of its relative tracks.
    int GetDataSize() const { return m_iDataSize; }
    int GetRefCount() const { return m_iRefCount; }
    bool IsMadeEmpty() const { return m_bMadeEmpty; }

private:
    friend class V3DTrackMan;

    bool LoadTracks(VFile& file, int count);

    std::unordered_map<int, V3DBoneTracks> m_joints;
    VString m_strFileName;
    std::uint32_t m_uFileNameID = 0;
    int m_iRefCount = 1;
    int m_iDataSize = 0;
    int m_iFirstFrame = 0;
    int m_iLastFrame = 0;
    int m_iFrameRate = 0;
    bool m_bMadeEmpty;
};
