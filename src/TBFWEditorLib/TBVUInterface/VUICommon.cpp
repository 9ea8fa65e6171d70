/*
 * Draws text that carries its own formatting in one walk from first to last character, and writes
 * error messages to the log. The walk cuts the text into tokens, measures each character or inline
 * item, breaks the line where it would pass the clip's right edge, then draws it and moves the
 * pen. The pen, line counters, colour and open link belong to one object that serves a single
 * call, so only what is set on the sprites outlasts it. The error functions return false, so
 * drawing code can log and fail in one statement.
 */
#include "TBFWEditorLib/TBVUInterface/VUICommon.h"

#include "TBFWEditorLib/TBVUInterface/EditBoxItemTable.h"
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "engine/sprite/V2DSprite.h"
#include "foundation/log/VLogOutput.h"
#include "foundation/time/VTime.h"
#include "platform/os/Format.h"

#include <algorithm>
#include <cstdarg>
#include <optional>
#include <string>

namespace {

constexpr const char* kSourceName = "TBVUInterface/VUICommon";
constexpr std::size_t kMessageBytes = 1000;
// Sixty ticks a second: 500 ms make 30 ticks.
constexpr double kAnimationTicksPerMs = 0.06;
constexpr int kColorCodeDigits = 6;
constexpr std::uint32_t kColorMask = 0xFFFFFF;

/// 0-9, then a-z and A-Z from 10 to 35; anything else is 0.
std::uint32_t DigitOf(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    // Letters past F give 16 to 35, more than one hex digit holds; in TokenAt the excess carries
    // into the digit to the left, so "^00000G" is 0x000010.
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z')
        return c - u'A' + 10;
    return 0;
}

// Printable ASCII without the space, and a range of Cyrillic. Other characters, such as Chinese
// ones, belong to no word, so a line may break before any of them.
bool IsWordCharacter(char16_t c)
{
    return (c >= 0x21 && c <= 0x7E) || (c >= 0x401 && c <= 0x451);
}

// One step of the walk. `length` is how many characters of the text it uses up, and `character` is
// the one to draw or the marker of an item; for "^&" these are 2 and the ampersand.
struct Token {
    enum Kind { LineBreak, Skip, Color, Link, Character, Item };
    Kind kind = Skip;
    std::size_t length = 1;
    char16_t character = 0;
    std::uint32_t color = 0;
};

Token TokenAt(std::u16string_view text, std::size_t at)
{
    const char16_t c = text[at];
    // Only the carriage return breaks a line. The line feed is skipped, so "\r\n" gives one break
    // and not two.
    if (c == u'\r')
        return {Token::LineBreak};
    if (c == u'\n')
        return {Token::Skip};
    if (c == u'&')
        return {Token::Link};
    if (EditBoxItemTable::IsMarker(c))
        return {Token::Item, 1, c};
    if (c != u'^')
        return {Token::Character, 1, c};
    // The characters after the caret. The escapes must be tested before the colour code, which
    // would take any characters as digits.
    const std::size_t rest = text.size() - at - 1;
    if (rest >= 1 && (text[at + 1] == u'^' || text[at + 1] == u'&'))
        return {Token::Character, 2, text[at + 1]};
    // With fewer than five characters left the caret is plain text: "^12" is drawn as it stands.
    if (rest < kColorCodeDigits - 1)
        return {Token::Character, 1, c};
    // The end of the text stands for a last digit of 0.
    std::uint32_t value = 0;
    for (int digit = 0; digit < kColorCodeDigits; ++digit) {
        const std::size_t place = at + 1 + digit;
        value = value * 16 + DigitOf(place < text.size() ? text[place] : 0);
    }
    // At the end of the text a code may have five digits: "^12345" gives 0x123450 and a length of
    // 6, so the walk does not step past the end.
    return {Token::Color, std::min<std::size_t>(kColorCodeDigits + 1, rest + 1), c, value & kColorMask};
}

// Colour codes and link marks count as part of a word, so a word that changes colour in the middle
// is measured and wrapped whole. For an escape the caret itself is tested, which is a word
// character.
bool IsInWord(const Token& token, std::u16string_view text, std::size_t at)
{
    switch (token.kind) {
    case Token::Color:
    case Token::Link: return true;
    case Token::Character: return IsWordCharacter(text[at]);
    default: return false;
    }
}

// The old top byte is dropped first, so an item colour of -1 becomes white at the given alpha.
std::uint32_t WithAlpha(std::uint32_t rgb, int alpha)
{
    return static_cast<std::uint32_t>(alpha) << 24 | (rgb & kColorMask);
}

/// The walk through one text: the pen, the lines and what has been collected.
class TextWalk {
public:
    // The height of "W" is the least height of a line. The time is read once, so all emotions of
    // one text are animated from the same moment.
    TextWalk(V3DFTFont& font, int x, int y, std::u16string_view text, const VUITextFormat& format)
        : m_font(font), m_format(format), m_text(text), m_x(x), m_y(y), m_penX(x)
    {
        const V3DFTFont::Extent w = font.GetTextExtent(u"W");
        m_lineHeight = m_baseHeight = w.cy;
        m_animationTime = static_cast<int>(static_cast<double>(VGetMilliSecond32()) * kAnimationTicksPerMs);
        if (format.pEmotionSprite && !format.emotions.empty()) {
            // The width of item 0 stands for every emotion. With a "W" 12 wide and a frame 24
            // wide, fitting gives a scale of 0.5 and an emotion width of 12.
            const V2DSpriteItem* pFrame = format.pEmotionSprite->GetItem(0);
            const int frameWidth = pFrame ? pFrame->rect.Width() : 0;
            const float scale =
                format.bFitEmotions && frameWidth > 0 ? static_cast<float>(w.cx) / frameWidth : format.fScale;
            format.pEmotionSprite->SetScaleX(scale);
            format.pEmotionSprite->SetScaleY(scale);
            m_emotionWidth = static_cast<int>(static_cast<float>(frameWidth) * scale);
        }
    }

