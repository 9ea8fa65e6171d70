/*
 * Opens a disk file for reading without checking a tag, and makes the calls that write or that
 * read lines and strings fail.
 */
#include "foundation/file/VWin32File.h"

bool VWin32File::Open(std::string_view path, std::uint32_t flags)
{
    Close();
    SetName(path);
    if (!(flags & VFOPEN_READ) || !OpenOnDisk(GetFullName(), flags))
        return false;
    m_uFileTime = 0;
    return true;
}

bool VWin32File::Write(const void*, std::size_t, std::size_t* pCount)
{
    return RefuseWrite(pCount);
}

bool VWin32File::ReadLine(char*, std::size_t, std::size_t*)
{
    return false;
}

bool VWin32File::ReadString(VString&)
{
    return false;
}

bool VWin32File::ReadString(char*, std::size_t, std::size_t*)
{
    return false;
}

// A file that exists but cannot be opened for reading counts as absent.
bool VWin32FileExists(std::string_view path)
{
    return os::File().Open(path, os::FileMode::Read);
}
