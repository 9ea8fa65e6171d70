#include "VPhysXIntegration/base/VPhysXStringManager.h"

#include "VPhysXIntegration/base/VPhysXMutex.h"

#include <string>
#include <unordered_set>

namespace {

/// What the byte count charges for a name on top of its characters: two links and the terminator.
constexpr std::size_t kNodeOverhead = 9;

struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
};

struct Pool {
    VPhysXMutex lock;
    std::unordered_set<std::string, TextHash, std::equal_to<>> names; ///< Its nodes never move.
    std::size_t byteCount = 0;
};

// Made before and destroyed after every other static, since any of them may hold a descriptor.
[[gnu::init_priority(101)]] Pool g_Pool;

} // namespace

const char* VPhysXStringManager::GetString(std::string_view text)
{
    if (text.empty())
        return nullptr;

    const VPhysXScopedLock lock(g_Pool.lock);
    auto name = g_Pool.names.find(text);
    if (name == g_Pool.names.end()) {
        name = g_Pool.names.emplace(text).first;
        g_Pool.byteCount += text.size() + kNodeOverhead;
    }
    return name->c_str();
}

void VPhysXStringManager::Release()
{
    const VPhysXScopedLock lock(g_Pool.lock);
    g_Pool.names.clear();
    g_Pool.byteCount = 0;
}

std::size_t VPhysXStringManager::GetNodeCount()
{
    const VPhysXScopedLock lock(g_Pool.lock);
    return g_Pool.names.size();
}

std::size_t VPhysXStringManager::GetByteCount()
{
    const VPhysXScopedLock lock(g_Pool.lock);
    return g_Pool.byteCount;
}
