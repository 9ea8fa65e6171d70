#pragma once

#include "support/foundation/Bytes.h"

#include <vector>

/// A Standard MIDI File of one track at one tempo, timed in quarter notes.
class MidiWriter {
public:
    static constexpr int kTicksPerQuarter = 480;
    static constexpr int kDrumChannel = 9;

    /// The tempo is kept as whole microseconds per quarter note, as the file holds it.
    explicit MidiWriter(double quartersPerMinute);

    /// A General MIDI instrument, from 0.
    void Program(int channel, int program);
    void Note(double startQuarter, double quarters, int channel, int key, int velocity);

    Bytes Encode() const;

private:
    struct Event {
        long tick;
        Bytes message;
    };

    std::vector<Event> m_aEvents;
};

/// The tempo of the file's first tempo event in quarter notes per minute, or 0 when it has none.
double TempoOf(ByteView midi);
