/*
 * Builds the game's short sound effects from the same instruments and Mix that music uses, and
 * adds them to the content as WAVE files. AddSounds lays notes or one cymbal into a Mix, and
 * HalfAsLoud masters it, halves it and encodes it.
 */
#include "content/music/Sounds.h"

#include "content/ContentSet.h"
#include "content/music/Instruments.h"
#include "formats/sound/WaveWriter.h"

#include <algorithm>

namespace {

constexpr double kNoteSpacing = 0.06;
constexpr double kNoteSeconds = 0.35;

/// A mastered mix is at full scale, which would drown the song.
ContentSet::Bytes HalfAsLoud(const Mix& mix)
{
    PcmSound sound{Mix::kChannels, kMixRate, mix.Master()};
    for (std::int16_t& sample : sound.samples)
        sample /= 2;
    return EncodeWave(sound);
}

ContentSet::Bytes Run(Samples (*instrument)(int pitch, double seconds), std::initializer_list<int> pitches)
{
    // Four pitches give 4 * 0.06 + 2 * 0.35 = 0.94 seconds. The last note starts at 0.18, so its
    // nominal 0.35 seconds end at 0.53 with room to ring out.
    Mix mix(static_cast<double>(pitches.size()) * kNoteSpacing + 2 * kNoteSeconds);
    double start = 0;
    for (const int pitch : pitches) {
        mix.Add(instrument(pitch, kNoteSeconds), start, 0.5f);
        start += kNoteSpacing;
    }
    return HalfAsLoud(mix);
}

} // namespace

void AddSounds(ContentSet& content)
{
    constexpr double kClickSeconds = 0.12;
    Mix click(kClickSeconds);
    click.Add(Cymbal(kClickSeconds), 0, 1);
    content.Add("Sfx/cymbal.wav", HalfAsLoud(click));
    content.Add("musics/cymbal.wav", HalfAsLoud(click));

    // In the sample song's key, but for the miss.
    content.Add("Sfx/perfect.wav", Run(BellNote, {81, 84, 88, 93}));
    content.Add("Sfx/hit.wav", Run(BellNote, {81, 88}));
    content.Add("Sfx/miss.wav", Run(BassNote, {51, 46}));
}
