#include "support/platform/PrivateSharedNames.h"

#include "platform/os/Clock.h"
#include "platform/os/Process.h"
#include "platform/os/SharedMemory.h"

#include <filesystem>

namespace {

constexpr char kObjectFolder[] = "/dev/shm/";

} // namespace

PrivateSharedNames::PrivateSharedNames()
    : m_strSuffix(".test-" + std::to_string(os::CurrentProcessId()) + '-' + std::to_string(os::SystemNanoseconds()))
{
    os::SetSharedNameSuffix(m_strSuffix);
}

PrivateSharedNames::~PrivateSharedNames()
{
    os::SetSharedNameSuffix({});
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(kObjectFolder, ignored)) {
        if (entry.path().native().ends_with(m_strSuffix))
            std::filesystem::remove(entry.path(), ignored);
    }
}

std::string PrivateSharedNames::OnDisk(const std::string& name) const
{
    return kObjectFolder + name + m_strSuffix;
}
