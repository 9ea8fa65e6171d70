/*
 * Lists a song's stored fields once, so that one pass through a Record serves both reading and
 * writing.
 */
#include "chart/song/CHLSongRecord.h"

#include "foundation/record/Record.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kMaxUnitsWritten = 490;
constexpr std::size_t kMaxUnitsKept = 499;

/// A text that is stored as UTF-16.
void WideText(Record& record, VString& text)
{
    std::u16string units = os::GbkToUtf16(text).substr(0, kMaxUnitsWritten);
    units.resize(record.CountOrNone({}, units.size(), sizeof(char16_t)));
    record.Value(std::span(units));
    if (record.IsReading())
        text = os::Utf16ToGbk(std::u16string_view(units).substr(0, kMaxUnitsKept));
}

} // namespace

// The order of the fields is the file format.
void CHLSongRecord::Fields(Record& record)
{
    record.Value(strPath, As<float>(dBPM), iBeatStart, iIdleLength, fLength, iStyle, digest);
    WideText(record, strName);
    WideText(record, strSinger);
    WideText(record, strRemarks);
    // A beat's length is found by dividing by the BPM, so zero, negative or non-finite values are
    // refused on reading.
    if (record.IsReading())
        record.Check(std::isfinite(dBPM) && dBPM > 0, "invalid BPM");
}
