/*
 * Holds a tree of animated frames, each with one matrix for every animation step, its meshes, its
 * bounding boxes and its child frames. Read builds the tree recursively from a text or binary
 * record, and Duplicate makes another tree over the same data. UpdateToFrame works out the
 * absolute matrices from the parent downwards, and Render uses them, so a pose has to be set
 * before drawing. The automatic boxes are fitted by posing the tree at each step in turn.
 */
#include "engine/frame/V3DFrame.h"

#include "engine/collectors/V3DMeshSorter.h"
#include "engine/collectors/V3DWireCollector.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/frame/V3DMeshRecord.h"
#include "engine/material/RecordHeading.h"
#include "foundation/record/LoadScopes.h"
#include "foundation/record/Record.h"

#include <algorithm>

// What a frame and its duplicates hold in common, so a matrix, mesh or box changed through one
// shows in the others. Children, totals and the current pose stay outside, as each duplicate has
// its own.
struct V3DFrame::Shared {
    std::vector<V3DMATRIX4> aMatrices;
    std::vector<std::unique_ptr<V3DMesh>> aMeshes;
    std::vector<V3DFrameBox> aBoxes;
    std::vector<V3DOBB> aAutoOBBs;
    std::vector<V3DAABB> aAutoAABBs;
};

namespace {

constexpr std::uint32_t kFirstVersionWithBoxBits = 2;
constexpr std::size_t kMatrixBytes = 64;
constexpr std::size_t kBoxNameBytes = 32;
constexpr std::size_t kFirstBoxReservedBytes = 32;
constexpr V3DCOLOR kBoxColor = 0xFF00FF00;

void ReadMatrices(Record& record, std::vector<V3DMATRIX4>& matrices)
{
    record.Marker("{");
    for (int i = 0; i < std::ssize(matrices) && record.Ok(); ++i) {
        // Only text numbers its matrices, from 0, and the number must match the place: the third
        // one reads (2).
        if (int number = -1; record.IsText())
            record.Check(record.Line(" (%d):", number) && number == i, "a matrix is out of order");
        ReadMatrixRows(record, " [%f, %f, %f, %f]", matrices[i]);
    }
    record.Marker("}");
}

void ReadBinaryBox(Record& record, V3DFrameBox& box)
{
    V3DOBB& obb = box.obb;
    record.Value(FixedString(box.strName, kBoxNameBytes), obb.Center, obb.XAxis, obb.YAxis, obb.ZAxis, obb.ExtX,
                 obb.ExtY, obb.ExtZ, obb.Extents);
    if (record.Since(kFirstVersionWithBoxBits)) {
        record.Value(box.uFlags, box.uExtra);
        return;
    }

    // Older records store four bytes in place of the bits, and a byte that is not zero sets the
    // bit of its position: 1, 0, 5, 0 becomes 5, which is bits 0 and 2.
    std::uint8_t flags[4] = {};
    record.Value(flags, box.uExtra);
    record.Skip(kFirstBoxReservedBytes);
    for (std::size_t bit = 0; bit < std::size(flags); ++bit)
        box.uFlags |= std::uint32_t{flags[bit] != 0} << bit;
}

V3DFrameBox ReadBox(Record& record)
{
    V3DFrameBox box;
    if (record.IsBinary()) {
        ReadBinaryBox(record, box);
    } else {
        // The name is cut to the width of the binary field, so both forms keep the same length.
        // The text form carries no flags.
        box.strName = os::Truncate(ReadHeading(record), kBoxNameBytes);
        for (V3DVECTOR3* pVector : {&box.obb.Center, &box.obb.XAxis, &box.obb.YAxis, &box.obb.ZAxis, &box.obb.Extents})
            record.Line("(%f, %f, %f)", *pVector);
    }
    // Text holds no ExtX, ExtY or ExtZ, so they are derived here; for a binary box this replaces
    // the values just read.
    box.obb.UpdateExtAxes();
    return box;
}

/// A count, and between braces that many calls of `readItem`.
template <class Function>
void ReadBlock(Record& record, std::string_view countKey, Function readItem)
{
    const std::size_t count = record.Count(countKey);
    record.Marker("{");
    for (std::size_t i = 0; i < count && record.Ok(); ++i)
        readItem();
    record.Marker("}");
}

V3DOBB Transformed(V3DOBB box, const V3DMATRIX4& matrix)
{
    const V3DVECTOR3 center = box.Center * matrix;
    // An axis is a direction and must not take on the matrix's translation. Its tip is transformed
    // as a point and the new centre subtracted: under a move by (10, 0, 0), centre (1, 0, 0) and
    // axis (0, 1, 0) give (11, 1, 0) - (11, 0, 0), the same axis. The old centre is needed
    // throughout the loop, so it is replaced afterwards.
    for (V3DVECTOR3* pAxis : {&box.XAxis, &box.YAxis, &box.ZAxis})
        *pAxis = (box.Center + *pAxis) * matrix - center;
    box.Center = center;
    box.UpdateExtAxes();
    return box;
}

template <class Item>
Item* Next(std::span<const std::unique_ptr<Item>> items, std::size_t& cursor)
{
    // At the end the cursor stays put, so further calls go on giving null.
    return cursor < items.size() ? items[cursor++].get() : nullptr;
}

template <class Box>
const Box* BoxOfFrame(const std::vector<Box>& boxes, int frame)
{
    // Null until the boxes have been built.
    return boxes.empty() ? nullptr : &boxes[V3DWrapFrame(frame, static_cast<int>(boxes.size()))];
}

} // namespace

