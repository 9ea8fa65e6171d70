#pragma once

#include "content/dancer/Posture.h"

/// Two bars of dancing, which begin and end at ease, so that any move can follow any other.
class Move {
public:
    static constexpr int kBeats = 8;

    struct Key {
        float beat;
        Posture posture;
    };

    /// The keys lie between the first and the last beat, in order. She ends in the whole turn nearest to the last.
    Move(std::string name, std::vector<Key> keys);

    const std::string& GetName() const { return m_strName; }

    /// She flows through a key where she goes on in the same direction, and comes to rest where she turns back.
    Posture At(float beat) const;

    /// At 120 beats a minute.
    TrackSetDesc MakeTracks() const;

private:
    std::string m_strName;
    std::vector<Key> m_aKeys;
};

/// The idle action, and then the dances.
std::vector<Move> MakeRepertoire();
