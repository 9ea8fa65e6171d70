/*
 * Holds an owned list of member glyphs and presents it as one box, gathering their outlines and
 * passing moves and resizes down to them. A dragged handle goes through MoveHandle to SetRect,
 * which places the members and ends in RecalcLayout; loading ends there too. A resize reads the
 * fractions that RecalcLayout last stored, one for each member in list order. The operations that
 * add or remove members change the list alone, so RecalcLayout has to follow them before the
 * rectangles or fractions are used again.
 */
#include "TBFWEditorLib/graph/FWGlyphComposite.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/graph/FWBoxHandle.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cstdint>

namespace {

constexpr int kLeastSize = 3;
/// Groups within groups, as deep as an archive may hold them; deeper ones would exhaust the stack.
constexpr int kMaxNesting = 256;

// One counter for each thread, so loads running on different threads do not add to each other's
// depth.
thread_local int t_iLoadDepth = 0;

/// Counts the groups being read inside one another, and refuses one too deep.
class NestedLoad {
public:
    NestedLoad()
    {
        // The test comes before the increment because a constructor that throws never gets its
        // destructor run; counted first, a refused group would leave the depth one too high. With
        // 256 groups open, the next one is refused.
        if (t_iLoadDepth >= kMaxNesting)
            throw FWExceptionArchive{0, FWArchiveCause::ReadFailed};
        ++t_iLoadDepth;
    }
    // A copy would lower the depth on destruction without ever having raised it.
    NestedLoad(const NestedLoad&) = delete;
    NestedLoad& operator=(const NestedLoad&) = delete;
    ~NestedLoad() { --t_iLoadDepth; }
};

using enum FWBoxHandle::Column;

// The order runs round the box: odd handles are corners and set two side flags, even ones are edge
// middles and set one.
constexpr FWBoxHandle kHandles[FWGlyphComposite::kHandleCount] = {
    {kLow, kHigh, true, false, false, true},  {kLow, kMiddle, true, false, false, false},
    {kLow, kLow, true, true, false, false},   {kMiddle, kLow, false, true, false, false},
    {kHigh, kLow, false, true, true, false},  {kHigh, kMiddle, false, false, true, false},
    {kHigh, kHigh, false, false, true, true}, {kMiddle, kHigh, false, false, false, true},
};

const FWBoxHandle& HandleOf(int handle)
{
    FW_ASSERT(handle >= 1 && handle <= FWGlyphComposite::kHandleCount);
    return kHandles[handle - 1];
}

// Graph glyphs move through their own MoveBy, so a polygon shifts its points instead of being
// fitted into a new rectangle. Other glyphs get their rectangle shifted at the same size.
void MoveMember(FWGlyph& member, int dx, int dy)
{
    if (auto* const pGraph = dynamic_cast<FWGlyphGraphBase*>(&member)) {
        pGraph->MoveBy(dx, dy);
        return;
    }
    const VRect rect = member.GetRect();
    member.SetRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

} // namespace

constinit const FWRuntimeClass FWGlyphComposite::kRuntimeClass{"FWGlyphComposite", &FWNewObject<FWGlyphComposite>,
                                                               &FWGlyphGraphBase::kRuntimeClass};

FWGlyphComposite::FWGlyphComposite() = default;

FWGlyphComposite::~FWGlyphComposite() = default;

void FWGlyphComposite::Serialize(FWArchive& ar)
{
    FWGlyphGraphBase::Serialize(ar);
    if (ar.IsStoring()) {
        std::int32_t count = m_children.GetCount();
        ar.Value(count);
        for (const std::unique_ptr<FWGlyph>& pChild : m_children)
            ar.WriteObject(*pChild);
        return;
    }

    // Lives until the function returns, so a group read as a member below counts one level deeper,
    // and an exception lowers the depth again.
    const NestedLoad nested;
    std::int32_t count = 0;
    ar.Value(count);
    if (count < 0)
        throw FWExceptionArchive{0, FWArchiveCause::ReadFailed};
    // The members that were there stay until every new one has been read.
    FWGlyphChain children(kListBlock);
    for (std::int32_t i = 0; i < count; ++i)
        children.AddTail(ar.ReadObjectOf<FWGlyphGraphBase>());
    m_children = std::move(children);
    RecalcLayout();
}

// The result is never null: a group without members gives an outline without contours, and a
// member that has no outline is passed over.
std::unique_ptr<CharOutline> FWGlyphComposite::CreateOutline() const
{
    auto pOutline = std::make_unique<CharOutline>();
    for (const std::unique_ptr<FWGlyph>& pChild : m_children) {
        if (const std::unique_ptr<CharOutline> pChildOutline = pChild->CreateOutline())
            pOutline->TakeContours(*pChildOutline);
    }
    return pOutline;
}

void FWGlyphComposite::MoveHandle(int handle, int x, int y)
{
    // The drag is tried on a copy, so a refused one leaves the group untouched. With the left edge
    // at 10, a right edge dragged to 12 is refused and one at 13 is accepted.
    VRect r = m_shapeRect;
    HandleOf(handle).MoveSides(r, x, y);
    if (r.left >= r.right || r.top >= r.bottom || r.Width() < kLeastSize || r.Height() < kLeastSize)
        return;
    SetRect(r.left, r.top, r.right, r.bottom);
}

void FWGlyphComposite::SetRect(int left, int top, int right, int bottom)
{
    if (right - left == m_shapeRect.Width() && bottom - top == m_shapeRect.Height()) {
        // A move: through the fractions each member could slip by a pixel, and a text, which only moves, would
        // then stay behind.
        const int dx = left - m_shapeRect.left;
        const int dy = top - m_shapeRect.top;
        for (const std::unique_ptr<FWGlyph>& pChild : m_children)
            MoveMember(*pChild, dx, dy);
    } else {
        const VRect box{left, top, right, bottom};
        auto fraction = m_aLayout.begin();
        // Members and fractions are paired by position, and the walk ends with the shorter of the
        // two.
        for (auto child = m_children.begin(); child != m_children.end() && fraction != m_aLayout.end();
             ++child, ++fraction) {
            const VRect place = FWPlaceFraction(*fraction, box);
            (*child)->SetRect(place.left, place.top, place.right, place.bottom);
        }
    }
    // The rectangles are taken from where the members really ended up, which may differ from the
    // box asked for, and the fractions must match them.
    RecalcLayout();
}

FWPoint FWGlyphComposite::GetHandlePoint(int handle) const
{
    return HandleOf(handle).PointOn(m_shapeRect);
}

bool FWGlyphComposite::HitTest(const FWPoint& point) const
{
    return m_boundingRect.Contains(point.x, point.y);
}

FWGlyph* FWGlyphComposite::GetHead() const
{
    FW_ASSERT(!m_children.IsEmpty());
    return m_children.GetHead().get();
}

FWGlyph* FWGlyphComposite::GetTail() const
{
    FW_ASSERT(!m_children.IsEmpty());
    return m_children.GetTail().get();
}

FWGlyph* FWGlyphComposite::GetNext(FWGlyphPos& position) const
{
    return FWGlyphChain::GetNext(position).get();
}

FWGlyph* FWGlyphComposite::GetPrev(FWGlyphPos& position) const
{
    return FWGlyphChain::GetPrev(position).get();
}

FWGlyph* FWGlyphComposite::GetAt(FWGlyphPos position) const
{
    return position->data.get();
}

// Ownership passes to the caller and the members live on, unlike DeleteAll, which destroys them.
FWGlyphChain FWGlyphComposite::RemoveAll()
{
    FWGlyphChain taken(kListBlock);
    taken.Swap(m_children);
    return taken;
}

// The start position is itself examined, and a null one means the head.
FWGlyphPos FWGlyphComposite::Find(const FWGlyph* pGlyph, FWGlyphPos start) const
{
    for (FWGlyphPos position = start ? start : m_children.GetHeadPosition(); position; position = position->pNext) {
        if (position->data.get() == pGlyph)
            return position;
    }
    return nullptr;
}

FWGlyphPos FWGlyphComposite::AddHead(std::unique_ptr<FWGlyph> pGlyph)
{
    return m_children.AddHead(std::move(pGlyph));
}

FWGlyphPos FWGlyphComposite::AddTail(std::unique_ptr<FWGlyph> pGlyph)
{
    return m_children.AddTail(std::move(pGlyph));
}

void FWGlyphComposite::DeleteAll()
{
    m_children.RemoveAll();
}

void FWGlyphComposite::RecalcLayout()
{
    m_shapeRect = {};
    m_boundingRect = {};
    for (const std::unique_ptr<FWGlyph>& pChild : m_children) {
        m_shapeRect = FWUnionRect(m_shapeRect, pChild->GetRect());
        m_boundingRect = FWUnionRect(m_boundingRect, pChild->GetBoundingRect());
    }
    // This needs a second pass, since fractions measured before the union is complete would refer
    // to too small a rectangle.
    m_aLayout.clear();
    for (const std::unique_ptr<FWGlyph>& pChild : m_children)
        m_aLayout.push_back(FWFractionOf(pChild->GetRect(), m_shapeRect));
}