V3DFrame::V3DFrame() : m_pShared(std::make_shared<Shared>()) {}
V3DFrame::~V3DFrame() = default;

bool V3DFrame::Init(V3DDevice* pDevice, int iFrameCount)
{
    // Checked before Release, so a refused count leaves the present contents alone.
    if (iFrameCount < 1)
        return false;
    Release();
    m_pDevice = pDevice;
    m_pShared->aMatrices.resize(iFrameCount);
    m_totals.iMaxFrames = iFrameCount;
    return true;
}

bool V3DFrame::Release()
{
    m_pParent = nullptr;
    m_aChildren.clear();
    // Replaced, not cleared, because duplicates may still be using the old one.
    m_pShared = std::make_shared<Shared>();
    m_totals = {};
    m_matAbsolute = g_matIdentity;
    m_iCurrentFrame = 0;
    return true;
}

bool V3DFrame::Load(V3DDevice* pDevice, VFile* pFile)
{
    RecordReader reader(*pFile);
    if (Read(pDevice, reader))
        return true;
    // A failed read may have filled part of the tree, so that is thrown away.
    Release();
    return false;
}

bool V3DFrame::Read(V3DDevice* pDevice, Record& record)
{
    const ScopedNesting nesting(record);
    const std::string name = ReadVersionAndName(record, "FRAME: ");
    record.Marker("{");
    const auto frameCount = static_cast<int>(record.Count("FRAMECOUNT", 0, kMatrixBytes));
    // Init empties the frame and makes room for the matrices, so it must run before anything is
    // stored. It fails on a count of 0.
    if (!record.Check(Init(pDevice, frameCount), "a frame has no matrix"))
        return false;

    SetName(name.c_str());
    ReadMatrices(record, m_pShared->aMatrices);
    ReadBlock(record, "BOUNDINGBOXNUM", [&] { AddBoundingBox(ReadBox(record)); });
    ReadMeshes(record);
    // Old binary files end before their last count.
    if (record.IsText() || !record.AtEnd())
        ReadChildren(record);
    return record.Marker("}");
}

void V3DFrame::ReadMeshes(Record& record)
{
    ReadBlock(record, "MESHCOUNT", [&] {
        auto pMesh = std::make_unique<V3DMesh>();
        // A server loads the mesh too, since loading is what moves the file on to the next item,
        // and then drops it. Its totals therefore leave meshes out.
        if (record.Check(pMesh->Load(m_pDevice, &record.File()), "a mesh is faulty") && !V3DIsServer())
            AddMesh(std::move(pMesh));
    });
}

void V3DFrame::ReadChildren(Record& record)
{
    ReadBlock(record, "CHILDCOUNT", [&] {
        auto pChild = std::make_unique<V3DFrame>();
        // The child is added once it is fully read, because AddChild copies its totals at that
        // moment.
        if (pChild->Read(m_pDevice, record))
            AddChild(std::move(pChild));
    });
}

bool V3DFrame::Duplicate(V3DDevice* pDevice, const V3DFrame* pSource)
{
    // Release would empty the source if it were this frame.
    if (!pSource || pSource == this)
        return false;

    Release();
    for (const auto& pSourceChild : pSource->m_aChildren) {
        auto pChild = std::make_unique<V3DFrame>();
        pChild->Duplicate(pDevice, pSourceChild.get());
        AddChild(std::move(pChild));
    }
    m_pDevice = pDevice;
    m_pShared = pSource->m_pShared;
    // The source's totals already include its children. Assigning them after the loop replaces
    // what AddChild summed up; done before it, the children would count twice.
    m_totals = pSource->m_totals;
    m_aExtraValues = {};
    SetName(pSource->GetName().c_str());
    return true;
}

// Vertices, indices and boxes add up, while the frame count is the longest found: a child of 30
// steps under a parent of 1 gives 30. Totals are taken here once, so what a child gains later does
// not reach its parent.
bool V3DFrame::AddChild(std::unique_ptr<V3DFrame> pChild)
{
    m_totals.iMaxFrames = std::max(m_totals.iMaxFrames, pChild->GetMaxFrameCount());
    m_totals.iVertices += pChild->GetVertCount();
    m_totals.iIndices += pChild->GetIndexCount();
    m_totals.iBoxes += pChild->GetTotalBoxCount();
    pChild->m_pParent = this;
    m_aChildren.push_back(std::move(pChild));
    return true;
}

