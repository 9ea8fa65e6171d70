#pragma once

#include "foundation/file/package/NameTree.h"
#include "foundation/file/package/PackageFormat.h"
#include "foundation/file/package/PartFile.h"
#include "foundation/memory/VMemory.h"

#include <optional>

/// Where a file lies in its package.
struct VPackageEntry {
    static constexpr std::size_t kNameSize = 260;
    static constexpr std::size_t kRecordSize = 276;

    VString strName; ///< relative to the base directory, so with the package's folder in front
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t storedLength = 0;

    bool IsCompressed() const { return storedLength < length; }
    std::uint32_t BytesInPackage() const { return IsCompressed() ? storedLength : length; }
    void Fields(Record& record);
};

/// An unpacked file. It does not depend on its package.
struct VSharedFile {
    VPackageEntry entry;
    VMemPtr<std::uint8_t[]> pData;

    std::span<const std::uint8_t> Bytes() const { return {pData.get(), entry.length}; }
};

/// One resource package: the files of one top-level folder, compressed and perhaps scrambled. Paths are relative
/// to the base directory, in any case and with either slash. Any number of threads may read at once, but none
/// while files are added.
class VFilePackage {
public:
    enum class Mode { OpenExisting, Create };

    // The results of Compress and Uncompress.
    static constexpr int kOk = 0;
    static constexpr int kBufferTooSmall = -1;
    static constexpr int kZlibError = -2;

    ~VFilePackage();

    /// Takes the keys that `VFilePackMan::SetPackageKey` chose.
    bool Open(std::string_view name, Mode mode, bool bScrambled);
    /// Writes the entry table of a created or changed package. False when that, or a write before it, failed.
    bool Close();

    /// Stores a file under a path such as "gfx\fire.gfx". It hides an earlier file of that path.
    bool AddFile(std::string_view path, std::span<const std::uint8_t> bytes);
    /// Stores every file below a disk folder, under the package's own folder.
    bool AddFolder(std::string_view sourceFolder);

    bool IsFileExist(std::string_view path, VPackageEntry* pEntry = nullptr, int* pIndex = nullptr) const;
    /// `*pSize` is the room in the buffer before, and the file's length after.
    bool ReadFile(const VPackageEntry& entry, void* pBuffer, std::size_t* pSize) const;
    /// Null when the file is missing or damaged.
    std::unique_ptr<VSharedFile> OpenSharedFile(std::string_view path) const;
    static void CloseSharedFile(std::unique_ptr<VSharedFile>& pFile) { pFile.reset(); }

    /// Makes an entry known by a name. False when the name is a folder's, or leads through a file.
    bool InsertFileToDir(std::string_view name, int entryIndex);

    /// Whether the path lies in the package's folder.
    bool Covers(std::string_view path) const;
    const VString& GetName() const { return m_strName; }
    /// "gfx\" for "gfx.pck".
    const VString& GetFolder() const { return m_strFolder; }
    std::span<const VPackageEntry> GetEntries() const { return m_aEntries; }
    bool IsReadOnly() const { return m_bReadOnly; }

    // zlib, at level 1. `*pOutputSize` is the room before, and the bytes written after.
    static int Compress(const void* pInput, std::size_t inputSize, void* pOutput, std::size_t* pOutputSize);
    static int Uncompress(const void* pInput, std::size_t inputSize, void* pOutput, std::size_t* pOutputSize);

private:
    friend class VFilePackMan;

    bool SetName(std::string_view name);
    bool Create(bool bScrambled);
    bool OpenExisting(bool bScrambled);
    std::optional<std::uint64_t> FindTotalLength();
    bool AcceptTrailer(const package::Trailer& trailer, bool bScrambled) const;
    bool ReadEntryTable(std::uint32_t entryCount, std::uint64_t tableEnd);
    bool ReadEntry(std::span<const std::uint8_t>& table);
    bool ReadStoredBytes(const VPackageEntry& entry, std::span<std::uint8_t> buffer) const;
    bool WriteEntryTable();
    bool IsScrambled() const { return m_uFlags == package::kScrambledFlag; }

    static inline package::Keys s_currentKeys = package::Keys::FromId(package::kBuiltInKeyId);

    package::PartFile m_file;
    package::NameTree m_names;
    package::Keys m_keys;
    std::vector<VPackageEntry> m_aEntries;
    VString m_strName;
    VString m_strFolder;
    std::uint32_t m_uTableOffset = 0; ///< also where the next file's data goes
    std::uint32_t m_uFlags = 0;
    bool m_bHasSizeHeader = false;
    bool m_bReadOnly = false;
    bool m_bChanged = false;
};
