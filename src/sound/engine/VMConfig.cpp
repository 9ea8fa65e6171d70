/*
 * Reads the settings by handing each current value to the file as the default, so a missing file
 * or key leaves the member as its initialiser set it. The run environment is the exception: it
 * lives outside the object and is shared by every configuration in the process.
 */
#include "sound/engine/VMConfig.h"

#include "foundation/file/VIniFile.h"

#include <algorithm>

namespace {

constexpr char kSection[] = "vmedia";
constexpr int kUnsetEnvironment = -1;

/// Far beyond any use; it keeps a mistyped count from taking all memory.
constexpr int kMaxCount = 4096;

int g_iRunEnvironment = kUnsetEnvironment;

int ToCount(int value)
{
    return std::clamp(value, 0, kMaxCount);
}

} // namespace

VMConfig::VMConfig()
{
    // Set before the file is opened, so that a missing file leaves 0 and not -1. A value from an
    // earlier configuration stays.
    if (g_iRunEnvironment == kUnsetEnvironment)
        g_iRunEnvironment = 0;

    VIniFile ini;
    if (!ini.Open("Configs\\velmarin.cfg"))
        return;
    const auto read = [&ini](const char* szKey, int current) { return ini.GetValueAsInt(kSection, szKey, current); };

    g_iRunEnvironment = read("run_env", g_iRunEnvironment);
    m_bForceFeedback = read("force_feed_back", m_bForceFeedback) != 0;
    m_iSoundQuality = read("sound_quality", m_iSoundQuality);
    m_iSoundUpdateInterval = read("sound_update_interval", m_iSoundUpdateInterval);
    m_i2DSoundBufferCount = ToCount(read("2d_sound_buffer_num", m_i2DSoundBufferCount));
    m_iMaxCachedFileSize = read("max_cached_file_size", m_iMaxCachedFileSize);
    m_iMaxFileCacheSize = read("max_file_cache_size", m_iMaxFileCacheSize);

    // A count of 3 makes three groups of 64 before the sizes are read over them.
    m_a3DSoundGroupSizes.assign(ToCount(read("3d_sound_group_num", 1)), kDefaultGroupSize);
    ini.GetValueAsIntArray(kSection, "3d_sound_group_size", m_a3DSoundGroupSizes);
    // Sizes come straight from the file, so they are limited last: -5 becomes 0 and 5000 becomes
    // 4096.
    std::ranges::transform(m_a3DSoundGroupSizes, m_a3DSoundGroupSizes.begin(), ToCount);
}

int VMConfig::GetRunEnvironment()
{
    return g_iRunEnvironment;
}
