#pragma once

#include "foundation/containers/VArray.h"

/// Sines and cosines from a table, by degrees. An angle is truncated toward zero to a whole step, and may lie outside
/// one turn. Written once by Init, after which any thread may read it.
class V3DMathUtility {
public:
    /// Steps of 0.1 degree.
    static constexpr int kEngineEntryCount = 3600;

    bool Init(int entryCount = kEngineEntryCount);
    bool Release();

    int GetEntryCount() const { return m_aEntries.GetSize(); }
    float GetStep() const { return m_fStep; }

    float Sin(float degrees) const { return Lookup(degrees).fSin; }
    float Cos(float degrees) const { return Lookup(degrees).fCos; }

private:
    struct Entry {
        float fSin = 0.0f;
        float fCos = 1.0f;
    };

    const Entry& Lookup(float degrees) const;

    VArray<Entry> m_aEntries;
    float m_fStep = 0.0f;
};

/// The engine's table, from its Init to its Release.
inline V3DMathUtility* g_pV3DMathUtility = nullptr;
