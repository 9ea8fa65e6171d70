/*
 * Carries an element from its settings to a filled triangle strip. Start has the subclass build
 * its arrays and registers a slot, Render queues the element there, and FillVertexBuffer lets the
 * subclass write through a Strip, which also gathers the bounding box.
 */
#include "gfx/elements/strips/GfxStripElement.h"

#include "gfx/core/V3DGFXEx.h"

bool GfxStripElement::Start()
{
    // True does not mean started: a subclass must check m_bStarted. Building comes first, so an
    // element without a strip registers no slot.
    if (m_bStarted || !BuildBuffers())
        return true;
    RegisterSlot(GfxVertex::kFormat, GfxPrimitive::Strip);
    return V3DGFXElement::Start();
}

bool GfxStripElement::Render(V3DViewport*)
{
    if (IsShowing())
        QueueInSlot();
    return true;
}

int GfxStripElement::FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport)
{
    Strip strip(*this, static_cast<GfxVertex*>(pVertices), iPaletteIndex);
    FillStrip(strip, *pViewport);
    if (strip.GetCount() > 0)
        m_aabb.CompleteCenterExts();
    return strip.GetCount();
}

V3DCOLOR GfxStripElement::Faded(V3DCOLOR color, float factor) const
{
    // Alpha 200 with a factor of 0.5 and an effect alpha of 0.5 gives 50.
    const float alpha = static_cast<float>(V3DColorAlpha(color)) * factor * m_pOwner->GetCurAlpha();
    return V3DColorWithAlpha(color, V3DClampChannel(alpha));
}

// Clears the box, so it must come before the first Add.
void GfxStripElement::Strip::Place(const V3DMATRIX4& world)
{
    m_matWorld = world;
    m_element.LoadPaletteMatrix(m_iPaletteIndex, world);
    m_element.m_aabb.Clear();
}

void GfxStripElement::Strip::Add(const V3DVECTOR3& position, V3DCOLOR color, const GfxTexCoord& uv)
{
    // The vertex keeps its untransformed position and names its matrix by palette index; only the
    // box takes the world position.
    m_pVertices[m_iCount++] = {position, static_cast<std::uint32_t>(m_iPaletteIndex), color, kColorBlack, uv.u, uv.v};
    m_element.m_aabb.AddVertex(position * m_matWorld);
}
