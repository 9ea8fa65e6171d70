/*
 * Gathers tempo, program and note messages with absolute ticks, and turns them into a MIDI file
 * only in Encode, which sorts a copy and writes the gaps between events. Calls may therefore come
 * in any order of time, and more notes may follow an Encode. TempoOf reads the tempo back from
 * such bytes.
 */
#include "support/sound/MidiWriter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMicrosecondsInMinute = 60'000'000;
constexpr std::uint8_t kMeta = 0xFF;
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaEnd = 0x2F;

long ToTicks(double quarters)
{
    return std::lround(quarters * MidiWriter::kTicksPerQuarter);
}

void PutBigEndian(Bytes& bytes, std::uint32_t value, int width)
{
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

/// Seven bits to a byte, the highest first; every byte but the last has its top bit set.
void PutVariableLength(Bytes& bytes, std::uint32_t value)
{
    // Groups are gathered lowest first and appended in reverse: 480 gives 0x60, then 0x83, and is
    // written as 83 60. Zero still takes one byte.
    Bytes groups{static_cast<std::uint8_t>(value & 0x7F)};
    for (value >>= 7; value != 0; value >>= 7)
        groups.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    bytes.insert(bytes.end(), groups.rbegin(), groups.rend());
}

void PutChunk(Bytes& bytes, std::string_view type, const Bytes& body)
{
    bytes.insert(bytes.end(), type.begin(), type.end());
    PutBigEndian(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
}

} // namespace

MidiWriter::MidiWriter(double quartersPerMinute)
{
    Bytes tempo{kMeta, kMetaTempo, 3};
    // 120 quarters a minute make 500,000 microseconds, written as 07 A1 20. Three bytes hold up to
    // 16,777,215, so the tempo must be above about 3.58.
    PutBigEndian(tempo, static_cast<std::uint32_t>(std::lround(kMicrosecondsInMinute / quartersPerMinute)), 3);
    m_aEvents.push_back({0, tempo});
}

void MidiWriter::Program(int channel, int program)
{
    m_aEvents.push_back({0, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)}});
}

void MidiWriter::Note(double startQuarter, double quarters, int channel, int key, int velocity)
{
    const auto status = [channel](int kind) { return static_cast<std::uint8_t>(kind | channel); };
    const auto key7 = static_cast<std::uint8_t>(key);
    m_aEvents.push_back({ToTicks(startQuarter), {status(0x90), key7, static_cast<std::uint8_t>(velocity)}});
    // The end is rounded from its absolute time, not added to the start as a rounded length, so a
    // note that begins at that same time gets the same tick.
    m_aEvents.push_back({ToTicks(startQuarter + quarters), {status(0x80), key7, 0}});
}

Bytes MidiWriter::Encode() const
{
    // A note that ends where the next one on its key begins must end first.
    std::vector<Event> events = m_aEvents;
    const auto isNoteOn = [](const Event& event) { return (event.message[0] & 0xF0) == 0x90; };
    std::ranges::stable_sort(events, [&](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : !isNoteOn(a) && isNoteOn(b);
    });

    Bytes track;
    long previous = 0;
    for (const Event& event : events) {
        // The first gap counts from tick 0, so no event may lie before it.
        PutVariableLength(track, static_cast<std::uint32_t>(event.tick - previous));
        track.insert(track.end(), event.message.begin(), event.message.end());
        previous = event.tick;
    }
    track.insert(track.end(), {0, kMeta, kMetaEnd, 0});

    Bytes header;
    PutBigEndian(header, 0, 2); // the format of a single track
    PutBigEndian(header, 1, 2);
    PutBigEndian(header, kTicksPerQuarter, 2);

    Bytes file;
    PutChunk(file, "MThd", header);
    PutChunk(file, "MTrk", track);
    return file;
}

double TempoOf(ByteView midi)
{
    constexpr std::uint8_t kTempoEvent[] = {kMeta, kMetaTempo, 3};
    const auto found = std::ranges::search(midi, kTempoEvent);
    if (found.empty() || midi.end() - found.end() < 3)
        return 0;
    const ByteView value(found.end(), 3);
    const std::uint32_t microseconds = value[0] << 16 | value[1] << 8 | value[2];
    // A tempo of 90 is stored as 666,667 microseconds and comes back as about 89.99996.
    return microseconds > 0 ? kMicrosecondsInMinute / microseconds : 0;
}
