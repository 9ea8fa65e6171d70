/*
 * Reads and writes packages, which hold an optional size header, the data of the files, a table of
 * entries and a trailer at the very end. Opening works backwards: the trailer is checked against
 * the keys and gives the place of the table, whose entries fill `m_aEntries` and the name tree
 * `m_names`. The tree yields indices into `m_aEntries`, so the two must grow together. Added files
 * are written where the table stood, and the new table reaches the disk only in `Close`. Stored
 * bytes are compressed first and scrambled second, and reading undoes this in reverse.
 */
#include "foundation/file/VFilePackage.h"

#include "foundation/file/VFilePath.h"
#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"
#include "platform/os/FileSystem.h"

#include <zlib.h>

#include <array>
#include <limits>

using package::NameTree;
using package::PartFile;
using package::SizeHeader;
using package::Trailer;

namespace {

/// The scrambled length and its check word, in front of each record of the entry table.
struct RecordPrefix {
    static constexpr std::size_t kSize = 8;

    std::uint32_t scrambledLength = 0;
    std::uint32_t checkWord = 0;

    void Fields(Record& record) { record.Value(scrambledLength, checkWord); }
};

// Offsets and lengths are stored in 32 bits, so a package cannot be longer than they can express.
constexpr std::uint64_t kMaxPackageLength = std::numeric_limits<std::uint32_t>::max();
// The upper bound for one entry: `StoredForm` never makes a record longer than it was.
constexpr std::uint64_t kMaxTableBytesPerEntry = RecordPrefix::kSize + VPackageEntry::kRecordSize;
/// Deflate cannot shrink data by more than this, which bounds what a damaged entry can make us allocate.
constexpr std::uint64_t kMaxCompressionRatio = 1032;
constexpr char kDamagedDataDump[] = "logs\\bad.dat";

// Brings a path into the spelling used in packages: "./gfx/a.dds " becomes "gfx\a.dds". One
// leading "./" is removed, and the case is kept.
std::string NormalizePath(std::string_view path)
{
    if (path.starts_with(".\\") || path.starts_with("./"))
        path.remove_prefix(2);
    while (path.ends_with(' '))
        path.remove_suffix(1);
    return os::Replace(path, '/', '\\');
}

// Names are entered and searched under this key, which makes lookups ignore case.
std::string LookupKey(std::string_view path)
{
    return os::ToLower(NormalizePath(path));
}

int ResultOf(int zlibResult)
{
    if (zlibResult == Z_OK)
        return VFilePackage::kOk;
    return zlibResult == Z_BUF_ERROR ? VFilePackage::kBufferTooSmall : VFilePackage::kZlibError;
}

/// The bytes as a package stores them: compressed when that makes them fewer.
std::vector<std::uint8_t> StoredForm(std::span<const std::uint8_t> bytes)
{
    // The output has only as much room as the input, so data that would grow makes `Compress` fail
    // and is stored as it is.
    std::vector<std::uint8_t> stored(bytes.size());
    std::size_t size = stored.size();
    // An equal size counts as not compressed. `DecodeEntry` depends on this: it takes a record of
    // full size for an uncompressed one.
    if (VFilePackage::Compress(bytes.data(), bytes.size(), stored.data(), &size) != VFilePackage::kOk
        || size >= bytes.size())
        return {bytes.begin(), bytes.end()};
    stored.resize(size);
    return stored;
}

bool UncompressExactly(std::span<const std::uint8_t> stored, std::span<std::uint8_t> output)
{
    std::size_t size = output.size();
    // Data that unpacks to fewer bytes than expected is as much a failure as data that does not
    // fit.
    return VFilePackage::Uncompress(stored.data(), stored.size(), output.data(), &size) == VFilePackage::kOk
           && size == output.size();
}

template <class Object>
bool Decode(std::span<const std::uint8_t> bytes, Object& object)
{
    VMemFile file(bytes);
    return BinaryReader(file).Read(object);
}

template <class Object>
bool ReadObjectAt(const PartFile& file, std::uint64_t offset, Object& object)
{
    std::array<std::uint8_t, Object::kSize> bytes;
    return file.ReadAt(offset, bytes) && Decode(bytes, object);
}

bool DecodeEntry(std::span<const std::uint8_t> stored, VPackageEntry& entry)
{
    std::array<std::uint8_t, VPackageEntry::kRecordSize> record;
    if (stored.size() == record.size())
        return Decode(stored, entry);
    return UncompressExactly(stored, record) && Decode(record, entry);
}

// `totalLength` is where the data must end; `ReadEntry` passes the table offset, so no entry may
// reach into the table. The sum is made in 64 bits because two 32-bit values could wrap round. 10
// stored bytes may claim at most 10320 unpacked ones.
bool IsPlausible(const VPackageEntry& entry, std::uint64_t totalLength)
{
    return entry.strName.View().size() < VPackageEntry::kNameSize
           && std::uint64_t{entry.offset} + entry.BytesInPackage() <= totalLength
           && entry.length <= entry.BytesInPackage() * kMaxCompressionRatio;
}

// Callers have to test for null; this path reports exhausted memory without an exception.
VMemPtr<std::uint8_t[]> AllocateBytes(std::size_t size)
{
    return VMemPtr<std::uint8_t[]>(static_cast<std::uint8_t*>(VMemAlloc(size)));
}

/// Logs why something failed, and is that failure.
bool Refuse(const char* szMessage)
{
    // The message is passed as an argument, so a percent sign in it is not read as a format.
    VFLog("%s", szMessage);
    return false;
}

} // namespace

