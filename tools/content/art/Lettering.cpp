/*
 * Spells a word as polylines and gives them out as one shape, with the half size that a canvas
 * needs to hold it. The constructor scales the grid letters to the wanted height, with y centred
 * on zero and x running on from zero. GetShape then thickens the strokes and moves them left by
 * half of m_fWidth, which centres them. A word may hold only characters that kLetters has.
 */
#include "content/art/Lettering.h"

#include "foundation/log/VAssert.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kGridHeight = 8;
constexpr float kLetterGap = 2.9f;
constexpr float kStrokeRadius = 1.05f;
constexpr float kSlant = 0.18f;

/// Strokes are parted by blanks. Each pair of digits is a point of a grid 5 wide and 8 high, x first.
struct Letter {
    char name;
    int width;
    std::string_view strokes;
};

// A dot needs its point twice, as in "0808", since GetShape measures segments and a lone point
// makes none.
constexpr Letter kLetters[] = {
    {'!', 0, "0005 0808"},
    {'1', 2, "012028"},
    {'2', 5, "01104051530858"},
    {'3', 5, "0110405153445557481807 2444"},
    {'A', 5, "080220305258 0555"},
    {'B', 5, "040040515344555748080444"},
    {'C', 5, "5140100107184857"},
    {'D', 5, "00305256380800"},
    {'E', 4, "40000848 0434"},
    {'F', 4, "400008 0434"},
    {'G', 5, "514010010718485754 5434"},
    {'I', 0, "0008"},
    {'L', 4, "000848"},
    {'M', 6, "0800356068"},
    {'O', 5, "104051574818070110"},
    {'P', 5, "08004051544505"},
    {'R', 5, "08004051534404 3458"},
    {'S', 5, "514010010314445557481807"},
    {'T', 6, "0060 3038"},
};

const Letter& FindLetter(char name)
{
    const Letter* pLetter = std::ranges::find(kLetters, name, &Letter::name);
    V_ASSERT(pLetter != std::end(kLetters));
    return *pLetter;
}

} // namespace

Lettering::Lettering(std::string_view word, float height) : m_fHeight(height)
{
    const float unit = height / kGridHeight;
    float pen = 0;
    for (const char name : word) {
        const Letter& letter = FindLetter(name);
        for (const std::string_view digits : os::Split(letter.strokes, " ")) {
            std::vector<Point>& stroke = m_aStrokes.emplace_back();
            for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
                const float y = static_cast<float>(digits[i + 1] - '0') - kGridHeight / 2;
                // Row 4 is the middle, so a letter's top has y = -4 and the slant takes it 0.72
                // grid units to the right; its bottom goes as far to the left.
                stroke.push_back({(pen + static_cast<float>(digits[i] - '0') - kSlant * y) * unit, y * unit});
            }
        }
        pen += static_cast<float>(letter.width) + kLetterGap;
    }
    m_fWidth = (pen - kLetterGap) * unit;
}

Shape Lettering::GetShape() const
{
    // The lambda holds its own copy of the strokes, so the shape may outlive the lettering.
    const Shape lines = [strokes = m_aStrokes](Point point) {
        float distance = std::numeric_limits<float>::max();
        for (const std::vector<Point>& stroke : strokes) {
            for (std::size_t i = 1; i < stroke.size(); ++i)
                distance = std::min(distance, DistanceFromSegment(point, stroke[i - 1], stroke[i]));
        }
        return distance;
    };
    return Moved(Grown(lines, kStrokeRadius * m_fHeight / kGridHeight), {-m_fWidth / 2, 0});
}

Point Lettering::GetHalfSize() const
{
    const float radius = kStrokeRadius * m_fHeight / kGridHeight;
    // The slant reaches half of kSlant * height past the upright letters at either end, and the
    // round strokes a radius beyond that.
    return {(m_fWidth + kSlant * m_fHeight) / 2 + radius, m_fHeight / 2 + radius};
}
