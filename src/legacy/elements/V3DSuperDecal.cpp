/*
 * Animates a decal through a list of keys read from a text file. Load fills the keys and the grid,
 * Start puts the first key in place, and each TickAnimation either adds m_step to m_current or
 * lands on the next key. ShowCurrent then hands m_current to the base decal, which draws it in
 * Render. m_iPassTick restarts with each pass over the keys, while m_iTotalTick runs on and drives
 * the texture grid.
 */
#include "legacy/elements/V3DSuperDecal.h"

#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"

#include <algorithm>

V3DSuperDecalKey::Values V3DSuperDecalKey::Values::Plus(const Values& other, float fFactor) const
{
    return {fWidth + other.fWidth * fFactor, fHeight + other.fHeight * fFactor, fRotation + other.fRotation * fFactor,
            color + other.color * fFactor, vOffset + other.vOffset * fFactor};
}

bool V3DSuperDecal::Load(V3DDevice* pDevice, VFile* pFile)
{
    Stop();
    if (!Init(Kind::World, pDevice, nullptr, false))
        return V3DFail("V3DSuperDecal::Load(), failed to initialize decal!");
    if (pFile->IsBinary())
        return true;

    TextReader record(*pFile);
    int iRepeat = 1;
    V3DTexGrid grid;
    VString texture;
    ReadKeys(record);
    record.Field("RepeatTime", iRepeat);
    record.Field("TexRow", grid.iRows);
    record.Field("TexCol", grid.iColumns);
    record.Field("TexInterval", grid.iInterval);
    OptionalBlendFields(record, m_blend);
    record.Line("TextureMap: %r", texture);

    // The sign carries the grid's loop flag and the size the number of passes: -3 means three
    // passes with a looping grid. Widening first lets the lowest int be negated without overflow.
    m_iPasses = std::abs(std::int64_t{iRepeat});
    m_grid.bLoop = iRepeat < 0;
    // Copies bLoop from m_grid, so the flag has to be set before this call.
    SetTexGrid(grid.iRows, grid.iColumns, grid.iInterval);
    return record.Ok() && (ChangeTexture(texture) || V3DFail("V3DSuperDecal::Load(), failed to change texture!"));
}

void V3DSuperDecal::ReadKeys(Record& record)
{
    record.List("KeyPointNum", m_aKeys, [&](V3DSuperDecalKey& key) {
        V3DSuperDecalKey::Values& values = key.values;
        values.fWidth = values.fHeight = 1.0f;
        V3DCOLOR color = kColorWhite;
        record.Line("KeyPoint: (%d, %d, %f, %f, %x, %f, %f, %f, %f", 0, key.iTick, values.fWidth, values.fHeight, color,
                    values.fRotation, values.vOffset);
        const auto level = [color](int (*channel)(V3DCOLOR)) { return static_cast<float>(channel(color)); };
        // Channels are kept as floats so that steps of less than one level add up over the ticks.
        values.color = {level(V3DColorRed), level(V3DColorGreen), level(V3DColorBlue), level(V3DColorAlpha)};
    });
    m_aKeys.resize(std::min(m_aKeys.size(), kMaxKeys));
}

bool V3DSuperDecal::SetTexGrid(int iRows, int iColumns, int iInterval)
{
    if (std::min({iRows, iColumns, iInterval}) < 1)
        return false;
    m_grid = {iRows, iColumns, iInterval, m_grid.bLoop};
    return true;
}

bool V3DSuperDecal::Start()
{
    if (m_aKeys.empty())
        return true;
    m_bStopped = false;
    m_iPassTick = m_iTotalTick = m_iPassesDone = 0;
    m_grid.Rewind();
    AimFrom(0);
    ShowCurrent();
    return true;
}

bool V3DSuperDecal::TickAnimation()
{
    if (m_bStopped)
        return true;

    m_grid.Tick(m_iTotalTick);
    // With a single key m_nTarget is 1, past the end of the list. This check guards the lookup,
    // and the decal holds that key until Stop.
    if (m_aKeys.size() > 1) {
        if (m_iPassTick < m_aKeys[m_nTarget].iTick)
            m_current = m_current.Plus(m_step, 1.0f);
        else
            ReachTarget();
    }
    ShowCurrent();
    ++m_iTotalTick;
    ++m_iPassTick;
    return true;
}

void V3DSuperDecal::ReachTarget()
{
    if (m_nTarget + 1 < m_aKeys.size()) {
        // The count is raised before it is compared, so it starts at 1 and an m_iPasses of 0 is
        // not met: the passes go on.
        AimFrom(m_nTarget);
    } else if (++m_iPassesDone == m_iPasses) {
        AimFrom(m_nTarget);
        Stop();
    } else {
        m_iPassTick = 0;
        AimFrom(0);
    }
}

// Keys that follow each other at once keep the step that was in use.
void V3DSuperDecal::AimFrom(std::size_t nKey)
{
    const V3DSuperDecalKey& from = m_aKeys[nKey];
    m_current = from.values;
    m_nTarget = nKey + 1;
    if (m_nTarget == m_aKeys.size())
        return;

    const V3DSuperDecalKey& to = m_aKeys[m_nTarget];
    // A width going from 1 to 6 over 10 ticks gets a step of 0.5. Landing on a key copies its
    // values, which discards the rounding error of the summed steps.
    if (const std::int64_t iTicks = std::int64_t{to.iTick} - from.iTick; iTicks > 1)
        m_step = V3DSuperDecalKey::Values().Plus(to.values.Plus(from.values, -1.0f), 1.0f / static_cast<float>(iTicks));
}

void V3DSuperDecal::ShowCurrent()
{
    const V3DCOLORVALUE& color = m_current.color;
    SetSize({m_current.fWidth * m_fScale, m_current.fHeight * m_fScale});
    SetPos(m_current.vOffset * m_matParent);
    m_fRotation = m_current.fRotation;
    m_color = V3DPackARGB(V3DClampChannel(color.a), V3DClampChannel(color.r), V3DClampChannel(color.g),
                          V3DClampChannel(color.b));
}

bool V3DSuperDecal::Render(V3DViewport* pViewport, bool bCheckVisible)
{
    return m_bStopped || V3DDecal::Render(pViewport, bCheckVisible);
}
