/*
 * Gives every board shape its common behaviour: storage, handles, moving, filling and the link to
 * its firework. Shapes supply the outline, rectangle and handle points, and the methods here build
 * on those virtual calls. BuildFillMesh turns the outline into a mesh in board coordinates, which
 * Render converts to window coordinates at each draw. Calls about parameters, dialogs and costs go
 * on to the firework, which must be attached by then.
 */
#include "TBFWEditorLib/glyphs/FWGlyph.h"

#include "TBFWEditorLib/dialogs/FWDialogPropBase.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/fireworks/FWFirework.h"
#include "TBFWEditorLib/mesh/GLUPolygon.h"
#include "TBFWEditorLib/mesh/GLUTess.h"
#include "TBFWEditorLib/mesh/Mesh.h"
#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWStream.h"
#include "TBFWEditorLib/view/FWView.h"
#include "engine/device/V3DDevice.h"
#include "engine/stream/V3DVertexType.h"

namespace {

// The top byte is the alpha: 0x80 of 0xFF is about half.
constexpr V3DCOLOR kFillColor = 0x80404040;
constexpr V3DCOLOR kHandleBorder = 0xFF000000;
constexpr V3DCOLOR kHandleInside = 0xFFFFFFFF;

} // namespace

// No creator function, because FWGlyph is abstract and cannot be made by itself.
constinit const FWRuntimeClass FWGlyph::kRuntimeClass{"FWGlyph", nullptr, &FWObject::kRuntimeClass};

// The mesh record exists from the start, so Render, BuildFillMesh and GetFillMesh can use it
// without a null test; until it is filled, Render draws nothing.
FWGlyph::FWGlyph() : m_pFillMesh(std::make_unique<MeshRecord>()) {}

// Defined here, where FWFirework is a complete type that the owning pointer can delete.
FWGlyph::~FWGlyph() = default;

void FWGlyph::Serialize(FWArchive& ar)
{
    FWObject::Serialize(ar);
    // Angle, name and firework follow the base part in this order in both directions. Only the
    // name needs separate calls for writing and reading.
    ar.Value(m_dAngle);
    if (ar.IsStoring())
        ar.WriteWString(m_strName.View());
    else
        ar.ReadWString(m_strName);
    ar.Object(m_pFirework);
}

// A plain glyph has nothing to prepare, so it reports success.
bool FWGlyph::PrepareFirework(float /*fScale*/)
{
    return true;
}

void FWGlyph::InsertHandle(int /*index*/, const VList2<FWPoint>& /*points*/) {}

void FWGlyph::RemoveHandle(int /*index*/, VList2<FWPoint>& /*removed*/) {}

void FWGlyph::AddHandleBeside(int /*index*/) {}

// Ownership passes both ways: the new firework moves in and the old one, null on the first call,
// moves out. A caller that ignores the result deletes the old one.
std::unique_ptr<FWFirework> FWGlyph::Attach(std::unique_ptr<FWFirework> pFirework, const VWString& name)
{
    m_strName = name;
    return std::exchange(m_pFirework, std::move(pFirework));
}

void FWGlyph::BeginHandleDrag(int /*handle*/) {}

void FWGlyph::EndHandleDrag(int /*handle*/) {}

void FWGlyph::BuildFillMesh()
{
    const std::unique_ptr<CharOutline> pOutline = CreateOutline();
    if (!pOutline)
        return;
    GLUPolygon polygon;
    GLUTess tess;
    Mesh mesh;
    // Each step needs the result of the one before, and the chain ends at the first failure. The
    // work is done in locals, so m_pFillMesh changes only after all of them succeed.
    if (polygon.Create(*pOutline) && tess.Tessellate(polygon) && mesh.Create(tess)) {
        mesh.FixWinding();
        CopyMesh(*m_pFillMesh, mesh);
    }
}

VRect FWGlyph::GetHandleRect(int handle) const
{
    const FWPoint point = GetHandlePoint(handle);
    // With a reach of 3, a handle at (10, 20) gives left 7, top 17, right 13, bottom 23.
    return {point.x - kHandleReach, point.y - kHandleReach, point.x + kHandleReach, point.y + kHandleReach};
}

