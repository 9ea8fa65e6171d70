#pragma once

#include "engine/base/V3DObject.h"

#include <variant>

class Record;
class V3DBillBoard;
class V3DGraphicsFX;
class V3DParticleSystem;
class V3DSuperDecal;

using V3DGFXItem = std::variant<V3DParticleSystem*, V3DSuperDecal*, V3DBillBoard*>;

/// Starts one element of a legacy effect, at a tick that is drawn anew for each play.
class V3DGFXPlayEvent : public V3DObject {
public:
    V3DGFXPlayEvent() : V3DObject(V3DClassID::GFXPlayEvent) {}

    /// False, with a log line, for an event that cannot be used; the record is read past all the same.
    bool Load(const V3DGraphicsFX& owner, Record& record);

    void Activate(bool bActive);
    bool IsActive() const { return m_bActive; }
    bool IsDue(int iTick) const { return m_bActive && iTick >= m_iFireTick; }
    const V3DGFXItem& GetItem() const { return m_item; }

private:
    V3DGFXItem m_item;
    int m_iStartBegin = 0;
    int m_iStartEnd = 0;
    std::int64_t m_iFireTick = 0;
    bool m_bActive = false;
};
