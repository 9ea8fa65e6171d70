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
    enum PropertyId : int { kForce2D = 100, kLoop, kVolume, kMinDist, kMaxDist };
    access.Field(kForce2D, bForce2D);
    access.Field(kLoop, bLoop);
    access.Field(kVolume, iVolume);
    access.Field(kMinDist, fMinDist);
    access.Field(kMaxDist, fMaxDist);
}
