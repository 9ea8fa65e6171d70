#pragma once

#include "chart/ChartBasics.h"
#include "foundation/codec/VMD5.h"
#include "foundation/text/VString.h"

class Record;

/// What the project file and the bundle say about their song.
struct CHLSongRecord {
    VString strPath;
    double dBPM = 120;
    int iBeatStart = 0;             ///< the first beat, in sample frames
    int iIdleLength = kCellsPerBar; ///< the cells before the first key group
    float fLength = 0;              ///< in milliseconds
    int iStyle = 0;                 ///< 0 for none, or 1 to 7 from the song dialog's list
    VMD5Digest digest = {};         ///< of the file that the song was decoded from

    // Only their first 490 characters are stored.
    VString strName;
    VString strSinger;
    VString strRemarks;

    void Fields(Record& record);
};