// Order and sizes are those of the record on disk, so a change here makes existing packages
// unreadable. The last four bytes are skipped.
void VPackageEntry::Fields(Record& record)
{
    record.Value(FixedString(strName, kNameSize), offset, length, storedLength);
    record.Skip(sizeof(std::uint32_t));
}

VFilePackage::~VFilePackage()
{
    // The result is lost here. Whoever adds files should call `Close` and look at its result to
    // learn whether the table was written.
    Close();
}

bool VFilePackage::Open(std::string_view name, Mode mode, bool bScrambled)
{
    // Copied, because `name` may refer to `m_strName`, which `Close` empties.
    const VString ownName = name;
    Close();
    if (mode != Mode::OpenExisting && mode != Mode::Create) {
        VFLog("VFilePackage::Open(), Unknown open mode [%d]!", static_cast<int>(mode));
        return false;
    }
    // A copy, so that reading and the later writing of the table use the same keys even if
    // `SetPackageKey` is called in between.
    m_keys = s_currentKeys;
    if (SetName(ownName) && (mode == Mode::Create ? Create(bScrambled) : OpenExisting(bScrambled)))
        return true;
    // Drops entries read before the failure. Nothing is written, since `m_bChanged` is still false
    // on this way.
    Close();
    return false;
}

bool VFilePackage::SetName(std::string_view name)
{
    if (name.empty())
        return Refuse("VFilePackage::Open(), can not open a null or empty file name!");
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return Refuse("VFilePackage::Open(), only file with extension can be opened!");
    m_strName = name;
    // "gfx.pck" answers for "gfx\". The backslash at the end keeps it from also covering
    // "gfx2\a.dds".
    m_strFolder = NormalizePath(name.substr(0, dot)) + '\\';
    return true;
}

bool VFilePackage::Create(bool bScrambled)
{
    const VString path = VFGetFullPath(m_strName);
    if (!m_file.Open(path, os::FileMode::Create)) {
        VFLog("VFilePackage::Open(), Can not create file [%s]", path.c_str());
        return false;
    }
    // The first file goes directly behind the size header, which `WriteEntryTable` fills in on
    // closing.
    m_uTableOffset = SizeHeader::kSize;
    m_uFlags = bScrambled ? package::kScrambledFlag : 0;
    m_bHasSizeHeader = true;
    // Makes `Close` write a table and a trailer even if no file is ever added.
    m_bChanged = true;
    return true;
}

bool VFilePackage::OpenExisting(bool bScrambled)
{
    const VString path = VFGetFullPath(m_strName);
    // A file that cannot be opened for update is tried again for reading only, and `AddFile` then
    // refuses.
    m_bReadOnly = !m_file.Open(path, os::FileMode::Update);
    const bool bOpened = !m_bReadOnly || m_file.Open(path, os::FileMode::Read);
    const std::optional<std::uint64_t> length = bOpened ? FindTotalLength() : std::nullopt;
    if (!length) {
        VFLog("VFilePackage::Open(), Can not open file [%s]", path.c_str());
        return false;
    }

    Trailer trailer;
    // The length is compared first, since the subtraction would wrap round for a file shorter than
    // a trailer.
    if (*length < Trailer::kSize || !ReadObjectAt(m_file, *length - Trailer::kSize, trailer)
        || (trailer.version != package::kVersion && trailer.version != package::kOldestVersion))
        return Refuse("VFilePackage::Open(), Incorrect version!");
    if (!AcceptTrailer(trailer, bScrambled))
        return false;

    m_uFlags = trailer.flags;
    // Decoded only after `AcceptTrailer` has compared the guard words, because with other keys the
    // offset would be meaningless.
    m_uTableOffset = trailer.scrambledTableOffset ^ m_keys.a;
    return ReadEntryTable(trailer.entryCount, *length - Trailer::kSize);
}

