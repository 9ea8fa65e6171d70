/*
 * Describes the sound settings once, in the table of `Rows`, from which the generic row functions
 * read and write them, serve them as properties and list them.
 */
#include "gfx/core/GFX_SOUND_PARAM.h"

#include "foundation/record/Record.h"

bool GFX_SOUND_PARAM::Load(VFile* pFile)
{
    return RecordReader(*pFile).Read(*this);
}

bool GFX_SOUND_PARAM::Save(VFile* pFile) const
{
    return RecordWriter(*pFile).Write(*this);
}

std::span<const GFX_SOUND_PARAM::Row> GFX_SOUND_PARAM::Rows()
{
    // The ids run on from 100, so `kMaxDist` is 104; a new one belongs at the end, or those after
    // it shift.
    enum PropertyId : int { kForce2D = 100, kLoop, kVolume, kMinDist, kMaxDist };
    // Static, because the returned span only refers to the table.
    static constexpr Row kTable[] = {
        {&GFX_SOUND_PARAM::VersionField},
        {"Force2D", kForce2D, "强制2D", &GFX_SOUND_PARAM::bForce2D},
        {"IsLoop", kLoop, "是否循环", &GFX_SOUND_PARAM::bLoop},
        {"Volume", kVolume, "音量大小", &GFX_SOUND_PARAM::iVolume},
        {"MinDist", kMinDist, "最近距离", &GFX_SOUND_PARAM::fMinDist},
        {"MaxDist", kMaxDist, "最远距离", &GFX_SOUND_PARAM::fMaxDist},
    };
    return kTable;
}

void GFX_SOUND_PARAM::VersionField(Record& record)
{
    int version = 1; // the oldest text files have none, and nothing depends on it
    // A number that is read is dropped with the local; a written one is 1.
    record.OptionalLine("SoundVer: %d", version);
}

void GFX_SOUND_PARAM::Fields(Record& record)
{
    GfxRowFields(record, Rows(), *this, *this);
}

void GFX_SOUND_PARAM::Properties(GfxPropertyAccess& access)
{
    GfxRowProperties(access, Rows(), *this);
}

void GFX_SOUND_PARAM::ListProperties(GfxPropertyList& list)
{
    GfxListRows(list, Rows());
}
