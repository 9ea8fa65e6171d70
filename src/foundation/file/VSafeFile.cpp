/*
 * Writing goes to a temporary beside the target, and a non-empty m_strTemporary means that there
 * is still a file to delete. Close removes whatever it names, so Commit clears it only after the
 * rename has succeeded.
 */
#include "foundation/file/VSafeFile.h"

#include "platform/os/FileSystem.h"

VSafeFile::~VSafeFile()
{
    VSafeFile::Close();
}

bool VSafeFile::Open(std::string_view path, std::uint32_t flags)
{
    Close();
    SetName(path);
    if (!(flags & VFOPEN_CREATE) || (flags & VFOPEN_READ) || GetFullName().IsEmpty())
        return false;

    os::RemoveAbandonedTemporariesBeside(GetFullName());
    m_strTemporary = os::TemporaryPathBeside(GetFullName());
    if (OpenOnDisk(m_strTemporary, flags) && WriteTag())
        return true;
    Close();
    return false;
}

bool VSafeFile::Close()
{
    // A file still open here was never closed by a commit, so its content is about to be lost.
    const bool bNothingLost = !IsOpen();
    VFile::Close();
    if (!m_strTemporary.empty())
        os::RemoveFile(m_strTemporary);
    m_strTemporary.clear();
    return bNothingLost;
}

bool VSafeFile::Commit()
{
    // The chain stops at the first failure, so the rename happens only after the bytes are synced
    // and the file is closed.
    const bool bSaved =
        IsOpen() && m_diskFile.Sync() && VFile::Close() && os::ReplaceFile(m_strTemporary, GetFullName());
    if (bSaved)
        m_strTemporary.clear();
    Close();
    return bSaved;
}
