/*
 * Composes the sample song, encodes it to disk, then builds a chart around it and exports the
 * bundle. The song file has to be written first, since the chart loads it back from that path. The
 * project file is only a by-product and is removed after the export.
 */
#include "content/SampleChart.h"

#include "chart/CHLDanceData.h"
#include "content/ProgramFolder.h"
#include "content/music/SampleSong.h"
#include "formats/sound/OggWriter.h"
#include "platform/audio/Device.h"
#include "platform/os/FileSystem.h"
#include "sound/engine/VMEngine.h"
#include "sound/engine/VMSoundEngine.h"

namespace {

constexpr char kSongPath[] = "MyMusics\\Musics\\Sample.ogg";
constexpr char kBundlePath[] = "MyMusics\\Sample.rwm";
constexpr char kProjectPath[] = "Sample.tb";

/// The second bar gives the countdown its two seconds.
constexpr int kIdleBars = 2;

bool LoadSong(VMSoundEngine* pEngine, CHLSongInfo& song)
{
    // Turns milliseconds into samples; at 44100 Hz, 500 ms would be 22050. Dividing by 1000 first
    // would drop the part below a second.
    constexpr int kBeatStart = kSampleSongBeatStartMs * kMixRate / 1000;
    if (!song.Load(pEngine, kSongPath, kSampleSongBpm, kBeatStart, true, false))
        return false;

    CHLSongRecord& record = song.GetRecord();
    record.iIdleLength = kIdleBars * kCellsPerBar;
    record.iStyle = 1;
    record.strName = "First Steps";
    record.strSinger = "Taktorin";
    return true;
}

} // namespace

bool WriteSampleChart()
{
    if (!WriteLooseFile(kSongPath, EncodeOgg({Mix::kChannels, kMixRate, ComposeSampleSong().Master()})))
        return false;

    // Comes before the engine is initialised, so that no sound card has to be present.
    audio::Device::BypassSoundCard(true);
    VMEngine media;
    CHLDanceData chart;
    return media.Init(nullptr) && media.InitSoundEngine({}, false) && chart.Init()
           && LoadSong(media.GetSoundEngine(), *chart.GetSongInfo()) && chart.AddEndBlank()
           && chart.Save(kProjectPath, true) && chart.Export(kBundlePath) && os::RemoveFile(kProjectPath);
}
