#pragma once

#include "engine/base/V3DObject.h"
#include "engine/light/V3DLightParam.h"

class V3DDevice;
class V3DLightMan;

/// One of the device's lights. Lights that share an index overwrite each other there.
class V3DLight : public V3DObject {
public:
    V3DLight() = default;
    V3DLight(const V3DLight&) = delete;
    V3DLight& operator=(const V3DLight&) = delete;
    ~V3DLight() override;

    /// The light starts switched off.
    bool Init(V3DDevice* pDevice, int index);
    bool Release() { return TurnOff(); }

    bool SetLightParam(const V3DLIGHTPARAM& param);
    const V3DLIGHTPARAM& GetLightParam() const { return m_param; }
    int GetLightIndex() const { return m_iIndex; }

    bool TurnOn();
    bool TurnOff();
    bool IsOn() const { return m_bOn; }

private:
    friend class V3DLightMan;

    V3DDevice* m_pDevice = nullptr;
    V3DLightMan* m_pManager = nullptr; ///< while it lists the light
    V3DLIGHTPARAM m_param;
    int m_iIndex = 0;
    bool m_bOn = false;
};