    bool Run();

private:
    // Lines before the first shown one, and all lines after the clip's bottom was passed, are
    // still measured and counted but not drawn.
    bool IsShown() const { return m_line >= m_format.iFirstLine && m_bResult; }
    /// False when the walk must end.
    bool BreakLine();
    /// Breaks the line first when `width` more would pass the right edge. False when the walk must end.
    bool MakeRoom(int width);
    int WordWidth(std::size_t at) const;
    int WidthOf(const Token& token) const;
    bool Draw(const Token& token);
    bool DrawEmotion(const EditBoxItemBase& item);
    bool DrawImage(const EditBoxItemBase& item);
    void DrawText(std::u16string_view text, std::uint32_t rgb);

    V3DFTFont& m_font;
    // The format is held by reference and the text as a view, so both must outlive the walk;
    // DrawFormattedText runs it within one statement.
    const VUITextFormat& m_format;
    std::u16string_view m_text;
    int m_x;
    int m_y;
    int m_penX;
    int m_line = 0;
    int m_shownLines = 0;
    int m_baseHeight = 0;
    int m_lineHeight = 0;
    int m_animationTime = 0;
    int m_emotionWidth = 0;
    std::uint32_t m_color = kVUITextColor;
    bool m_bResult = true;
    bool m_bInWord = false;
    std::optional<VUITextLink> m_link;
    std::vector<VUITextLink> m_links;
};

bool TextWalk::Run()
{
    for (std::size_t at = 0; at < m_text.size();) {
        const Token token = TokenAt(m_text, at);
        // The wrap is decided before the token takes effect, so a link mark that begins a wrapped
        // word records its place on the new line.
        const bool bInWord = IsInWord(token, m_text, at);
        if (bInWord && !m_bInWord && m_format.bWordWrap && m_format.pClip) {
            // A word that does not fit on the rest of the line begins the next one, unless it begins this one.
            const int width = WordWidth(at);
            if (m_penX != m_x && m_penX + width > m_format.pClip->right && !BreakLine())
                break;
        }
        m_bInWord = bInWord;
        at += token.length;
        switch (token.kind) {
        case Token::LineBreak:
            // A plain break would leave only the switch, so the loop is ended by moving to the end
            // of the text.
            if (!BreakLine())
                at = m_text.size();
            break;
        case Token::Skip: break;
        case Token::Color: m_color = token.color; break;
        case Token::Link:
            // The first mark opens a link and the next one closes it. A link is kept by the line
            // it closes on, and one that is never closed is not reported.
            if (!m_link) {
                m_link = VUITextLink{{m_penX, m_y, m_penX, m_y}, {}};
            } else {
                if (m_line >= m_format.iFirstLine)
                    m_links.push_back(std::move(*m_link));
                m_link.reset();
            }
            break;
        case Token::Character:
        case Token::Item:
            if (!MakeRoom(WidthOf(token))) {
                at = m_text.size();
                break;
            }
            // A picture that fails to draw ends the call at once, and the caller's counts and
            // links stay unwritten. Text that runs past the bottom still reaches the code below.
            if (!Draw(token))
                return false;
            break;
        }
    }
    if (m_format.piLineCount)
        *m_format.piLineCount = m_line + 1;
    if (m_format.piShownLines)
        *m_format.piShownLines = m_shownLines + 1;
    if (m_format.pLinks)
        *m_format.pLinks = std::move(m_links);
    return m_bResult;
}

bool TextWalk::BreakLine()
{
    ++m_line;
    m_penX = m_x;
    // A word broken here goes on as the same word: it is not weighed again against the new line.
    if (m_line > m_format.iFirstLine) {
        m_y += m_lineHeight + m_format.iLineSpacing;
        // When a line passes the bottom the result is false for good. The walk goes on only if the
        // caller wants the full line count.
        if (m_format.pClip && m_y + m_baseHeight > m_format.pClip->bottom) {
            m_bResult = false;
            if (!m_format.piLineCount)
                return false;
        } else if (m_bResult) {
            ++m_shownLines;
        }
    }
    // A tall picture stretches only its own line.
    m_lineHeight = m_baseHeight;
    return true;
}

// At the start of a line anything is let through, however wide, since a break there would only
// leave an empty line.
bool TextWalk::MakeRoom(int width)
{
    if (!m_format.pClip || m_penX == m_x || m_penX + width <= m_format.pClip->right)
        return true;
    return BreakLine();
}

// Adds up widths from a word's start to the first token outside it. Run asks only at the start of
// a word, so a word is not measured again at each letter.
int TextWalk::WordWidth(std::size_t at) const
{
    int width = 0;
    while (at < m_text.size()) {
        const Token token = TokenAt(m_text, at);
        if (!IsInWord(token, m_text, at))
            break;
        if (token.kind == Token::Character)
            width += WidthOf(token);
        at += token.length;
    }
    return width;
}

// Wrapping and pen movement both rely on this width, so it must match what Draw puts out. An
// unknown item or a missing picture takes no room.
int TextWalk::WidthOf(const Token& token) const
{
    if (token.kind == Token::Character)
        return m_font.GetTextExtent(std::u16string_view(&token.character, 1)).cx;
    const EditBoxItemBase* pItem = m_format.pItems ? m_format.pItems->GetItem(token.character) : nullptr;
    if (!pItem)
        return 0;
    switch (pItem->m_iType) {
    case EditBoxItemBase::kEmotion: return m_emotionWidth;
    case EditBoxItemBase::kImage: {
        const bool bKnown = pItem->m_iImage >= 0 && std::cmp_less(pItem->m_iImage, m_format.images.size());
        const V2DSprite* pSprite = bKnown ? m_format.images[pItem->m_iImage] : nullptr;
        const V2DSpriteItem* pFrame = pSprite ? pSprite->GetItem(pItem->m_iFrame) : nullptr;
        return pFrame ? static_cast<int>(static_cast<float>(pFrame->rect.Width()) * m_format.fScale) : 0;
    }
    default: return m_font.GetTextExtent(pItem->m_strText).cx;
    }
}

bool TextWalk::Draw(const Token& token)
{
    const int width = WidthOf(token);
    if (token.kind == Token::Character) {
        const std::u16string_view character(&token.character, 1);
        m_lineHeight = std::max(m_lineHeight, m_font.GetTextExtent(character).cy);
        if (m_link) {
            // The link's area grows with each character and gets its height from the first one, so
            // an empty link has an area of no size.
            m_link->text += token.character;
            m_link->rect.right += width;
            if (m_link->rect.bottom == m_link->rect.top)
                m_link->rect.bottom = m_link->rect.top + m_font.GetMaxHeight();
        }
        // The link colour only covers the current one: colour codes inside a link are still
        // remembered and apply after it closes.
        DrawText(character, m_link ? kVUILinkColor : m_color);
        m_penX += width;
        return true;
    }
    const EditBoxItemBase* pItem = m_format.pItems ? m_format.pItems->GetItem(token.character) : nullptr;
    bool bDrawn = true;
    if (pItem && pItem->m_iType == EditBoxItemBase::kEmotion)
        bDrawn = DrawEmotion(*pItem);
    else if (pItem && pItem->m_iType == EditBoxItemBase::kImage)
        bDrawn = DrawImage(*pItem);
    else if (pItem)
        DrawText(pItem->m_strText, static_cast<std::uint32_t>(pItem->m_iColor));
    m_penX += width;
    return bDrawn;
}

bool TextWalk::DrawEmotion(const EditBoxItemBase& item)
{
    const VRect* pClip = m_format.pClip;
    const bool bInside = !pClip || (m_penX >= pClip->left && m_penX + m_emotionWidth <= pClip->right);
    if (!m_format.bDrawItems || !m_format.pEmotionSprite || !IsShown() || !bInside)
        return true;
    // The info text holds two numbers, of which the second picks the emotion: "0:3" takes entry 3.
    // Text that does not parse, or an icon out of range, draws nothing and is no failure.
    int iSet = 0, iIcon = -1;
    const std::string info(item.m_strInfo.begin(), item.m_strInfo.end());
    if (os::Scan(info.c_str(), "%d:%d", &iSet, &iIcon) != 2 || iIcon < 0
        || std::cmp_greater_equal(iIcon, m_format.emotions.size()))
        return true;
    const VUIEmotionAnimation& animation = m_format.emotions[iIcon];
    int offset = 0;
    const int frames = std::clamp(animation.iFrameCount, 0, static_cast<int>(animation.aEndTimes.size()));
    if (frames > 1 && animation.aEndTimes[frames - 1] > 0) {
        // The last end time is the length of the loop. With end times 10, 20, 30 and 75 ticks
        // passed, the time is 15 and the second frame shows; at exactly 10 it is still the first.
        const int time = m_animationTime % animation.aEndTimes[frames - 1];
        while (offset < frames - 1 && animation.aEndTimes[offset] < time)
            ++offset;
    }
    V2DSprite& sprite = *m_format.pEmotionSprite;
    if (!sprite.SetCurrentItem(animation.iFirstFrame + offset) || !sprite.DrawToBack(m_penX, m_y))
        return ReportError(__LINE__, kSourceName);
    return true;
}

bool TextWalk::DrawImage(const EditBoxItemBase& item)
{
    const bool bKnown = item.m_iImage >= 0 && std::cmp_less(item.m_iImage, m_format.images.size());
    V2DSprite* pSprite = bKnown ? m_format.images[item.m_iImage] : nullptr;
    const V2DSpriteItem* pFrame = pSprite ? pSprite->GetItem(item.m_iFrame) : nullptr;
    if (!pFrame)
        return true;
    const int height = static_cast<int>(static_cast<float>(pFrame->rect.Height()) * m_format.fScale);
    // The line grows even when the picture is not drawn.
    m_lineHeight = std::max(m_lineHeight, height);
    if (!IsShown())
        return true;
    pSprite->SetScaleX(m_format.fScale);
    pSprite->SetScaleY(m_format.fScale);
    if (!pSprite->SetCurrentItem(item.m_iFrame) || !pSprite->DrawToBack(m_penX, m_y))
        return ReportError(__LINE__, kSourceName);
    return true;
}

void TextWalk::DrawText(std::u16string_view text, std::uint32_t rgb)
{
    if (!IsShown())
        return;
    const std::uint32_t color = WithAlpha(rgb, m_format.iAlpha);
    const bool bShadow = m_format.iShadow != 0;
    // The shadow is black and fades with the text: a shadow of 128 at alpha 128 gives 64.
    const std::uint32_t shadow = WithAlpha(0, m_format.iShadow * m_format.iAlpha / 255);
    if (m_format.pClip)
        m_font.TextOutClipped(m_penX, m_y, text, *m_format.pClip, color, bShadow, shadow);
    else
        m_font.TextOut(m_penX, m_y, text, color, bShadow, shadow);
}

} // namespace

bool DrawFormattedText(V3DFTFont& font, int x, int y, std::u16string_view text, const VUITextFormat& format)
{
    return TextWalk(font, x, y, text, format).Run();
}

bool ReportError(int iLine, const char* szFile)
{
    VLogOutput(kLogError, "Error occurs at line %d in %s.", iLine, szFile);
    return false;
}

bool ReportErrorFmt(int iLine, int iLevel, const char* szFormat, ...)
{
    va_list arguments;
    va_start(arguments, szFormat);
    std::string message = os::FormatV(szFormat, arguments);
    va_end(arguments);
    // A long message loses its end, as the first buffer cut it.
    message.resize(std::min(message.size(), kMessageBytes - 1));
    // The limit covers the added line number too: a message of 990 bytes leaves room for only 9
    // bytes of it.
    std::string line = os::Format("%s, at line %d", message.c_str(), iLine);
    line.resize(std::min(line.size(), kMessageBytes - 1));
    // The text goes in as an argument, so a percent sign in the message is not read as a format.
    VLogOutput(iLevel, "%s", line.c_str());
    return false;
}
