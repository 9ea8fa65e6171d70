#pragma once

#include "game/play/DanceKeys.h"

/// The keys of one group: those that are asked for, and those that have been typed.
class CHLKeyRecord {
public:
    void SetKeys(const CHLKeyList& keys) { m_keys = keys; }
    const CHLKeyList& GetKeys() const { return m_keys; }

    /// The keys as the key bar last drew them.
    void SetShownKeys(const CHLKeyList& keys) { m_shown = keys; }
    const CHLKeyList& GetShownKeys() const { return m_shown; }

    void AddEntered(int key) { m_entered.Add(key); }
    void ResetEntered() { m_entered = {}; }
    const CHLKeyList& GetEntered() const { return m_entered; }

    /// The cell of the bar line on which the beat key is due.
    void SetPos(int iPos) { m_iPos = iPos; }
    int GetPos() const { return m_iPos; }

private:
    CHLKeyList m_keys;
    CHLKeyList m_shown;
    CHLKeyList m_entered;
    int m_iPos = 0;
};
