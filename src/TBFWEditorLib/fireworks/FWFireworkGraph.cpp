#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/dialogs/FWDialogGraph.h"
#include "TBFWEditorLib/mesh/CharOutline.h"
#include "TBFWEditorLib/mesh/GLUPolygon.h"
#include "TBFWEditorLib/mesh/GLUTess.h"
#include "TBFWEditorLib/mesh/Mesh.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "gfx/particles/emitters/V3DGFXMultiPlaneEmitter.h"

constinit const FWRuntimeClass FWFireworkGraph::kRuntimeClass{"FWFireworkGraph", &FWNewObject<FWFireworkGraph>,
                                                              &FWFireworkLeaf::kRuntimeClass};

namespace {

constexpr bool kKeepInPlace = false;

/// The surface's particle element and its emitter, when the effect has them.
std::pair<V3DGFXParticleSystem*, V3DGFXMultiPlaneEmitter*> FindSurfaceEmitter(V3DGFXEx& effect)
{
    V3DGFXElement* pElement = effect.FindElement(FWFireworkGraph::kSurfaceElement);
    if (!pElement || pElement->GetType() != GfxElementType::MultiPlaneParticles)
        return {};
    auto* pSystem = static_cast<V3DGFXParticleSystem*>(pElement);
    return {pSystem, dynamic_cast<V3DGFXMultiPlaneEmitter*>(pSystem->GetEmitter())};
}

} // namespace

FWFireworkGraph::FWFireworkGraph() : FWFireworkLeaf(FWAssemblyKind::Text) {}

void FWFireworkGraph::Serialize(FWArchive& ar)
{
    FWFireworkLeaf::Serialize(ar);
    ar.Value(m_fDepth);
}

bool FWFireworkGraph::AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset)
{
    std::unique_ptr<V3DGFXEx> pEffect = CreateAssembly();
    if (!pEffect)
        return false;
    const auto [pSystem, pEmitter] = FindSurfaceEmitter(*pEffect);
    if (!pEmitter) {
        pEffect->Release();
        return false;
    }
    pEmitter->SetMesh(m_surface.aVertices, m_surface.aIndices);
    pSystem->CreateParticlePool(pEmitter->GetPoolSize());
    return PlaceAndAppend(group, std::move(pEffect), parent, fTimeOffset);
}

bool FWFireworkGraph::BuildMesh(const CharOutline& outline)
{
    GLUPolygon polygon;
    GLUTess tess;
    Mesh mesh;
    return polygon.Create(outline) && tess.Tessellate(polygon)
           && mesh.BuildExtruded(outline, tess, m_fDepth, kKeepInPlace) && CopyMesh(m_surface, mesh) == 0;
}

void FWFireworkGraph::FillDialog(FWDialogPropBase& dialog) const
{
    FWFireworkLeaf::FillDialog(dialog);
    if (auto* const pGraph = dynamic_cast<FWDialogGraph*>(&dialog))
        pGraph->SetThickness(m_fDepth);
}

void FWFireworkGraph::ApplyDialog(const FWDialogPropBase& dialog)
{
    FWFireworkLeaf::ApplyDialog(dialog);
    if (const auto* const pGraph = dynamic_cast<const FWDialogGraph*>(&dialog))
        m_fDepth = pGraph->GetThickness();
}
