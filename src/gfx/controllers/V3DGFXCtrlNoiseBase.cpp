/*
 * Stores the settings of a noise and makes the noise from them in `Reset`. Reading a record fills
 * the settings alone, so the noise stays as it was until `Reset` runs, while setting one of them
 * as a property runs it at once.
 */
#include "gfx/controllers/V3DGFXCtrlNoiseBase.h"

#include "foundation/record/Record.h"
#include "foundation/time/VTime.h"

#include <algorithm>

void V3DGFXCtrlNoiseBase::Fields(Record& record)
{
    record.Field("BufLen", m_settings.iBufLen);
    record.Field("Amplitude", m_settings.fAmplitude);
    record.Field("WaveLen", m_settings.iWaveLen);
    record.Field("Persistence", m_settings.fPersistence);
    record.Field("OctaveNum", m_settings.iOctaveNum);
}

void V3DGFXCtrlNoiseBase::Properties(GfxPropertyAccess& access)
{
    if (access.Field(kBufLen, m_settings.iBufLen) || access.Field(kAmplitude, m_settings.fAmplitude)
        || access.Field(kWaveLen, m_settings.iWaveLen) || access.Field(kPersistence, m_settings.fPersistence)
        || access.Field(kOctaveNum, m_settings.iOctaveNum))
        Reset();
    V3DGFXKeyPointCtrl::Properties(access);
}

void V3DGFXCtrlNoiseBase::Reset()
{
    // No bytes of a file stand behind this length.
    constexpr int kMaxBufLen = 0x10000;
    // The clock starts at 0, and a seed of 0 gives a flat line.
    const std::uint32_t seed = VGetMilliSecond32() + 1;
    // The names bind by position, so they must follow the order of the members of `Settings`.
    const auto& [bufLen, amplitude, waveLen, persistence, octaves] = m_settings;
    // A length of 100000 is cut to 65536 for the noise; the setting itself keeps its value.
    m_noise.Init(std::min(bufLen, kMaxBufLen), amplitude, waveLen, persistence, octaves, seed);
}
