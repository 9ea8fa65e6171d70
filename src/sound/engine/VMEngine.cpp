/*
 * Builds the media layer part by part and passes each tick on to the sound and video engines. The
 * log is opened first and closed last, so the parts can still write to it while they are released.
 * A part that was never initialised is null, and both Tick and Release step over it.
 */
#include "sound/engine/VMEngine.h"

#include "sound/VMLog.h"
#include "sound/engine/VMConfig.h"
#include "sound/engine/VMSoundEngine.h"
#include "sound/engine/VMThrumlink.h"
#include "sound/engine/VMVideoEngine.h"

#include <utility>

namespace {

// Calls the part's own Release before destroying it, and leaves the pointer null, so that a second
// call does nothing.
template <class Part>
void ReleaseAndDelete(std::unique_ptr<Part>& pPart)
{
    if (pPart)
        pPart->Release();
    pPart.reset();
}

} // namespace

VMEngine::VMEngine() = default;

VMEngine::~VMEngine()
{
    Release();
}

bool VMEngine::Init(void* pDeviceWindow)
{
    m_pDeviceWindow = pDeviceWindow;
    m_bLogOpen = VMOpenLog();
    if (!m_bLogOpen)
        return false;
    m_pConfig = std::make_unique<VMConfig>();
    return true;
}

bool VMEngine::InitSoundEngine(const VMSoundDeviceParams& params, bool use3D)
{
    m_pSoundEngine = std::make_unique<VMSoundEngine>();
    if (m_pSoundEngine->Init(this, m_pDeviceWindow, params, use3D))
        return true;
    // A failed engine is dropped, so GetSoundEngine returns null and Tick skips it.
    m_pSoundEngine.reset();
    return VMFail("VMEngine::InitSoundEngine, Call VMSoundEngine::Init Fail!");
}

bool VMEngine::InitVideoEngine()
{
    m_pVideoEngine = std::make_unique<VMVideoEngine>();
    return m_pVideoEngine->Init(this) || VMFail("VMEngine::InitVideoEngine, Call VMVideoEngine::Init Fail!");
}

bool VMEngine::InitThrumlink(const char* szEffectFile)
{
    return InitThrumlink(szEffectFile, std::make_unique<VMThrumlink>());
}

bool VMEngine::InitThrumlink(const char* szEffectFile, std::unique_ptr<VMThrumlink> pThrumlink)
{
    // The new wrapper is initialised before the old one is released, so a failure leaves the old
    // one in use.
    if (!pThrumlink->Init(m_pDeviceWindow, szEffectFile, "Logs"))
        return VMFail("VMEngine::InitThrumlink(), Init VMThrumlink Object fail!");
    ReleaseAndDelete(m_pThrumlink);
    m_pThrumlink = std::move(pThrumlink);
    return true;
}

bool VMEngine::Release()
{
    ReleaseAndDelete(m_pVideoEngine);
    ReleaseAndDelete(m_pSoundEngine);
    ReleaseAndDelete(m_pThrumlink);
    m_pConfig.reset();
    // The exchange clears the flag as it reads it. The destructor calls Release again after an
    // explicit one, and the log must not be closed twice.
    if (std::exchange(m_bLogOpen, false))
        VMCloseLog();
    m_pDeviceWindow = nullptr;
    return true;
}

bool VMEngine::Tick()
{
    if (m_pSoundEngine)
        m_pSoundEngine->Tick();
    if (m_pVideoEngine)
        m_pVideoEngine->Tick();
    // Counts every call, even when neither engine exists.
    ++m_uTickCount;
    return true;
}
