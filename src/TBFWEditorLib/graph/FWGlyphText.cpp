/*
 * Turns a string into letter outlines and keeps four corners fitted round them. BuildTextOutline
 * lays the letters along a pen, centres them on the origin, bends them with the art and simplifies
 * them; FitCorners takes the glyph's size from the result, and PlaceOutline carries it to the
 * glyph's place and angle. m_aCorners holds the upright corners and m_aTurned their turned copy,
 * which is read only while the glyph is rotated, so code that changes the former calls TurnCorners
 * afterwards. The plain setters for text, face, size, style and art rebuild nothing: BuildFillMesh
 * has to follow them.
 */
#include "TBFWEditorLib/graph/FWGlyphText.h"

#include "TBFWEditorLib/view/FWDraw.h"

#include "TBFWEditorLib/art/FWArtNoChange.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/dialogs/FWDialogText.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/graph/FWRegion.h"
#include "TBFWEditorLib/mesh/CharOutline.h"
#include "platform/font/Font.h"
#include "platform/os/Gbk.h"

#include <cstdint>

namespace {

constexpr char16_t kDefaultText[] = u"青岚汀舟";
constexpr char16_t kDefaultFace[] = u"宋体";
constexpr int kRectMargin = 2;
constexpr float kOutlineCosLimit = 0.85f;
/// Of the text's height: edges shorter than this are merged into their neighbours.
constexpr float kOutlineMinLengthRatio = 0.015f;

// These index m_aCorners, whose order is also the order in which Serialize writes the corners, so
// renumbering them would change the stored layout.
enum Corner { kBottomLeft, kTopLeft, kTopRight, kBottomRight };

FWPoint CentreOf(const VRect& box)
{
    // Halves as whole pixels, dropping a remainder toward zero: 10 and 21 give 15.
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

void Shift(CharOutline& outline, double dx, double dy)
{
    for (const std::unique_ptr<CharContour>& pContour : outline.GetContours()) {
        for (CharVertex& vertex : pContour->GetVertices()) {
            vertex.x += dx;
            vertex.y += dy;
        }
    }
}

} // namespace

constinit const FWRuntimeClass FWGlyphText::kRuntimeClass{"FWGlyphText", &FWNewObject<FWGlyphText>,
                                                          &FWGlyphGraphBase::kRuntimeClass};

// An art is set from the start because BuildTextOutline, GetArt and Serialize dereference m_pArt
// without a check.
FWGlyphText::FWGlyphText() : m_strText(kDefaultText), m_strFace(kDefaultFace), m_pArt(std::make_unique<FWArtNoChange>())
{
}

// Defined here because the header only declares FWArt, and deleting it through the unique_ptr
// needs the complete type.
FWGlyphText::~FWGlyphText() = default;

void FWGlyphText::Serialize(FWArchive& ar)
{
    FWGlyphGraphBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteWString(m_strText.View());
        ar.WriteWString(m_strFace.View());
        ar.ValueAs<std::uint8_t>(m_iStyle);
        ar.ValueAs<std::uint8_t>(m_iSize);
        for (FWPoint corner : GetCorners()) {
            ar.ValueAs<std::int16_t>(corner.x);
            ar.ValueAs<std::int16_t>(corner.y);
        }
        ar.WriteObject(*m_pArt);
        return;
    }

    // All is read into locals first, in the order written above, so an exception thrown while
    // reading leaves this class's own members as they were.
    VWString text;
    VWString face;
    ar.ReadWString(text);
    ar.ReadWString(face);
    int style = 0;
    int size = 0;
    ar.ValueAs<std::uint8_t>(style);
    ar.ValueAs<std::uint8_t>(size);
    std::array<FWPoint, 4> corners{};
    for (FWPoint& corner : corners) {
        ar.ValueAs<std::int16_t>(corner.x);
        ar.ValueAs<std::int16_t>(corner.y);
    }
    std::unique_ptr<FWArt> pArt = ar.ReadObjectOf<FWArt>();

    m_strText = text;
    m_strFace = face;
    m_iStyle = style;
    m_iSize = size;
    m_pArt = std::move(pArt);
    if (!IsRotated()) {
        m_aCorners = corners;
        return;
    }
    // The corners as drawn are turned back from the stored ones, so that a text that is moved before its fill is
    // made again, as a group's member is, keeps its size.
    m_aTurned = corners;
    // A rectangle turned about its middle has a bounding box with that same middle, so the pivot
    // can be found from the stored corners alone. The angle is positive here, the reverse of
    // TurnCorners.
    const VRect box = GetPointsBoundingRect(corners.data(), static_cast<int>(corners.size()));
    RotatePoints(corners.data(), m_aCorners.data(), static_cast<int>(corners.size()), (box.left + box.right) / 2.0f,
                 (box.bottom + box.top) / 2.0f, m_dAngle);
}

