/*
 * Places new particles in or on a body by picking a point in the cube from -1 to 1 and stretching
 * it along three half axes. UpdateScale derives these axes from the size, the orientation and the
 * scale, so it has to run before particles are placed and again when one of these changes.
 * PlaceParticle relies on the kind's PickPoint for the shape alone.
 */
#include "gfx/particles/emitters/V3DGFXAreaEmitter.h"

#include "gfx/particles/GfxRandom.h"
#include "gfx/resources/GfxParticlePool.h"

std::span<const V3DGFXAreaEmitter::AreaRow> V3DGFXAreaEmitter::AreaRows()
{
    static constexpr AreaRow kTable[] = {
        {"AreaSize", kAreaSize, "区域大小", &V3DGFXAreaEmitter::m_vAreaSize},
    };
    return kTable;
}

void V3DGFXAreaEmitter::Fields(Record& record)
{
    V3DGFXEmitter::Fields(record);
    GfxRowFields(record, AreaRows(), *this, *this);
}

void V3DGFXAreaEmitter::Properties(GfxPropertyAccess& access)
{
    GfxRowProperties(access, AreaRows(), *this);
    V3DGFXEmitter::Properties(access);
}

void V3DGFXAreaEmitter::ListProperties(GfxPropertyList& list) const
{
    V3DGFXEmitter::ListProperties(list);
    GfxListRows(list, AreaRows());
}

void V3DGFXAreaEmitter::UpdateScale(float fScale)
{
    // Bound particles are scaled as they are drawn.
    const V3DVECTOR3 half = m_vAreaSize * (m_settings.bBind ? 1 : fScale) / 2;
    m_aHalfAxes = {Oriented(g_vAxisX) * half.x, Oriented(g_vAxisY) * half.y, Oriented(g_vAxisZ) * half.z};
}

void V3DGFXAreaEmitter::PlaceParticle(GFX_PARTICLE& particle)
{
    SetUnitPosition(particle, PickPoint());
    particle.vMoveDir = GenDirection();
}

void V3DGFXAreaEmitter::SetUnitPosition(GFX_PARTICLE& particle, const V3DVECTOR3& point) const
{
    SetPosition(particle, point.x * m_aHalfAxes[0] + point.y * m_aHalfAxes[1] + point.z * m_aHalfAxes[2]);
}

V3DVECTOR3 V3DGFXAreaEmitter::PickInCube()
{
    const float x = GfxRandomSigned();
    const float y = GfxRandomSigned();
    return {x, y, GfxRandomSigned()};
}

V3DVECTOR3 V3DGFXBoxEmitter::PickPoint()
{
    if (!m_settings.bSurface)
        return PickInCube();

    // Each pair of faces gets its share of the area.
    enum Axis { kX, kY, kZ };
    const auto [width, height, depth] = m_vAreaSize;
    // For sides of 2, 3 and 4 the pairs have 6, 12 and 8, together 26: a draw below 6 picks the z
    // faces, below 18 the x faces, and the rest the y faces.
    const float area = GfxRandomUnit() * (width * height + height * depth + width * depth);
    const Axis across = area < width * height ? kZ : area < width * height + height * depth ? kX : kY;

    V3DVECTOR3 point;
    point[across] = GfxRandomUnit() < 0.5f ? -1 : 1;
    for (const Axis axis : {kX, kY, kZ}) {
        if (axis != across)
            point[axis] = GfxRandomSigned();
    }
    return point;
}

V3DVECTOR3 V3DGFXCylinderEmitter::PickPoint()
{
    V3DVECTOR3 point;
    if (m_settings.bSurface) {
        point = V3DRotateVector(g_vAxisX, GfxRandomTurn(g_vAxisZ));
        point.z = GfxRandomSigned();
        return point;
    }
    // Drawing again until the point lies in the circle keeps the density even; about 79% of the
    // draws pass.
    do
        point = PickInCube();
    while (point.x * point.x + point.y * point.y > 1);
    return point;
}
