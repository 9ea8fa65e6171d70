/*
 * Runs a caller's steps on an archive over a memory file, to store or to load. Both directions set
 * the version before the first step.
 */
#include "support/TBFWEditorLib/ArchiveBytes.h"

#include "foundation/file/VMemFile.h"

Bytes StoreArchive(const std::function<void(FWArchive&)>& steps, std::int32_t version)
{
    VMemFile file;
    FWArchive ar(&file, FWArchive::Store);
    ar.SetVersion(version);
    steps(ar);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

std::optional<FWArchiveCause> LoadArchive(ByteView bytes, const std::function<void(FWArchive&)>& steps,
                                          std::int32_t version)
{
    VMemFile file(bytes);
    FWArchive ar(&file, FWArchive::Load);
    ar.SetVersion(version);
    // Only archive exceptions become a result; any other exception reaches the test.
    try {
        steps(ar);
    } catch (const FWExceptionArchive& exception) {
        return exception.m_cause;
    }
    return std::nullopt;
}