void FWGlyphText::BuildFillMesh()
{
    const std::unique_ptr<CharOutline> pOutline = BuildTextOutline();
    // Without a font the corners and the fill stay as they were.
    if (!pOutline)
        return;
    // An empty text leaves the corners where they are, and its fill empty.
    if (!pOutline->GetContours().empty())
        FitCorners(*pOutline);
    FWGlyphGraphBase::BuildFillMesh();
}

std::unique_ptr<CharOutline> FWGlyphText::CreateOutline() const
{
    std::unique_ptr<CharOutline> pOutline = BuildTextOutline();
    if (pOutline)
        PlaceOutline(*pOutline);
    return pOutline;
}

std::unique_ptr<CharOutline> FWGlyphText::BuildTextOutline() const
{
    font::Style style;
    style.bold = (m_iStyle & kBold) != 0;
    style.italic = (m_iStyle & kItalic) != 0;
    const std::unique_ptr<font::Font> pFont =
        font::Font::OpenFace(os::Utf16ToUtf8(m_strFace.View()), font::Size::Cell(m_iSize), style);
    if (!pFont)
        return nullptr;

    auto pOutline = std::make_unique<CharOutline>();
    int pen = 0;
    for (const char16_t unit : m_strText.View()) {
        CharOutline character;
        // A character that yields no outline is left out without moving the pen, so the next one
        // takes its place.
        if (!character.Create(unit, *pFont))
            continue;
        // Each letter's box starts at the pen; the board's y runs down, the font's up.
        const CharOutline::GlyphMetrics& metrics = character.GetGlyphMetrics();
        for (const std::unique_ptr<CharContour>& pContour : character.GetContours()) {
            for (CharVertex& vertex : pContour->GetVertices()) {
                // With the pen at 40 and originX 3, a vertex at 5 lands at 42.
                vertex.x += pen - metrics.originX;
                vertex.y = -vertex.y;
            }
        }
        pOutline->TakeContours(character);
        pen += metrics.advance;
    }
    // An outline without contours tells the caller that there are no letters, while null means no
    // font. There is no box to centre or bend in that case.
    if (pOutline->GetContours().empty())
        return pOutline;

    // The art gets its letters centred on the origin. Bending may shift their middle, which is why
    // FitCorners and PlaceOutline measure the box again instead of taking it as centred.
    const FWPoint centre = CentreOf(GetOutlineBoundingRect(*pOutline));
    Shift(*pOutline, -centre.x, -centre.y);
    m_pArt->Apply(*pOutline);
    // Measured after bending, so the shortest edge kept follows the final size: a height of 200
    // gives 3.
    const VRect bent = GetOutlineBoundingRect(*pOutline);
    pOutline->Simplify(kOutlineCosLimit, kOutlineMinLengthRatio * static_cast<float>(bent.Height()));
    return pOutline;
}

void FWGlyphText::PlaceOutline(CharOutline& outline) const
{
    if (outline.GetContours().empty())
        return;
    const FWPoint from = CentreOf(GetOutlineBoundingRect(outline));
    const FWPoint to = GetCenter();
    // The shift comes before the turn, because the turn is about the glyph's centre and the
    // letters must already lie round it.
    Shift(outline, to.x - from.x, to.y - from.y);
    if (!IsRotated())
        return;
    for (const std::unique_ptr<CharContour>& pContour : outline.GetContours()) {
        for (CharVertex& vertex : pContour->GetVertices()) {
            const FWPoint turned = RotatePoint(static_cast<float>(vertex.x), static_cast<float>(vertex.y),
                                               static_cast<float>(to.x), static_cast<float>(to.y), -m_dAngle);
            vertex = PointToVertex(turned);
        }
    }
}

void FWGlyphText::FitCorners(const CharOutline& outline)
{
    const VRect box = GetOutlineBoundingRect(outline);
    const VRect present = GetPointsBoundingRect(m_aCorners.data(), static_cast<int>(m_aCorners.size()));
    // Fitting the same size again could move the text a pixel on every rebuild.
    if (box.Width() == present.Width() && box.Height() == present.Height())
        return;
    const FWPoint centre = GetCenter();
    const FWPoint boxCentre = CentreOf(box);
    const int dx = centre.x - boxCentre.x;
    const int dy = centre.y - boxCentre.y;
    // The box keeps its size and only its middle is moved: -50 to 50 about a centre at 200 becomes
    // 150 to 250.
    const int left = box.left + dx;
    const int top = box.top + dy;
    const int right = box.right + dx;
    const int bottom = box.bottom + dy;
    m_aCorners[kBottomLeft] = {left, bottom};
    m_aCorners[kTopLeft] = {left, top};
    m_aCorners[kTopRight] = {right, top};
    m_aCorners[kBottomRight] = {right, bottom};
    TurnCorners();
}

