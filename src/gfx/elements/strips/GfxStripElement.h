#pragma once

#include "gfx/core/V3DGFXElement.h"

/// An element that is drawn as one triangle strip.
class GfxStripElement : public V3DGFXElement {
public:
    /// Counts in a file size arrays though no bytes stand behind them. An element that asks for more draws nothing.
    static constexpr std::int64_t kMaxPoints = 65536;

    /// It stays unstarted when its settings give no strip.
    bool Start() override;
    bool Render(V3DViewport* pViewport) override;
    int FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport) final;

protected:
    using V3DGFXElement::V3DGFXElement;

    /// Writes a strip's vertices, and keeps the element's box around them.
    class Strip {
    public:
        Strip(GfxStripElement& element, GfxVertex* pVertices, int iPaletteIndex)
            : m_element(element), m_pVertices(pVertices), m_iPaletteIndex(iPaletteIndex)
        {
        }

        /// Before the first vertex: what takes them into the world.
        void Place(const V3DMATRIX4& world);
        void Add(const V3DVECTOR3& position, V3DCOLOR color, const GfxTexCoord& uv);
        int GetCount() const { return m_iCount; }

    private:
        GfxStripElement& m_element;
        GfxVertex* m_pVertices;
        int m_iPaletteIndex;
        int m_iCount = 0;
        V3DMATRIX4 m_matWorld = g_matIdentity;
    };

    /// The colour with its alpha times `factor` and the effect's.
    V3DCOLOR Faded(V3DCOLOR color, float factor = 1.0f) const;

private:
    /// Makes what the strip needs from the settings as they stand, once for each start of the effect.
    virtual bool BuildBuffers() { return true; }
    virtual void FillStrip(Strip& strip, const V3DViewport& viewport) = 0;
};
