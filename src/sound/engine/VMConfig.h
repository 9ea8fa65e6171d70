#pragma once

#include <vector>

/// The section "vmedia" of the engine's configuration file, read on construction.
class VMConfig {
public:
    /// The run environment in which no output is opened and no sound file is read.
    static constexpr int kPureServer = 4;

    VMConfig();
    virtual ~VMConfig() = default;

    /// One for the process: -1 before the first configuration, and kept by later ones that do not name it.
    static int GetRunEnvironment();
    static bool IsPureServer() { return GetRunEnvironment() == kPureServer; }

    bool GetForceFeedback() const { return m_bForceFeedback; }
    /// 0 loads sounds as they are; 1 and 2 lower their sample rates.
    int GetSoundQuality() const { return m_iSoundQuality; }
    int GetSoundUpdateInterval() const { return m_iSoundUpdateInterval; }
    int Get2DSoundBufferCount() const { return m_i2DSoundBufferCount; }
    const std::vector<int>& Get3DSoundGroupSizes() const { return m_a3DSoundGroupSizes; }
    int GetMaxCachedFileSize() const { return m_iMaxCachedFileSize; }
    int GetMaxFileCacheSize() const { return m_iMaxFileCacheSize; }

private:
    static constexpr int kDefaultGroupSize = 64;

    bool m_bForceFeedback = true;
    int m_iSoundQuality = 0;
    int m_iSoundUpdateInterval = 100; ///< milliseconds
    int m_i2DSoundBufferCount = 64;
    std::vector<int> m_a3DSoundGroupSizes{kDefaultGroupSize};
    int m_iMaxCachedFileSize = 256'000;
    int m_iMaxFileCacheSize = 10'485'760;
};
