#pragma once

#include "foundation/math/V3DVector.h"
#include "platform/audio/Space.h"
#include "sound/engine/VMSoundDevice.h"

namespace audio {
class Device;
}

using VM3DListener = audio::BasicListener<V3DVECTOR3>;

/// A sound device with a listener. The camera writes to Listener() and then calls UpdateChanges.
class VM3DSoundDevice : public VMSoundDevice {
public:
    bool Init(VMSoundEngine* pEngine, const VMSoundDeviceParams& params) override;
    bool Release() override;

    VM3DListener& Listener() { return m_listener; }
    const VM3DListener& Listener() const { return m_listener; }
    const V3DVECTOR3& GetPosition() const { return m_listener.position; }

    /// Hands the stored listener to the mixer.
    bool UpdateChanges();
    /// Reads the stored listener back from the mixer.
    bool RetrieveParameters();

private:
    audio::Device* m_pOutput = nullptr; ///< null on a pure server
    VM3DListener m_listener;
};
