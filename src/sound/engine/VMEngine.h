#pragma once

#include <memory>

class VMConfig;
class VMSoundEngine;
class VMThrumlink;
class VMVideoEngine;
struct VMSoundDeviceParams;

/// The root of the media layer: its log, its configuration, and the sound, video and force-feedback engines.
/// Call Init, then InitSoundEngine, InitVideoEngine and InitThrumlink.
class VMEngine {
public:
    VMEngine();
    virtual ~VMEngine();

    /// The window is only kept, and may be null.
    bool Init(void* pDeviceWindow);
    bool InitSoundEngine(const VMSoundDeviceParams& params, bool use3D);
    bool InitVideoEngine();
    /// With the idle wrapper, or with one that drives a device.
    bool InitThrumlink(const char* szEffectFile);
    bool InitThrumlink(const char* szEffectFile, std::unique_ptr<VMThrumlink> pThrumlink);
    bool Release();

    bool Tick();

    // Each is null until its Init.
    VMConfig* GetConfig() const { return m_pConfig.get(); }
    VMSoundEngine* GetSoundEngine() const { return m_pSoundEngine.get(); }
    VMVideoEngine* GetVideoEngine() const { return m_pVideoEngine.get(); }
    VMThrumlink* GetThrumlink() const { return m_pThrumlink.get(); }

    void* GetDeviceWindow() const { return m_pDeviceWindow; }
    unsigned GetTickCount() const { return m_uTickCount; }

private:
    void* m_pDeviceWindow = nullptr;
    unsigned m_uTickCount = 0;
    bool m_bLogOpen = false;
    std::unique_ptr<VMConfig> m_pConfig;
    std::unique_ptr<VMThrumlink> m_pThrumlink;
    std::unique_ptr<VMSoundEngine> m_pSoundEngine;
    std::unique_ptr<VMVideoEngine> m_pVideoEngine;
};
