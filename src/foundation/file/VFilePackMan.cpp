/*
 * Keeps the open packages in the order in which they were opened and sends each lookup to the
 * first one that covers the path. Packages take their keys when they are opened, so
 * `SetPackageKey` has to come before `OpenFilePackage`.
 */
#include "foundation/file/VFilePackMan.h"

#include "foundation/file/VFilePackage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/TextLine.h"
#include "platform/os/Environment.h"
#include "platform/os/Numbers.h"

// Defined here and not in the header, because destroying the `unique_ptr` elements needs the
// complete `VFilePackage`.
VFilePackMan::VFilePackMan() = default;
VFilePackMan::~VFilePackMan() = default;

std::uint32_t VFilePackMan::GetConfiguredKeyId()
{
    const std::string setting = os::EnvironmentVariable("TAKTORIN_PACKAGE_KEY").value_or("");
    std::uint32_t keyId = 0;
    // "0x1F" and "31" both give 31; a setting that is missing or not a number gives the built-in
    // id.
    if (ScanLine(setting, "0x%x", keyId))
        return keyId;
    return os::ParseNumber<std::uint32_t>(setting).value_or(package::kBuiltInKeyId);
}

bool VFilePackMan::SetPackageKey(std::uint32_t keyId)
{
    // Packages that are already open keep the copy they made in `VFilePackage::Open`.
    VFilePackage::s_currentKeys = package::Keys::FromId(keyId);
    return true;
}

bool VFilePackMan::OpenFilePackage(std::string_view name, bool bCreate, bool bScrambled)
{
    try {
        auto pPackage = std::make_unique<VFilePackage>();
        const auto mode = bCreate ? VFilePackage::Mode::Create : VFilePackage::Mode::OpenExisting;
        if (pPackage->Open(name, mode, bScrambled)) {
            m_aPackages.push_back(std::move(pPackage));
            return true;
        }
        VFLog("VFilePackMan::OpenFilePackage(), Can not open package [%s]", VString(name).c_str());
    } catch (const std::bad_alloc&) {
        VFLog("VFilePackMan::OpenFilePackage(), Not enough memory!");
    }
    return false;
}

bool VFilePackMan::CloseAllPackages()
{
    bool bAllClosed = true;
    // `Close` stands first in the condition, so that a failure does not keep the remaining
    // packages from being closed.
    for (const auto& pPackage : m_aPackages)
        bAllClosed = pPackage->Close() && bAllClosed;
    m_aPackages.clear();
    return bAllClosed;
}

VFilePackage* VFilePackMan::GetFilePck(std::string_view path) const
{
    for (const auto& pPackage : m_aPackages) {
        if (pPackage->Covers(path))
            return pPackage.get();
    }
    return nullptr;
}

std::unique_ptr<VSharedFile> VFilePackMan::OpenSharedFile(std::string_view path) const
{
    // Packages answer for relative paths only, so a full path has to be shortened before the
    // search.
    const VString relative = VFGetRelativePath(path);
    const VFilePackage* pPackage = GetFilePck(relative);
    return pPackage ? pPackage->OpenSharedFile(relative) : nullptr;
}
