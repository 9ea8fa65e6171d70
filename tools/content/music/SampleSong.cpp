/*
 * Composes a song from tables: a section picks a theme, a number of its bars and the voices that
 * play. SongSeconds adds up the sections to size the track, then Band walks through the same table
 * and lays each note onto the Mix. Band's only moving state is the start of the current bar, so
 * sections have to be played in order and the last chord after them.
 */
#include "content/music/SampleSong.h"

#include "content/music/Instruments.h"

#include <array>

namespace {

constexpr int kEighthsPerBar = 8;
// An eighth is half a beat, so 60 seconds / 2 are shared out: 120 beats a minute would give 0.25.
constexpr double kEighthSeconds = 30.0 / kSampleSongBpm;
constexpr double kBarSeconds = kEighthsPerBar * kEighthSeconds;
constexpr double kRingOutSeconds = 3;
constexpr int kOctave = 12;

// clang-format off
enum Pitch { E4 = 64, G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81 };

/// In a tune: silence, and the note before going on.
constexpr int o = 0;
constexpr int _ = -1;
// clang-format on

struct Chord {
    // For the bass alone; the pads and bells take the tones.
    int root;
    std::array<int, 3> tones;
};

constexpr Chord kAMinor{33, {57, 60, 64}};
constexpr Chord kFMajor{29, {57, 60, 65}};
constexpr Chord kCMajor{36, {55, 60, 64}};
constexpr Chord kGMajor{31, {55, 59, 62}};
constexpr Chord kEMinor{28, {55, 59, 64}};

struct Bar {
    Chord chord;
    std::array<int, kEighthsPerBar> tune;
};

using Theme = std::array<Bar, 8>;

// clang-format off
constexpr Theme kVerse{{
    {kAMinor, {A4, _,  C5, E5, _,  D5, C5, _ }},
    {kFMajor, {A4, _,  _,  o,  A4, C5, D5, _ }},
    {kCMajor, {E5, _,  G5, E5, _,  D5, C5, _ }},
    {kGMajor, {D5, _,  _,  _,  B4, _,  G4, o }},
    {kAMinor, {A4, _,  C5, E5, _,  D5, C5, _ }},
    {kFMajor, {F5, _,  E5, C5, _,  A4, C5, _ }},
    {kCMajor, {G4, _,  C5, _,  E5, _,  D5, C5}},
    {kGMajor, {B4, _,  D5, _,  _,  _,  o,  o }},
}};

constexpr Theme kChorus{{
    {kFMajor, {A5, _,  _,  G5, _,  _,  F5, _ }},
    {kGMajor, {G5, _,  _,  D5, _,  E5, G5, _ }},
    {kEMinor, {G5, _,  _,  E5, _,  _,  D5, _ }},
    {kAMinor, {E5, _,  _,  C5, _,  D5, E5, _ }},
    {kFMajor, {A5, _,  _,  G5, _,  _,  F5, _ }},
    {kGMajor, {G5, _,  A5, G5, _,  E5, D5, _ }},
    {kAMinor, {C5, _,  D5, E5, _,  C5, B4, _ }},
    {kAMinor, {A4, _,  _,  _,  o,  E4, G4, A4}},
}};
// clang-format on

enum Voice : unsigned { kClaps = 1, kBass = 2, kBells = 4, kTune = 8 };
constexpr unsigned kEveryone = kClaps | kBass | kBells | kTune;

/// The kick, the hi-hat and the chords play throughout, so that the beat is never in doubt.
struct Section {
    const Theme& theme;
    // At most the 8 bars of a theme, since Play takes that many from its front.
    int bars;
    unsigned voices;
};

constexpr Section kSections[] = {
    {kVerse, 4, kBells},
    {kVerse, 8, kClaps | kBass | kTune},
    {kVerse, 8, kEveryone},
    {kChorus, 8, kEveryone},
    {kVerse, 8, kBass | kBells},
    {kVerse, 8, kClaps | kBass | kTune},
    {kChorus, 8, kEveryone},
    {kChorus, 4, kBells},
    {kChorus, 8, kEveryone},
    {kChorus, 8, kEveryone},
    {kVerse, 4, kClaps | kBass | kBells},
};

// Has to add up the same start and bars as Band plays, or the end is cut off or followed by
// silence. The ring-out leaves room for the last chord.
double SongSeconds()
{
    double seconds = kSampleSongBeatStartMs / 1000.0 + kRingOutSeconds;
    for (const Section& section : kSections)
        seconds += section.bars * kBarSeconds;
    return seconds;
}

/// Plays bar after bar onto a track.
class Band {
public:
    explicit Band(Mix& mix) : m_mix(mix) {}