std::optional<std::uint64_t> VFilePackage::FindTotalLength()
{
    SizeHeader header;
    // Remembered for `WriteEntryTable`: in a package without this header, byte 0 may belong to
    // other data and must not be overwritten.
    m_bHasSizeHeader = ReadObjectAt(m_file, 0, header) && header.IsPresent();
    if (!m_bHasSizeHeader)
        return m_file.Length();
    // The first part must be full, or a damaged length would leave an empty overflow part behind.
    if (header.totalLength >= PartFile::kFirstPartLimit
        && (m_file.Length() < PartFile::kFirstPartLimit || !m_file.OpenOverflow()))
        return std::nullopt;
    return header.totalLength;
}

bool VFilePackage::AcceptTrailer(const Trailer& trailer, bool bScrambled) const
{
    if (!trailer.HasBanner())
        return false;
    // The caller must know whether the package is scrambled; a mismatch in either direction is
    // refused.
    if (((trailer.flags & package::kScrambledFlag) != 0) != bScrambled)
        return Refuse("VFilePackage::Open(), wrong encrypt flag");
    if (trailer.guard1 != m_keys.guard1 || trailer.guard2 != m_keys.guard2) {
        VFLog("VFilePackage::Open(), GuardBytes corrupted [%s]", m_strName.c_str());
        return false;
    }
    return true;
}

bool VFilePackage::ReadEntryTable(std::uint32_t entryCount, std::uint64_t tableEnd)
{
    // Keeps the subtraction below from wrapping round.
    if (m_uTableOffset > tableEnd)
        return Refuse("VFilePackage::Open(), Check Byte Error!");
    // Limited both by the bytes that exist and by the number of entries, so a wrong count in the
    // trailer cannot cause a huge allocation.
    const std::size_t size = std::min(tableEnd - m_uTableOffset, entryCount * kMaxTableBytesPerEntry);
    const VMemPtr<std::uint8_t[]> pTable = AllocateBytes(size);
    if (!pTable)
        return Refuse("VFilePackage::Open(), Not enough memory !");
    if (!m_file.ReadAt(m_uTableOffset, {pTable.get(), size}))
        return Refuse("VFilePackage::Open(), decode file entry fail!");

    std::span<const std::uint8_t> table(pTable.get(), size);
    try {
        for (std::uint32_t i = 0; i < entryCount; ++i) {
            // One unreadable entry fails the whole package, because the start of the next one is
            // known only from its length.
            if (!ReadEntry(table))
                return false;
        }
    } catch (const std::bad_alloc&) {
        return Refuse("VFilePackage::Open(), Not enough memory!");
    }
    return true;
}

// Takes one record off the front of `table`: first the prefix, then as many bytes as it announces.
// If the keys were a = 0x0F and b = 0xF0, a record of 0x40 bytes would have the length word 0x4F
// and the check word 0xBF.
bool VFilePackage::ReadEntry(std::span<const std::uint8_t>& table)
{
    RecordPrefix prefix;
    if (table.size() < RecordPrefix::kSize || !Decode(table.first(RecordPrefix::kSize), prefix)
        || prefix.checkWord != (prefix.scrambledLength ^ m_keys.b))
        return Refuse("VFilePackage::Open(), Check Byte Error!");
    table = table.subspan(RecordPrefix::kSize);

    const std::size_t length = prefix.scrambledLength ^ m_keys.a;
    VPackageEntry entry;
    if (length > table.size() || !DecodeEntry(table.first(length), entry) || !IsPlausible(entry, m_uTableOffset))
        return Refuse("VFilePackage::Open(), decode file entry fail!");
    table = table.subspan(length);

    // An entry whose name is in conflict cannot be found, but the others can.
    m_aEntries.push_back(entry);
    // The index is that of the entry just appended, which is why the entry goes in first.
    InsertFileToDir(entry.strName, static_cast<int>(m_aEntries.size() - 1));
    return true;
}

bool VFilePackage::Close()
{
    // The table needs the entries, the keys and the open file, so it is written before anything is
    // closed or cleared. A failure does not stop the rest, but it makes the result false.
    const bool bTableWritten = !m_bChanged || WriteEntryTable();
    const bool bClosed = m_file.Close();
    m_aEntries.clear();
    m_names.Clear();
    m_strName.Empty();
    m_strFolder.Empty();
    m_bChanged = false;
    m_bReadOnly = false;
    return bTableWritten && bClosed;
}

