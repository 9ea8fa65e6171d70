/*
 * Three small bases, each keeping one private value behind its own setters and getter: a groups
 * mask, a wake-up counter and a force field material.
 */
#pragma once

#include "platform/physics/desc/NxForceFieldDesc.h"

// Small abilities that several kinds of object share.
namespace physics {

class NxFilterable {
public:
    void setGroupsMask(const NxGroupsMask& mask) { m_aGroupsMask = mask; }
    const NxGroupsMask& getGroupsMask() const { return m_aGroupsMask; }

private:
    NxGroupsMask m_aGroupsMask{};
};

class NxSleeper {
public:
    void putToSleep() { m_fWakeUpCounter = 0.0f; }
    void wakeUp(float counter = kDefaultWakeUpCounter) { m_fWakeUpCounter = counter; }
    // Sleep is just a counter that is not above zero, so wakeUp with 0 or less leaves the object
    // asleep.
    bool isSleeping() const { return m_fWakeUpCounter <= 0.0f; }

private:
    float m_fWakeUpCounter = kDefaultWakeUpCounter;
};

class NxForceFieldReceiver {
public:
    void setForceFieldMaterial(NxForceFieldMaterial material) { m_nForceFieldMaterial = material; }
    NxForceFieldMaterial getForceFieldMaterial() const { return m_nForceFieldMaterial; }

private:
    NxForceFieldMaterial m_nForceFieldMaterial = 0;
};

} // namespace physics
