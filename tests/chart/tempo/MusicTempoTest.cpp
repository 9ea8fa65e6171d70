#include "chart/song/CHLSongInfo.h"
#include "support/sound/MidiRendering.h"
#include "support/sound/MidiWriter.h"
#include "support/sound/SoundTest.h"

#include <algorithm>
#include <ostream>

namespace {

/// A song for a band of drums, bass and piano, in C major, around the same four chords.
struct Song {
    const char* szName;
    double bpm;
    int beatsPerBar = 4;
    /// Bars of one held chord before the band comes in.
    int introBars = 0;
    /// The second eighth of each beat comes at two thirds of the beat, not at half.
    bool swing = false;
    /// Bass and kick come half a beat early, and the piano plays on the offbeats.
    bool syncopated = false;
    /// Bass and piano play three even notes to the bar against the drums' four beats.
    bool threeAgainstFour = false;
    double seconds = 26;
};

void PrintTo(const Song& song, std::ostream* pStream)
{
    *pStream << song.szName;
}

enum Key {
    kKick = 36,
    kSnare = 38,
    kClosedHat = 42,
    kRide = 51,
};

enum Program {
    kPiano = 0,
    kFingeredBass = 33,
    kStrings = 48,
};

constexpr int kPianoChannel = 0;
constexpr int kBassChannel = 1;
constexpr int kPadChannel = 2;

struct Chord {
    int bass;
    int notes[3];
};
constexpr Chord kChords[] = {{36, {60, 64, 67}}, {31, {59, 62, 67}}, {33, {57, 60, 64}}, {29, {57, 60, 65}}};

void PlayDrums(MidiWriter& midi, const Song& song, double start)
{
    const int beats = song.beatsPerBar;
    const int cymbal = song.swing ? kRide : kClosedHat;
    const double offBeat = song.swing ? 2.0 / 3 : 0.5;
    for (int beat = 0; beat < beats; ++beat) {
        const double at = start + beat;
        midi.Note(at, 0.1, MidiWriter::kDrumChannel, cymbal, beat == 0 ? 100 : 75);
        midi.Note(at + offBeat, 0.1, MidiWriter::kDrumChannel, cymbal, 55);
        // A waltz goes "oom-pah-pah"; the others put the snare on every second beat.
        if (beats == 3 ? beat > 0 : beat % 2 == 1)
            midi.Note(at, 0.2, MidiWriter::kDrumChannel, kSnare, beats == 3 ? 70 : 100);
    }
    midi.Note(start, 0.2, MidiWriter::kDrumChannel, kKick, 110);
    if (beats == 4)
        midi.Note(start + (song.syncopated ? 1.5 : 2), 0.2, MidiWriter::kDrumChannel, kKick, 100);
}

void PlayBassAndPiano(MidiWriter& midi, const Song& song, double start, const Chord& chord)
{
    const int beats = song.beatsPerBar;
    for (int beat = 0; beat < beats; ++beat) {
        if (song.syncopated && beat % 2 == 1)
            continue;
        const double at = beat == 0 || !song.syncopated ? start + beat : start + beat - 0.5;
        midi.Note(at, song.syncopated ? 1.2 : 0.8, kBassChannel, chord.bass, beat == 0 ? 105 : 85);
    }
    for (int beat = beats == 3 ? 1 : 0; beat < beats; ++beat) {
        const double at = song.syncopated ? start + beat + 0.5 : start + beat;
        for (const int note : chord.notes)
            midi.Note(at, 0.4, kPianoChannel, note, song.syncopated ? 80 : 65);
    }
}

void PlayThreeToTheBar(MidiWriter& midi, const Song& song, double start, const Chord& chord)
{
    for (int third = 0; third < 3; ++third) {
        const double at = start + third * song.beatsPerBar / 3.0;
        midi.Note(at, 1, kBassChannel, chord.bass, 100);
        for (const int note : chord.notes)
            midi.Note(at, 0.6, kPianoChannel, note, 75);
    }
}

Bytes Compose(const Song& song)
{
    MidiWriter midi(song.bpm);
    midi.Program(kPianoChannel, kPiano);
    midi.Program(kBassChannel, kFingeredBass);
    midi.Program(kPadChannel, kStrings);

    const int beats = song.beatsPerBar;
    if (song.introBars > 0) {
        for (const int note : kChords[0].notes)
            midi.Note(0, song.introBars * beats, kPadChannel, note, 70);
    }
    const int bars = static_cast<int>(song.seconds * song.bpm / 60 / beats);
    for (int bar = song.introBars; bar < bars; ++bar) {
        PlayDrums(midi, song, bar * beats);
        const auto play = song.threeAgainstFour ? PlayThreeToTheBar : PlayBassAndPiano;
        play(midi, song, bar * beats, kChords[bar % std::size(kChords)]);
    }
    return midi.Encode();
}

/// The same tempo, doubled or halved into the range that the measurement gives.
double Folded(double bpm)
{
    while (bpm < 90)
        bpm *= 2;
    while (bpm > 180)
        bpm /= 2;
    return bpm;
}

class MusicTempo : public SoundTest, public testing::WithParamInterface<Song> {};

// The tempo comes from the rendered file, as the song dialog loads it, and the expected one from the score's own tempo
// event.
TEST_P(MusicTempo, IsTheTempoOfTheScoreFoldedIntoTheMeasuredRange)
{
    // The period is good to a step or two of the envelope over its last doubling, about 540 steps in these songs.
    constexpr double kTolerance = 0.005;

    const Bytes midi = Compose(GetParam());
    ASSERT_TRUE(RenderMidi(midi, m_folder.OnDisk("song.wav")));
    CHLSongInfo song;
    ASSERT_TRUE(song.Load(Sound(), "song.wav", 0, 0, true, true));

    const double expected = Folded(TempoOf(midi));
    EXPECT_NEAR(song.GetBPM(), expected, expected * kTolerance);
}

// Tempi on the edges of the folded range are left out: either side of them is as right.
const Song kSongs[] = {
    {.szName = "Ballad", .bpm = 60},
    // Two of its strong lags lie on a grid of thirds of a bar: too few to make it a song in three.
    {.szName = "ThreeAgainstFour", .bpm = 75, .threeAgainstFour = true},
    {.szName = "Swing", .bpm = 92, .swing = true},
    {.szName = "Waltz", .bpm = 96, .beatsPerBar = 3},
    {.szName = "PopWithAnIntro", .bpm = 120, .introBars = 4},
    {.szName = "House", .bpm = 128},
    {.szName = "Funk", .bpm = 140, .syncopated = true},
    {.szName = "JazzWaltz", .bpm = 156, .beatsPerBar = 3, .swing = true},
    {.szName = "InFive", .bpm = 156, .beatsPerBar = 5},
    {.szName = "FastWaltz", .bpm = 168, .beatsPerBar = 3},
    {.szName = "InSeven", .bpm = 170, .beatsPerBar = 7},
    // Twenty of its bars last a little longer than the longest bar looked for, so the scores still rise where the
    // search ends.
    {.szName = "ConcertWaltz", .bpm = 155, .beatsPerBar = 3, .seconds = 40},
    {.szName = "DrumAndBass", .bpm = 174, .syncopated = true},
    // Its first peaks lie a few lags apart; what is left beside one must not end the search for the others.
    {.szName = "FastJazzWaltzWithAnIntro", .bpm = 190, .beatsPerBar = 3, .introBars = 1, .swing = true},
    {.szName = "Hardcore", .bpm = 200},
    {.szName = "LongWaltz", .bpm = 220, .beatsPerBar = 3, .seconds = 34},
    {.szName = "GabberWithALongIntro", .bpm = 240, .introBars = 8},
    // Eight beats cut from two of its bars come out more than a step short, which the refinement must make up.
    {.szName = "FastInFive", .bpm = 242.5, .beatsPerBar = 5},
    {.szName = "Speedcore", .bpm = 300},
};

INSTANTIATE_TEST_SUITE_P(Songs, MusicTempo, testing::ValuesIn(kSongs),
                         [](const testing::TestParamInfo<Song>& info) { return std::string(info.param.szName); });

} // namespace