bool VFilePackage::WriteEntryTable()
{
    // Table and trailer are put together in memory, so an encoding error is noticed before the
    // file is touched.
    VMemFile tail;
    BinaryWriter writer(tail);
    for (const VPackageEntry& entry : m_aEntries) {
        VMemFile record;
        writer.Check(BinaryWriter(record).Write(entry));
        const std::vector<std::uint8_t> stored = StoredForm(record.GetBytes());
        // The counterpart of `ReadEntry`: the check word is made from the scrambled length, not
        // from the plain one.
        const std::uint32_t scrambledLength = static_cast<std::uint32_t>(stored.size()) ^ m_keys.a;
        writer.Write(RecordPrefix{scrambledLength, scrambledLength ^ m_keys.b}, std::span(stored));
    }
    writer.Write(Trailer{.guard1 = m_keys.guard1,
                         .scrambledTableOffset = m_uTableOffset ^ m_keys.a,
                         .flags = m_uFlags,
                         .guard2 = m_keys.guard2,
                         .entryCount = static_cast<std::uint32_t>(m_aEntries.size())});

    const std::uint64_t length = m_uTableOffset + tail.GetFileLength();
    // The file is cut behind the trailer, because `OpenExisting` looks for the trailer at the end
    // and remains of a longer table would be in its place.
    if (!writer.Ok() || !m_file.WriteAt(m_uTableOffset, tail.GetBytes()) || !m_file.CutTo(length))
        return false;
    if (!m_bHasSizeHeader)
        return true;
    VMemFile head;
    // Comes last, when the tail it describes is on disk. The length fits 32 bits because `AddFile`
    // keeps room for the largest possible table.
    return BinaryWriter(head).Write(SizeHeader{.totalLength = static_cast<std::uint32_t>(length)})
           && m_file.WriteAt(0, head.GetBytes());
}

bool VFilePackage::AddFile(std::string_view path, std::span<const std::uint8_t> bytes)
{
    const VString name = NormalizePath(path);
    const auto refuse = [&name](const char* szReason) {
        VFLog("VFilePackage::AddFile(), Can not add file [%s]: %s", name.c_str(), szReason);
        return false;
    };
    if (!m_file.IsOpen() || m_bReadOnly)
        return refuse("the package is not open for writing");
    // The name needs room for a NUL within `kNameSize`, the same limit that `IsPlausible` applies
    // on reading.
    if (name.IsEmpty() || name.View().size() >= VPackageEntry::kNameSize)
        return refuse("the name is empty or too long");
    if (bytes.size() > kMaxPackageLength)
        return refuse("the file is too large");

    std::vector<std::uint8_t> stored = StoredForm(bytes);
    // Assumes that no record can be compressed, with the new entry counted in. A file that passes
    // therefore leaves enough room for the table in `Close`.
    const std::uint64_t tableBytes = (m_aEntries.size() + 1) * kMaxTableBytesPerEntry;
    if (m_uTableOffset + stored.size() + tableBytes + Trailer::kSize > kMaxPackageLength)
        return refuse("the package is full");
    if (IsScrambled())
        package::Scramble(stored);

    m_bChanged = true; // the data overwrites the table on disk, whatever comes of it
    if (!m_file.WriteAt(m_uTableOffset, stored))
        return refuse("writing failed");
    // Entered only after the data is written, with the index that the entry is about to get. On a
    // conflict the table offset stays, so the next file overwrites these bytes.
    if (!InsertFileToDir(name, static_cast<int>(m_aEntries.size())))
        return refuse("the name is in conflict with another");

    const auto storedLength = static_cast<std::uint32_t>(stored.size());
    m_aEntries.push_back({name, m_uTableOffset, static_cast<std::uint32_t>(bytes.size()), storedLength});
    // The next file, or the table, starts here: after 300 stored bytes at offset 1000 it is 1300.
    m_uTableOffset += storedLength;
    return true;
}

// Stops at the first file that cannot be read or added; the ones before it stay in the package.
// Names are put under the package's own folder, since `Covers` would not find them elsewhere.
bool VFilePackage::AddFolder(std::string_view sourceFolder)
{
    if (!os::IsFolder(sourceFolder))
        return false;
    for (const std::string& name : os::ListFilesBelow(sourceFolder)) {
        const std::optional<std::string> content = os::ReadWholeFile(VFGetFullPathOf(sourceFolder, name));
        if (!content
            || !AddFile(m_strFolder + name, {reinterpret_cast<const std::uint8_t*>(content->data()), content->size()}))
            return false;
    }
    return true;
}

