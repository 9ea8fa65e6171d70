#include "gfx/core/GFX_SOUND_PARAM.h"

#include "foundation/record/Record.h"
#include "gfx/property/GfxPropertyAccess.h"

bool GFX_SOUND_PARAM::Load(VFile* pFile)
{
    return RecordReader(*pFile).Read(*this);
}

bool GFX_SOUND_PARAM::Save(VFile* pFile) const
{
    return RecordWriter(*pFile).Write(*this);
}

void GFX_SOUND_PARAM::Fields(Record& record)
{
    int version = 1; // the oldest text files have none, and nothing depends on it
    record.OptionalLine("SoundVer: %d", version);
    record.Field("Force2D", bForce2D);
    record.Field("IsLoop", bLoop);
    record.Field("Volume", iVolume);
    record.Field("MinDist", fMinDist);
    record.Field("MaxDist", fMaxDist);
}

void GFX_SOUND_PARAM::Properties(GfxPropertyAccess& access)
{
    access.Field(100, bForce2D);
    access.Field(101, bLoop);
    access.Field(102, iVolume);
    access.Field(103, fMinDist);
    access.Field(104, fMaxDist);
}
