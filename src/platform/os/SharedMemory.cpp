/*
 * Shares named blocks of memory between processes, with file locks to tell who uses them. Open
 * takes the write lock if it can, sets the block up as its creator, and then changes to the read
 * lock that every user keeps; others wait for that change and join. Map makes the bytes reachable,
 * and Close removes the name if no other user is left.
 */
#include "platform/os/SharedMemory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Every user of a block holds a read lock on it, which the system drops when the process ends in any way. So whoever
// gets the write lock is alone, and may set the block up or remove it.
namespace os {
namespace {

constexpr int kMaxOpenAttempts = 16;

std::string g_strNameSuffix;

std::string SystemName(std::string_view name)
{
    return '/' + std::string(name) + g_strNameSuffix;
}

struct flock WholeObject(short lockType)
{
    // A start and length of 0 cover the whole object, however it grows.
    struct flock range = {};
    range.l_type = lockType;
    range.l_whence = SEEK_SET;
    return range;
}

bool TryLockAlone(const Descriptor& object)
{
    struct flock range = WholeObject(F_WRLCK);
    return fcntl(object.Get(), F_OFD_SETLK, &range) == 0;
}

bool LockShared(const Descriptor& object)
{
    // For the creator this turns its write lock into a read lock. A joiner waits here until the
    // set-up is done.
    struct flock range = WholeObject(F_RDLCK);
    return TEMP_FAILURE_RETRY(fcntl(object.Get(), F_OFD_SETLKW, &range)) == 0;
}

struct stat StatusOf(const Descriptor& object)
{
    struct stat status = {};
    fstat(object.Get(), &status);
    return status;
}

bool WasRemoved(const Descriptor& object)
{
    return StatusOf(object).st_nlink == 0;
}

Descriptor OpenPrivate(const std::string& systemName, int flags)
{
    Descriptor object(shm_open(systemName.c_str(), O_RDWR | flags, S_IRUSR | S_IWUSR));
    const struct stat status = StatusOf(object);
    // A block of another user, or one open to group or others, is closed and looks to callers like
    // a failed open.
    if (status.st_uid != geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        object.Close();
    return object;
}

bool SetUp(const Descriptor& object, std::size_t size, std::span<const std::uint8_t> initial)
{
    const auto writeInitial = [&] {
        return pwrite(object.Get(), initial.data(), initial.size(), 0) == std::ssize(initial);
    };
    // Cutting to 0 first discards what a killed process left behind. Growing afterwards fills the
    // rest with zeros: 4 initial bytes in a block of 16 leave 12 zero bytes.
    return ftruncate(object.Get(), 0) == 0 && (initial.empty() || writeInitial())
           && ftruncate(object.Get(), static_cast<off_t>(size)) == 0;
}

} // namespace

void SetSharedNameSuffix(std::string_view suffix)
{
    g_strNameSuffix = suffix;
}

bool SharedMemory::Open(std::string_view name, std::size_t size, std::span<const std::uint8_t> initial)
{
    Close();
    m_strSystemName = SystemName(name);
    m_nSize = size;

    // Another attempt is needed when the last user removes the block just as we join it.
    for (int attempt = 0; attempt < kMaxOpenAttempts; ++attempt) {
        Descriptor object = OpenPrivate(m_strSystemName, O_CREAT);
        if (!object.IsOpen())
            return false;

        const bool alone = TryLockAlone(object);
        if ((alone && !SetUp(object, size, initial)) || !LockShared(object))
            return false;
        // The block may have lost its name while we waited, or its creator may have failed and
        // left it too short. Access to a mapping past the object's end would raise SIGBUS.
        if (WasRemoved(object) || static_cast<std::size_t>(StatusOf(object).st_size) < size)
            continue;

        m_object = std::move(object);
        m_bCreator = alone;
        return true;
    }
    return false;
}

bool SharedMemory::Map()
{
    if (!m_view.empty())
        return true;

    void* address = mmap(nullptr, m_nSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_object.Get(), 0);
    if (address == MAP_FAILED)
        return false;
    m_view = {static_cast<std::uint8_t*>(address), m_nSize};
    return true;
}

void SharedMemory::Close()
{
    if (!m_view.empty())
        munmap(m_view.data(), m_view.size());
    // The write lock is granted only to the last user. Removing the name under it lets a waiting
    // joiner see the removal and try again. A block already removed is skipped, since the name may
    // belong to a newer one.
    if (m_object.IsOpen() && TryLockAlone(m_object) && !WasRemoved(m_object))
        shm_unlink(m_strSystemName.c_str());

    m_object.Close();
    m_view = {};
    m_bCreator = false;
}

bool SharedMemory::IsInUse(std::string_view name)
{
    const Descriptor object = OpenPrivate(SystemName(name), 0);
    struct flock range = WholeObject(F_WRLCK);
    // Only asks whether a write lock would be possible, and takes none. A block left by a killed
    // process has no lock and is not in use.
    return object.IsOpen() && fcntl(object.Get(), F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

} // namespace os