    void Play(const Section& section)
    {
        // A crash marks the start of each section, a little to the left.
        m_mix.Add(m_crash, At(0), 0.22f, -0.3f);
        for (const Bar& bar : std::span(section.theme).first(section.bars)) {
            PlayDrums(section.voices & kClaps);
            PlayChord(bar.chord);
            if (section.voices & kBass)
                PlayBass(bar.chord);
            if (section.voices & kBells)
                PlayBells(bar.chord);
            if (section.voices & kTune)
                PlayTune(bar);
            m_fBarStart += kBarSeconds;
        }
    }

    void PlayLastChord()
    {
        // Stands where the last section ended, as Play has already moved the bar's start on.
        m_mix.Add(m_kick, At(0), 0.9f);
        m_mix.Add(m_crash, At(0), 0.25f);
        PlayChord(kAMinor);
        AddWithEchoes(BellNote(A5, kBarSeconds), 0, 0.25f);
    }

private:
    double At(int eighth) const { return m_fBarStart + eighth * kEighthSeconds; }

    void PlayDrums(bool withClaps)
    {
        // Steps from beat to beat: the kick falls on the beat and the hi-hat an eighth later.
        // Claps come at eighths 2 and 6, the second and fourth beats.
        for (int eighth = 0; eighth < kEighthsPerBar; eighth += 2) {
            m_mix.Add(m_kick, At(eighth), 0.9f);
            m_mix.Add(m_hiHat, At(eighth + 1), 0.16f, 0.35f);
            if (withClaps && eighth % 4 == 2)
                m_mix.Add(m_clap, At(eighth), 0.45f, -0.1f);
        }
    }

    void PlayChord(const Chord& chord)
    {
        float pan = -0.6f;
        for (const int pitch : chord.tones) {
            // Lasts half an eighth longer than the bar, so that its slow fade overlaps the next
            // chord's slow start. The three tones spread from left to right.
            m_mix.Add(PadNote(pitch, kBarSeconds + kEighthSeconds / 2), At(0), 0.13f, pan);
            pan += 0.6f;
        }
    }

    void PlayBass(const Chord& chord)
    {
        // Renders the root and its octave once for the bar; the even eighths take the first and
        // the odd ones the second.
        const Samples notes[] = {BassNote(chord.root, kEighthSeconds), BassNote(chord.root + kOctave, kEighthSeconds)};
        for (int eighth = 0; eighth < kEighthsPerBar; ++eighth)
            m_mix.Add(notes[eighth % 2], At(eighth), 0.3f);
    }

    void PlayBells(const Chord& chord)
    {
        // Indices into the chord's tones. A minor, raised by an octave, begins 69, 72, 76, 72.
        constexpr int kOrder[kEighthsPerBar] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
            // Two eighths long, so each bell rings on into the next, which sounds from the other
            // side.
            const Samples note = BellNote(chord.tones[kOrder[eighth]] + kOctave, 2 * kEighthSeconds);
            m_mix.Add(note, At(eighth), 0.12f, eighth % 2 ? 0.5f : -0.5f);
        }
    }

    void PlayTune(const Bar& bar)
    {
        for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
            if (bar.tune[eighth] == o || bar.tune[eighth] == _)
                continue;
            int length = 1;
            // Counts the held eighths, so A4 with one `_` after it lasts two. The count stops at
            // the end of the bar, so a `_` that opens a bar would be silent and not prolong the
            // note before.
            while (eighth + length < kEighthsPerBar && bar.tune[eighth + length] == _)
                ++length;
            AddWithEchoes(LeadNote(bar.tune[eighth], length * kEighthSeconds), eighth, 0.24f);
        }
    }

    void AddWithEchoes(const Samples& note, int eighth, float gain)
    {
        m_mix.Add(note, At(eighth), gain);
        // The echoes follow after one and two beats, at a quarter and a tenth of the gain, right
        // and then left. They may fall into the next bar, as At accepts eighths beyond 7.
        m_mix.Add(note, At(eighth + 2), gain * 0.25f, 0.7f);
        m_mix.Add(note, At(eighth + 4), gain * 0.1f, -0.7f);
    }

    Mix& m_mix;
    double m_fBarStart = kSampleSongBeatStartMs / 1000.0;
    // The drums sound the same at each stroke, so they are rendered once and reused.
    const Samples m_kick = Kick();
    const Samples m_clap = Clap();
    const Samples m_hiHat = Cymbal(0.12);
    const Samples m_crash = Cymbal(2);
};

} // namespace

Mix ComposeSampleSong()
{
    Mix mix(SongSeconds());
    // Band writes into this track through a reference, so the track has to exist first.
    Band band(mix);
    for (const Section& section : kSections)
        band.Play(section);
    band.PlayLastChord();
    return mix;
}