void FWGlyph::MoveCenterTo(int x, int y)
{
    // By the distance from its centre as GetCenter rounds it, so that moving it to where it is leaves it there, and a
    // move and its way back cancel out, on either side of the origin.
    const VRect rect = GetRect();
    const FWPoint centre = GetCenter();
    const int dx = x - centre.x;
    const int dy = y - centre.y;
    SetRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

int FWGlyph::HitTestHandle(int x, int y) const
{
    // Where handles overlap, the lowest number wins. Since numbering starts at 1, the 0 below is
    // free to mean no hit.
    for (int handle = 1; handle <= GetHandleCount(); ++handle) {
        if (GetHandleRect(handle).Contains(x, y))
            return handle;
    }
    return 0;
}

FWPoint FWGlyph::GetCenter() const
{
    const VRect rect = GetRect();
    // Integer division rounds toward zero: edges at -3 and 2 give 0, not -1. MoveCenterTo measures
    // from this same rounded value.
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

FWGlyphPos FWGlyph::GetHeadPosition() const
{
    // This and the other child methods below are placeholders for glyphs without children. They
    // assert, then return an empty result where the assertion does not stop the program.
    FW_ASSERT(false);
    return nullptr;
}

FWGlyph* FWGlyph::GetHead() const
{
    FW_ASSERT(false);
    return nullptr;
}

FWGlyphPos FWGlyph::GetTailPosition() const
{
    FW_ASSERT(false);
    return nullptr;
}

FWGlyph* FWGlyph::GetTail() const
{
    FW_ASSERT(false);
    return nullptr;
}

FWGlyph* FWGlyph::GetNext(FWGlyphPos& /*position*/) const
{
    FW_ASSERT(false);
    return nullptr;
}

FWGlyph* FWGlyph::GetPrev(FWGlyphPos& /*position*/) const
{
    FW_ASSERT(false);
    return nullptr;
}

FWGlyph* FWGlyph::GetAt(FWGlyphPos /*position*/) const
{
    FW_ASSERT(false);
    return nullptr;
}

FWGlyphChain FWGlyph::RemoveAll()
{
    FW_ASSERT(false);
    return {};
}

FWGlyphPos FWGlyph::Find(const FWGlyph* /*pGlyph*/, FWGlyphPos /*start*/) const
{
    FW_ASSERT(false);
    return nullptr;
}

FWGlyphPos FWGlyph::AddHead(std::unique_ptr<FWGlyph> /*pGlyph*/)
{
    FW_ASSERT(false);
    return nullptr;
}

FWGlyphPos FWGlyph::AddTail(std::unique_ptr<FWGlyph> /*pGlyph*/)
{
    FW_ASSERT(false);
    return nullptr;
}

int FWGlyph::GetCount() const
{
    FW_ASSERT(false);
    return 0;
}

bool FWGlyph::HasChildren() const
{
    FW_ASSERT(false);
    return true;
}

void FWGlyph::SetFireworkParam(int index, float value)
{
    // The firework is used without a null test here and in the dialog and count methods, so Attach
    // or Serialize must have supplied one first.
    m_pFirework->SetParam(index, value);
}

void FWGlyph::SetFireworkVector(int index, const V3DVECTOR3& value)
{
    m_pFirework->SetVector(index, value);
}

void FWGlyph::Render(FWView& view) const
{
    const MeshRecord& mesh = *m_pFillMesh;
    if (mesh.aIndices.empty() || mesh.aVertices.empty() || !view.GetDevice())
        return;
    const int indexCount = static_cast<int>(mesh.aIndices.size());
    const int vertexCount = static_cast<int>(mesh.aVertices.size());
    FWStream& stream = view.GetStream();
    // Both buffers are made large enough before either is locked, so a failure here leaves nothing
    // locked.
    if (!stream.EnsureIndexBuffer(indexCount) || !stream.EnsureVertexBuffer(vertexCount))
        return;

    std::uint16_t* pIndices = nullptr;
    if (!stream.LockIndexBuffer(0, mesh.aIndices.size() * sizeof(std::uint16_t), &pIndices))
        return;
    for (const std::int32_t index : mesh.aIndices)
        *pIndices++ = static_cast<std::uint16_t>(index);
    if (!stream.UnlockIndexBuffer())
        return;

    V3DTLVERTEX* pVertices = nullptr;
    if (!stream.LockVertexBuffer(0, mesh.aVertices.size() * sizeof(V3DTLVERTEX), &pVertices))
        return;
    for (const V3DVECTOR3& vertex : mesh.aVertices) {
        float x = vertex.x;
        float y = vertex.y;
        // Changes x and y in place. The stored mesh stays in board coordinates, so a changed view
        // needs no new mesh.
        view.BoardToWindow(x, y);
        *pVertices++ = {V3DVECTOR3(x, y, 0.0f), 1.0f, kFillColor, 0, 0.0f, 0.0f};
    }
    // Both buffers are unlocked by now, as they must be before the draw.
    if (!stream.UnlockVertexBuffer() || !stream.Appear())
        return;
    // Three indices make one triangle, so 12 indices draw 4.
    view.GetDevice()->DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, vertexCount, 0, indexCount / 3);
}

void FWGlyph::RenderHandles(FWView& view) const
{
    for (int handle = 1; handle <= GetHandleCount(); ++handle) {
        // Converted to window coordinates before drawing, whereas HitTestHandle tests the board
        // rectangle and so expects a board point.
        const VRect rect = view.BoardToWindow(GetHandleRect(handle));
        FWDrawRect(view.GetDrawer(), rect.left, rect.top, rect.right, rect.bottom, kHandleBorder, true, kHandleInside,
                   false);
    }
}

void FWGlyph::FillDialog(FWDialogPropBase& dialog) const
{
    dialog.SetName(m_strName);
    dialog.SetTime(m_pFirework->GetDelay());
    m_pFirework->FillDialog(dialog);
}

void FWGlyph::ApplyDialog(const FWDialogPropBase& dialog)
{
    m_strName = dialog.GetName();
    // The delay goes in through SetParam, the counterpart of GetDelay in FillDialog. The firework
    // then takes its own part, which may change its costs; a glyph in a document's list then needs
    // FWDoc::UpdateGlyphQuota.
    m_pFirework->SetParam(FWFirework::kDelay, dialog.GetTime());
    m_pFirework->ApplyDialog(dialog);
}

const char* FWGlyph::GetDialogName() const
{
    return m_pFirework->GetDialogName();
}

int FWGlyph::GetParticleCount() const
{
    // Asked afresh from the firework at each call; FWDoc keeps the last booked value to work out
    // the difference.
    return m_pFirework->GetParticleCount();
}

int FWGlyph::GetSoundCount() const
{
    return m_pFirework->GetSoundCount();
}
