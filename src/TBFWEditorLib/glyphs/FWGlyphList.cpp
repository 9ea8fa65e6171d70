/*
 * Keeps the glyphs in one chain and the selection in a second list of positions that point into
 * the first. Since a position is valid only while its glyph stays in the chain, the methods that
 * take glyphs out or trade them also drop the selection entries concerned. The chain's order
 * decides drawing, with later glyphs on top, and the selection follows the same order, so that
 * walking it gives glyphs from back to front.
 */
#include "TBFWEditorLib/glyphs/FWGlyphList.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/fireworks/FWFirework.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

constexpr char16_t kEffectPrefix[] = u"效果";
constexpr int kEffectPrefixLength = 2;

// Serves both as the limit where `LeadingNumber` stops and as the value that `GetUniqueName` must
// not add to.
constexpr int kLargest = std::numeric_limits<int>::max();

/// Like a C library reading an int: blanks, a sign and then the digits, 0 without any. What no int holds stops at the
/// largest one.
int LeadingNumber(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || (text.front() >= u'\t' && text.front() <= u'\r')))
        text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == u'-';
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+'))
        text.remove_prefix(1);
    int number = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        const int digit = c - u'0';
        // The test comes before the multiplication, so the sum never overflows. With 214748364 and
        // the digit 8 the bound is 214748363, so the result sticks at the largest int, and further
        // digits leave it there. The negated largest int still fits.
        number = number > (kLargest - digit) / 10 ? kLargest : number * 10 + digit;
    }
    return negative ? -number : number;
}

/// The union, where a rectangle of no width or height counts as none.
VRect Union(const VRect& sum, const VRect& rect)
{
    // Only `sum` is tested here; the caller has to keep out an empty `rect`, which would otherwise
    // stretch or replace the sum.
    if (sum.Width() == 0 || sum.Height() == 0)
        return rect;
    return {std::min(sum.left, rect.left), std::min(sum.top, rect.top), std::max(sum.right, rect.right),
            std::max(sum.bottom, rect.bottom)};
}

} // namespace

FWGlyphList::~FWGlyphList()
{
    // A virtual call in a destructor runs this class's own version; an override in a derived class
    // is no longer reached from here.
    DeleteAll();
}

void FWGlyphList::Serialize(FWArchive& ar)
{
    if (ar.IsStoring()) {
        std::int32_t count = m_glyphs.GetCount();
        ar.Value(count);
        for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs)
            ar.WriteObject(*pGlyph);
        return;
    }
    DeleteAll();
    std::int32_t count = 0;
    ar.Value(count);
    // A count of zero or less reads no glyph and leaves the list empty.
    for (std::int32_t i = 0; i < count; ++i)
        AddTail(ar.ReadObjectOf<FWGlyph>());
}

void FWGlyphList::DeleteAll()
{
    // The selection goes first, because its entries point into the chain that the next line
    // empties.
    m_selection.RemoveAll();
    m_glyphs.RemoveAll();
}

void FWGlyphList::SwapGlyphs(FWGlyphList& other)
{
    // Selected positions belong to the chain they were taken from. Kept across the swap, they
    // would name glyphs that the other list now owns.
    ClearSelection();
    other.ClearSelection();
    m_glyphs.Swap(other.m_glyphs);
}

FWGlyphPos FWGlyphList::AddTail(std::unique_ptr<FWGlyph> pGlyph)
{
    FW_ASSERT(pGlyph);
    return m_glyphs.AddTail(std::move(pGlyph));
}

std::unique_ptr<FWGlyph> FWGlyphList::RemoveAt(FWGlyphPos position)
{
    CheckPosition(position);
    // Must come before the removal: afterwards the position no longer names an entry of the list,
    // and the selection would hold a dead one.
    Deselect(position);
    return m_glyphs.RemoveAt(position);
}

FWGlyphPos FWGlyphList::Find(const FWGlyph* pGlyph) const
{
    // Compares addresses, so a different glyph with the same content is not found.
    for (FWGlyphPos position = m_glyphs.GetHeadPosition(); position; position = position->pNext) {
        if (position->data.get() == pGlyph)
            return position;
    }
    return nullptr;
}

FWGlyphPos FWGlyphList::FindGlyphAt(const FWPoint& point) const
{
    // Runs from the tail, because the glyph drawn last lies on top and should be the one that is
    // hit.
    for (FWGlyphPos position = m_glyphs.GetTailPosition(); position; position = position->pPrev) {
        if (position->data->HitTest(point))
            return position;
    }
    return nullptr;
}

