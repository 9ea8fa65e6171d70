/*
 * Reads an action's name, frames and track file from a model file, and gets its track set from
 * g_V3DTrackMan when a play needs it. The setters keep the ids and millisecond times in step with
 * the names and frames, so Load goes through them. PrepareTrackSet has to succeed before joint
 * poses can be sampled. The play count and the time of last use decide when an owned set may go.
 */
#include "skin/actions/V3DSkinModelActionCore.h"

#include "engine/core/V3DLog.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/Record.h"
#include "foundation/text/VStringFunctions.h"
#include "foundation/time/VTime.h"
#include "skin/model/SkinModelFormat.h"
#include "skin/tracks/V3DTrackMan.h"

using namespace skin_model_format;

namespace {

bool FailToRead()
{
    return V3DFail("V3DSkinModelActionCore::Load, Failed to read action data");
}

} // namespace

bool V3DSkinModelActionCore::Load(VFile* pFile, std::uint32_t dwVersion, std::string_view trackDir)
{
    BinaryReader record(*pFile, dwVersion);
    SetName(record.Get<VString>());
    if (!(record.Since(kFirstVersionWithFrameRange) ? LoadFrames(record) : LoadFramesOfFirstJoint(record)))
        return false;
    // An older record ends here and names no track file, so the action has no set until
    // SetTrackSetFile gives it one.
    if (!record.Since(kFirstVersionWithTrackFiles))
        return true;

    VString strTitle;
    if (!record.Read(strTitle))
        return FailToRead();
    SetTrackSetFile(InFolder(trackDir, strTitle), true);
    return true;
}

bool V3DSkinModelActionCore::LoadFrames(Record& record)
{
    float fStart = 0;
    float fEnd = 0;
    if (!record.Value(fStart, fEnd))
        return FailToRead();
    SetFrameRange(fStart, fEnd);
    return true;
}

/// Old files give each joint a range of its own. They are all the same.
bool V3DSkinModelActionCore::LoadFramesOfFirstJoint(Record& record)
{
    constexpr std::size_t kJointBytes = 20;
    constexpr std::size_t kBytesToEndFrame = 12;

    std::int32_t iUnused = 0;
    std::int32_t iJointNum = 0;
    if (!record.Value(iUnused, iJointNum, iUnused))
        return FailToRead();

    // Without joints the range stays 0 to 0.
    float fStart = 0;
    float fEnd = 0;
    if (iJointNum > 0) {
        record.CheckCount(iJointNum, kJointBytes);
        record.Value(iUnused, fStart, fEnd);
        // Moves past the rest of the first joint and all the others: 3 joints take 60 bytes, of
        // which 12 are read and 48 skipped.
        if (!record.Skip(iJointNum * kJointBytes - kBytesToEndFrame))
            return V3DFail("V3DSkinModelActionCore::Load, Failed to load joint data");
    }
    SetFrameRange(fStart, fEnd);
    return true;
}

bool V3DSkinModelActionCore::Save(VFile* pFile) const
{
    // The folder is left out because Load puts the title into the track folder it is given. A file
    // with another extension is saved as an empty string.
    const VString strTitle = VFCheckFileExt(m_strTrackSetFile, ".stck") ? VFGetFileTitle(m_strTrackSetFile) : VString();
    return BinaryWriter(*pFile).Write(GetName(), m_fStartFrame, m_fEndFrame, strTitle)
           || V3DFail("V3DSkinModelActionCore::Save, Failed to save action data");
}

void V3DSkinModelActionCore::SetName(const char* szName)
{
    V3DObject::SetName(szName);
    // The id ignores case, so names that differ only in case share one.
    m_uActionID = VStrCRC32NoCase(GetName());
}

void V3DSkinModelActionCore::SetFrameRange(float fStart, float fEnd)
{
    m_fStartFrame = fStart;
    m_fEndFrame = fEnd;
    m_iStartTime = FrameToTime(fStart, m_iFrameRate);
    m_iEndTime = FrameToTime(fEnd, m_iFrameRate);
    // From 100 ms to 400 ms the length is 301. Equal ends give 1, while an action whose range was
    // never set keeps 0, which stops an instance from updating.
    m_iLength = m_iEndTime - m_iStartTime + 1;
}

void V3DSkinModelActionCore::SetRank(int iChannel, int iRank)
{
    // Ranks are kept in one byte, so only 0 to 255 come back unchanged.
    if (IsChannel(iChannel))
        m_aRanks[iChannel] = static_cast<std::uint8_t>(iRank);
}

void V3DSkinModelActionCore::SetTrackSetFile(std::string_view file, bool bOwn)
{
    // Must run before the name and id change, since it releases the old set by them. It leaves a
    // borrowed set's pointer alone, hence the reset that follows.
    UnloadTrackSet();
    m_pTrackSet = nullptr;
    m_strTrackSetFile = file;
    m_uTrackSetID = VStrCRC32NoCase(m_strTrackSetFile);
    m_bOwnsTrackSet = bOwn;
}

bool V3DSkinModelActionCore::PrepareTrackSet()
{
    // Stamped when a play is prepared, not when it ends; the play count covers the time between.
    m_uLastUse = VGetMilliSecond32();
    if (m_uTrackSetID == 0)
        return false;
    // A borrowed set is looked up afresh each time, as its lifetime is not in this action's hands.
    // An owned one is created only when absent.
    if (!m_bOwnsTrackSet)
        m_pTrackSet = g_V3DTrackMan.FindTrackSet(m_uTrackSetID, m_strTrackSetFile);
    else if (!m_pTrackSet)
        m_pTrackSet = g_V3DTrackMan.CreateTrackSet(m_uTrackSetID, m_strTrackSetFile, false);
    return m_pTrackSet != nullptr;
}

bool V3DSkinModelActionCore::CanUnloadTrackSet(std::uint32_t dwNow) const
{
    // The unsigned difference stays right when the clock wraps: a last use at 4294967290 and a now
    // of 10 are 16 ms apart.
    return m_pTrackSet && m_bOwnsTrackSet && m_iPlayCount <= 0 && dwNow - m_uLastUse >= kKeepTrackSetMs;
}

void V3DSkinModelActionCore::UnloadTrackSet()
{
    if (!m_pTrackSet || !m_bOwnsTrackSet)
        return;
    g_V3DTrackMan.ReleaseTrackSet(m_uTrackSetID, m_strTrackSetFile);
    m_pTrackSet = nullptr;
}

std::optional<V3DPose> V3DSkinModelActionCore::GetJointState(int iJoint, int iTime) const
{
    const V3DBoneTracks* pTracks = m_pTrackSet ? m_pTrackSet->GetBoneTracks(iJoint) : nullptr;
    return pTracks ? pTracks->relative.Sample(iTime) : std::nullopt;
}

std::optional<V3DPose> V3DSkinModelActionCore::GetAbsJointState(int iJoint, int iTime) const
{
    const V3DBoneTracks* pTracks = m_pTrackSet ? m_pTrackSet->GetBoneTracks(iJoint) : nullptr;
    return pTracks ? pTracks->absolute.Sample(iTime) : std::nullopt;
}