VRect FWGlyphText::GetRect() const
{
    const VRect box = GetBoundingRect();
    return {box.left - kRectMargin, box.top - kRectMargin, box.right + kRectMargin, box.bottom + kRectMargin};
}

void FWGlyphText::SetRect(int left, int top, int right, int bottom)
{
    const VRect rect = GetRect();
    // By the corner rather than by the middle: halving an odd sum would lose a pixel on one side of zero.
    if (right - left == rect.Width() && bottom - top == rect.Height())
        MoveBy(left - rect.left, top - rect.top);
}

void FWGlyphText::SetAngle(double angle)
{
    m_dAngle = angle;
    TurnCorners();
}

VRect FWGlyphText::GetBoundingRect() const
{
    const std::array<FWPoint, 4>& corners = GetCorners();
    return GetPointsBoundingRect(corners.data(), static_cast<int>(corners.size()));
}

void FWGlyphText::MoveCenterTo(int x, int y)
{
    const FWPoint from = GetCenter();
    const FWPoint middle = CentreOf(GetRect());
    // When the rectangle's middle equals the centre, this is simply x - from.x: from 100 to 130 it
    // gives 100 + 130 - 200 = 30. Both are read before the corners change.
    const int dx = middle.x + x - from.x - from.x;
    const int dy = middle.y + y - from.y - from.y;
    for (FWPoint& corner : m_aCorners)
        corner = {corner.x + dx, corner.y + dy};
    TurnCorners();
}

void FWGlyphText::MoveBy(int dx, int dy)
{
    const FWPoint centre = GetCenter();
    MoveCenterTo(centre.x + dx, centre.y + dy);
}

bool FWGlyphText::HitTest(const FWPoint& point) const
{
    // Tests the box round the text and not the letters, so a click in the gap between two letters
    // hits too.
    return FWPolygonContains(GetCorners(), FWFillRule::Winding, point.x, point.y);
}

const char* FWGlyphText::GetDialogName() const
{
    return "FWDialogText";
}

void FWGlyphText::FillDialog(FWDialogPropBase& dialog) const
{
    if (auto* const pText = dynamic_cast<FWDialogText*>(&dialog)) {
        pText->SetText(m_strText);
        pText->SetFontName(m_strFace);
        pText->SetPointSize(m_iSize);
        pText->SetStyle(m_iStyle);
        pText->SetArt(*m_pArt);
    }
    FWGlyphGraphBase::FillDialog(dialog);
}

void FWGlyphText::ApplyDialog(const FWDialogPropBase& dialog)
{
    if (const auto* const pText = dynamic_cast<const FWDialogText*>(&dialog)) {
        m_strText = pText->GetText();
        m_strFace = pText->GetFontName();
        m_iSize = pText->GetPointSize();
        m_iStyle = pText->GetStyle();
        // A dialog without an art leaves the present one in place. The fill is built once, after
        // all five values are set.
        if (pText->GetArt())
            m_pArt = pText->GetArt()->Clone();
        BuildFillMesh();
    }
    FWGlyphGraphBase::ApplyDialog(dialog);
}

void FWGlyphText::SetArt(std::unique_ptr<FWArt> pArt)
{
    // A null art would break the next rebuild, copy to a dialog or save, each of which
    // dereferences it.
    FW_ASSERT(pArt);
    m_pArt = std::move(pArt);
}

void FWGlyphText::TurnCorners()
{
    if (!IsRotated())
        return;
    // The pivot keeps its half pixels, as the reverse turn in Serialize does.
    const VRect box = GetPointsBoundingRect(m_aCorners.data(), static_cast<int>(m_aCorners.size()));
    RotatePoints(m_aCorners.data(), m_aTurned.data(), static_cast<int>(m_aCorners.size()),
                 (box.left + box.right) / 2.0f, (box.bottom + box.top) / 2.0f, -m_dAngle);
}

void FWGlyphText::RenderHandles(FWView& view) const
{
    for (const FWPoint corner : GetCorners())
        FWDrawCornerMark(view, corner);
}