bool V3DFrame::AddMesh(std::unique_ptr<V3DMesh> pMesh)
{
    m_totals.iMaxFrames = std::max(m_totals.iMaxFrames, pMesh->GetFrameCount());
    m_totals.iVertices += pMesh->GetVertCount();
    m_totals.iIndices += pMesh->GetIndexCount();
    // The mesh goes to the shared part but the totals above belong to this frame alone, so earlier
    // duplicates see the mesh without counting it.
    m_pShared->aMeshes.push_back(std::move(pMesh));
    return true;
}

bool V3DFrame::AddBoundingBox(const V3DFrameBox& box)
{
    m_pShared->aBoxes.push_back(box);
    ++m_totals.iBoxes;
    return true;
}

std::span<const std::unique_ptr<V3DMesh>> V3DFrame::GetMeshes() const
{
    return m_pShared->aMeshes;
}

std::span<const V3DFrameBox> V3DFrame::GetBoundingBoxes() const
{
    return m_pShared->aBoxes;
}

// The position is kept in the frame, so one walk over its children can run at a time; starting
// another resets the first.
V3DFrame* V3DFrame::GetFirstChildFrame()
{
    m_nNextChild = 0;
    return GetNextChildFrame();
}

V3DFrame* V3DFrame::GetNextChildFrame()
{
    return Next(GetChildren(), m_nNextChild);
}

V3DMesh* V3DFrame::GetFirstMesh()
{
    m_nNextMesh = 0;
    return GetNextMesh();
}

V3DMesh* V3DFrame::GetNextMesh()
{
    return Next(GetMeshes(), m_nNextMesh);
}

bool V3DFrame::FindChildByName(const char* szName, V3DFrame** ppFrame) const
{
    // Goes depth first, ignoring case, and does not compare this frame's own name. The output
    // doubles as working space: it holds the child being tried, a deeper call overwrites it with
    // its match or null, and it ends null when nothing fits.
    for (const auto& pChild : m_aChildren) {
        *ppFrame = pChild.get();
        if (pChild->GetName().CompareNoCase(szName) == 0 || pChild->FindChildByName(szName, ppFrame))
            return true;
    }
    *ppFrame = nullptr;
    return false;
}

int V3DFrame::GetFrameCount() const
{
    return static_cast<int>(m_pShared->aMatrices.size());
}

const V3DMATRIX4& V3DFrame::GetRelativeTM(int iFrame) const
{
    if (GetFrameCount() == 0)
        return g_matIdentity;
    // A step out of range falls back to the first matrix.
    return m_pShared->aMatrices[iFrame >= 0 && iFrame < GetFrameCount() ? iFrame : 0];
}

void V3DFrame::SetRelativeTM(int iFrame, const V3DMATRIX4& matrix)
{
    if (iFrame >= 0 && iFrame < GetFrameCount())
        m_pShared->aMatrices[iFrame] = matrix;
}

const V3DMATRIX4& V3DFrame::CurrentRelativeTM() const
{
    // The tree may run for more steps than this frame has matrices, so the step is wrapped; a
    // frame with one matrix keeps it throughout.
    return GetRelativeTM(V3DWrapFrame(m_iCurrentFrame, GetFrameCount()));
}

bool V3DFrame::UpdateToFrame(int iFrame, const V3DMATRIX4* pParentTM)
{
    m_iCurrentFrame = iFrame;
    if (!pParentTM && m_pParent)
        pParentTM = &m_pParent->m_matAbsolute;
    // The frame's own matrix applies first and the parent's second. Children are updated below
    // without a matrix and read this one through their parent pointer, so it must be ready before
    // them. A child updated alone uses whatever its parent last worked out.
    m_matAbsolute = pParentTM ? CurrentRelativeTM() * *pParentTM : CurrentRelativeTM();

    const auto update = [=](const auto& pPart) { return pPart->UpdateToFrame(iFrame); };
    return std::ranges::all_of(GetMeshes(), update) && std::ranges::all_of(m_aChildren, update);
}