bool VFilePackage::InsertFileToDir(std::string_view name, int entryIndex)
{
    const NameTree::Insertion result = m_names.Insert(LookupKey(name), entryIndex);
    if (result == NameTree::Insertion::FileOnTheWay)
        VFLog("VFilePackage::InsertFileToDir(), Directory conflict:%s", VString(name).c_str());
    // False for every outcome but `Done`, though only a directory conflict is logged here.
    return result == NameTree::Insertion::Done;
}

bool VFilePackage::Covers(std::string_view path) const
{
    return m_file.IsOpen() && os::StartsWithNoCase(NormalizePath(path), m_strFolder);
}

bool VFilePackage::IsFileExist(std::string_view path, VPackageEntry* pEntry, int* pIndex) const
{
    const int index = m_names.Find(LookupKey(path));
    // A negative index becomes a huge number in the cast, so one comparison turns away both kinds
    // of bad index.
    if (static_cast<std::size_t>(index) >= m_aEntries.size())
        return false;
    if (pEntry)
        *pEntry = m_aEntries[static_cast<std::size_t>(index)];
    if (pIndex)
        *pIndex = index;
    return true;
}

// `*pSize` is the room in the buffer on entry and the file's length afterwards. It is changed
// before the data is read, so it says nothing about success.
bool VFilePackage::ReadFile(const VPackageEntry& entry, void* pBuffer, std::size_t* pSize) const
{
    if (*pSize < entry.length)
        return Refuse("VFilePackage::ReadFile(), Buffer is too small!");
    *pSize = entry.length;
    const std::span output(static_cast<std::uint8_t*>(pBuffer), entry.length);
    // Uncompressed data goes straight into the caller's buffer without a second block.
    if (!entry.IsCompressed())
        return ReadStoredBytes(entry, output);

    const VMemPtr<std::uint8_t[]> pStored = AllocateBytes(entry.storedLength);
    if (!pStored)
        return false;
    const std::span stored(pStored.get(), entry.storedLength);
    if (!ReadStoredBytes(entry, stored))
        return false;
    if (UncompressExactly(stored, output))
        return true;
    // Keeps the stored bytes, already unscrambled, for examination. Whether this write succeeds
    // does not affect the result.
    os::WriteWholeFile(kDamagedDataDump, {reinterpret_cast<const char*>(stored.data()), stored.size()});
    return false;
}

bool VFilePackage::ReadStoredBytes(const VPackageEntry& entry, std::span<std::uint8_t> buffer) const
{
    if (!m_file.ReadAt(entry.offset, buffer))
        return false;
    // Done in place and on the whole stored block, before any unpacking, since `AddFile` scrambled
    // the compressed bytes.
    if (IsScrambled())
        package::Unscramble(buffer);
    return true;
}

// Null stands for a missing file, exhausted memory and damaged data alike; the log tells them
// apart, except for missing textures, which are not logged.
std::unique_ptr<VSharedFile> VFilePackage::OpenSharedFile(std::string_view path) const
{
    auto pFile = std::make_unique<VSharedFile>();
    if (!IsFileExist(path, &pFile->entry)) {
        if (!VFIsTexturePath(path))
            VFLog("VFilePackage::OpenSharedFile, Failed to find file [%s] in package !", NormalizePath(path).c_str());
        return nullptr;
    }
    std::size_t size = pFile->entry.length;
    pFile->pData = AllocateBytes(size);
    if (!pFile->pData) {
        VFLog("VFilePackage::OpenSharedFile, Not enough memory!");
        return nullptr;
    }
    if (!ReadFile(pFile->entry, pFile->pData.get(), &size)) {
        VFLog("VFilePackage::OpenSharedFile, Failed to read file data [%s] !", NormalizePath(path).c_str());
        return nullptr;
    }
    return pFile;
}

// `*pOutputSize` is the room on entry and the bytes produced on return. zlib expects a pointer to
// `unsigned long` there, so this compiles only where `std::size_t` is that type.
int VFilePackage::Compress(const void* pInput, std::size_t inputSize, void* pOutput, std::size_t* pOutputSize)
{
    return ResultOf(compress2(static_cast<Bytef*>(pOutput), pOutputSize, static_cast<const Bytef*>(pInput), inputSize,
                              Z_BEST_SPEED));
}

int VFilePackage::Uncompress(const void* pInput, std::size_t inputSize, void* pOutput, std::size_t* pOutputSize)
{
    return ResultOf(
        uncompress(static_cast<Bytef*>(pOutput), pOutputSize, static_cast<const Bytef*>(pInput), inputSize));
}
