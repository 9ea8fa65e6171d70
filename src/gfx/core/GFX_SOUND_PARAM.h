#pragma once

#include "gfx/property/GfxRow.h"

class VFile;

/// How a sound of an effect or of a model's action is played.
struct GFX_SOUND_PARAM {
    bool bForce2D = false;
    bool bLoop = false;
    int iVolume = 100;
    float fMinDist = 12.0f; ///< up to here it has its full volume
    float fMaxDist = 50.0f; ///< beyond here it is not heard

    bool Load(VFile* pFile);
    bool Save(VFile* pFile) const;
    void Fields(Record& record);
    /// The ids 100 to 104 of the sound element.
    void Properties(GfxPropertyAccess& access);
    static void ListProperties(GfxPropertyList& list);

    friend bool operator==(const GFX_SOUND_PARAM&, const GFX_SOUND_PARAM&) = default;

private:
    using Row = GfxRow<GFX_SOUND_PARAM, GFX_SOUND_PARAM>;
    static std::span<const Row> Rows();

    void VersionField(Record& record);
};