bool V3DFrame::Render(V3DViewport* pViewport, bool bSortAlpha, bool bUseCollector)
{
    if (IsEmpty() || !m_pDevice || V3DIsServer())
        return true;

    // Meshes that are drawn directly rely on this matrix; each child sets its own in turn.
    m_pDevice->SetWorldMatrix(m_matAbsolute);
    for (const auto& pMesh : GetMeshes()) {
        if (!RenderMesh(*pMesh, pViewport, bSortAlpha, bUseCollector))
            return false;
    }
    if (g_pV3DConfig->m_bShowBoundingBoxes) {
        // Boxes are stored in the frame's own space, so the absolute matrix goes along with them.
        for (const V3DFrameBox& box : GetBoundingBoxes())
            m_pDevice->GetV3DEngine()->GetWireCollector()->AddOBB(box.obb, kBoxColor, &m_matAbsolute);
    }
    return std::ranges::all_of(
        m_aChildren, [&](const auto& pChild) { return pChild->Render(pViewport, bSortAlpha, bUseCollector); });
}

bool V3DFrame::RenderMesh(V3DMesh& mesh, V3DViewport* pViewport, bool bSortAlpha, bool bUseCollector)
{
    // A duplicate may have posed the shared mesh since this frame did.
    mesh.UpdateToFrame(m_iCurrentFrame);

    const V3DEngine& engine = *m_pDevice->GetV3DEngine();
    // The collector takes precedence, so bSortAlpha has no effect when it is used.
    if (bUseCollector)
        return engine.GetMeshCollector()->AddMesh(&mesh, mesh.GetCurrentFrame(), m_matAbsolute,
                                                  mesh.GetCollectorSlot());
    if (!bSortAlpha || !mesh.IsAlphaMesh())
        return mesh.Render(pViewport);
    // The sorter is given the matrix, light and step along with the mesh, because the device's
    // world matrix and the mesh's pose change as other frames are rendered.
    V3DMeshSorter& sorter = *engine.GetMeshSorter();
    return sorter.InsertMesh(m_matAbsolute, sorter.GetCurrentLight(), mesh.GetCurrentFrame(), &mesh);
}

// Poses the tree at each step up to the longest in it, and stores one box for each, so a box's
// index is its step. The tree is left in the last pose, and callers need UpdateToFrame to get
// their own back. An empty frame ends with no boxes and still succeeds; a failed update keeps
// those made so far.
template <class Box, class Fit>
bool V3DFrame::BuildAutoBoxes(std::vector<Box>& boxes, Fit fit)
{
    boxes.clear();
    for (int frame = 0; frame < GetMaxFrameCount() && !IsEmpty(); ++frame) {
        if (!UpdateToFrame(frame))
            return false;
        boxes.push_back(fit());
    }
    return true;
}

bool V3DFrame::BuildAutoOBB()
{
    // A tree without meshes still gets a default box, which keeps the list in line with the steps.
    return BuildAutoBoxes(m_pShared->aAutoOBBs, [&] { return FitOBB().value_or(V3DOBB{}); });
}

bool V3DFrame::BuildAutoAABB()
{
    return BuildAutoBoxes(m_pShared->aAutoAABBs, [&] { return FitAABB(); });
}

const V3DOBB* V3DFrame::GetAutoOBB(int iFrame) const
{
    // The pointer leads into the shared list, which the next build refills.
    return BoxOfFrame(m_pShared->aAutoOBBs, iFrame);
}

const V3DAABB* V3DFrame::GetAutoAABB(int iFrame) const
{
    return BoxOfFrame(m_pShared->aAutoAABBs, iFrame);
}

// Gives the box in this frame's own space, in the pose last set by UpdateToFrame: its own matrix
// is not applied, and each child's box is brought over by the child's. Without meshes in the whole
// subtree there is no value, and the parent skips it.
std::optional<V3DOBB> V3DFrame::FitOBB() const
{
    std::optional<V3DOBB> fitted;
    const auto add = [&](const V3DOBB& box) {
        // The first box is taken as it is, so no default box gets merged into the result.
        if (fitted)
            fitted->Build(*fitted, box);
        else
            fitted = box;
    };
    for (const auto& pMesh : GetMeshes())
        add(pMesh->GetOBB());
    for (const auto& pChild : m_aChildren) {
        if (const std::optional<V3DOBB> box = pChild->FitOBB())
            add(Transformed(*box, pChild->CurrentRelativeTM()));
    }
    return fitted;
}

V3DAABB V3DFrame::FitAABB() const
{
    V3DAABB fitted;
    fitted.Clear();
    for (const auto& pMesh : GetMeshes())
        fitted.Merge(pMesh->GetAABB());
    for (const auto& pChild : m_aChildren) {
        const V3DAABB box = pChild->FitAABB();
        // An empty box has no real corners, and adding them would spoil the result.
        if (box.IsEmpty())
            continue;
        // A turned box no longer lies along the axes, so its corners are moved one by one and
        // enclosed anew. A cube of half size 1 turned by 45 degrees about z comes out with about
        // 1.41 on x and y.
        for (const V3DVECTOR3& corner : box.GetVertices())
            fitted.AddVertex(corner * pChild->CurrentRelativeTM());
    }
    // Centre and extents are completed once, after the last point is in.
    fitted.CompleteCenterExts();
    return fitted;
}