void FWGlyphList::CheckPosition(FWGlyphPos pos) const
{
    // Spelt with NULL, so that a failed check reads "pos != NULL".
    FW_ASSERT(pos != NULL);
    // Reads through the position, so it can only follow the null check.
    FW_ASSERT(GetAt(pos) != NULL);
}

// Walks the list and the selection side by side, which works because the selection is already in
// list order. With the list A B C D and A and D selected, selecting C moves the cursor past A to
// D, stops at C and inserts it before D. A cursor that has run out means that no selected glyph
// lies behind, so the new one goes to the end.
void FWGlyphList::Select(FWGlyphPos position)
{
    CheckPosition(position);
    FW_ASSERT(!IsSelected(position));
    // The first selected glyph that lies after the new one in the list.
    SelectionPos cursor = m_selection.GetHeadPosition();
    for (FWGlyphPos glyph = m_glyphs.GetHeadPosition(); glyph && cursor; glyph = glyph->pNext) {
        if (glyph == position)
            break;
        if (glyph == cursor->data)
            cursor = cursor->pNext;
    }
    if (cursor)
        m_selection.InsertBefore(cursor, position);
    else
        m_selection.AddTail(position);
}

void FWGlyphList::Deselect(FWGlyphPos position)
{
    CheckPosition(position);
    // A glyph that is not selected is left as it is, so callers such as `RemoveAt` need not ask
    // first.
    if (const SelectionPos entry = m_selection.Find(position))
        m_selection.RemoveAt(entry);
}

void FWGlyphList::ToggleSelect(FWGlyphPos position)
{
    if (IsSelected(position))
        Deselect(position);
    else
        Select(position);
}

void FWGlyphList::SelectAll()
{
    // Emptied first so that no glyph is entered twice; appending in list order then keeps the
    // order that `Select` relies on.
    m_selection.RemoveAll();
    for (FWGlyphPos position = m_glyphs.GetHeadPosition(); position; position = position->pNext)
        m_selection.AddTail(position);
}

VRect FWGlyphList::GetSelectionRect() const
{
    VRect sum;
    for (const FWGlyphPos position : m_selection) {
        const VRect rect = GetAt(position)->GetBoundingRect();
        // A glyph without width or height is skipped, as its corner would otherwise pull the union
        // toward it.
        if (rect.Width() != 0 && rect.Height() != 0)
            sum = Union(sum, rect);
    }
    return sum;
}

FWGlyphChain FWGlyphList::RemoveSelected()
{
    FWGlyphChain removed;
    // Taking a glyph out of the chain leaves the selection list itself alone, so the loop may go
    // on. Its entries are stale from here until the selection is cleared below.
    for (const FWGlyphPos position : m_selection)
        removed.AddTail(m_glyphs.RemoveAt(position));
    m_selection.RemoveAll();
    return removed;
}

// Names such as "效果3", "效果12" and "效果" lead to "效果13": the bare prefix has no number and is
// skipped. Without a numbered name the result is "效果1". Negative numbers lose against the starting
// value 0.
VWString FWGlyphList::GetUniqueName() const
{
    int largest = 0;
    for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs) {
        const std::u16string_view name = pGlyph->GetName().View();
        if (name.size() > kEffectPrefixLength && name.starts_with(kEffectPrefix))
            largest = std::max(largest, LeadingNumber(name.substr(kEffectPrefixLength)));
    }
    // At the largest int the number stays put, since adding one would overflow.
    return VWString::Formatted(u"效果%d", largest == kLargest ? largest : largest + 1);
}

bool FWGlyphList::AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset) const
{
    for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs) {
        // The firework has to be prepared with the board's scale before its effects are added, and
        // a failed preparation skips the adding. Glyphs added before a failure are not taken back
        // out of the group here; an empty list succeeds.
        if (!pGlyph->PrepareFirework(m_fScale) || !pGlyph->GetFirework()->AddToGroup(group, parent, fTimeOffset))
            return false;
    }
    return true;
}

void FWGlyphList::RenderAll(FWView& view) const
{
    for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs)
        pGlyph->Render(view);
}

void FWGlyphList::RenderSelectionHandles(FWView& view) const
{
    for (const FWGlyphPos position : m_selection)
        GetAt(position)->RenderHandles(view);
}
