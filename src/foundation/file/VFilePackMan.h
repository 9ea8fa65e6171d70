#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class VFilePackage;
struct VSharedFile;

/// The open resource packages. They are opened at start-up and closed at shut-down; in between, any thread may
/// look files up.
class VFilePackMan {
public:
    VFilePackMan();
    ~VFilePackMan();

    /// The key id of this installation: the number in the environment variable TAKTORIN_PACKAGE_KEY (decimal, or
    /// hexadecimal after "0x"), or the built-in one. Both the editor and whatever fills packages set this id.
    static std::uint32_t GetConfiguredKeyId();
    /// Chooses the keys of the packages that are opened from now on.
    static bool SetPackageKey(std::uint32_t keyId);

    /// `name` is relative to the base directory: "gfx.pck" then answers for the paths under "gfx\".
    bool OpenFilePackage(std::string_view name, bool bCreate, bool bScrambled);
    bool CloseAllPackages();

    /// The first package that answers for the path, whether or not it has the file.
    VFilePackage* GetFilePck(std::string_view path) const;
    /// Unpacks a file by its full or relative path; null when no package delivers it.
    std::unique_ptr<VSharedFile> OpenSharedFile(std::string_view path) const;

private:
    std::vector<std::unique_ptr<VFilePackage>> m_aPackages;
};

extern VFilePackMan g_VFilePackMan;
