#pragma once

#include "foundation/math/VRect.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class EditBoxItemTable;
class V2DSprite;
class V3DFTFont;

/// A link that a formatted text drew, "&like this&".
struct VUITextLink {
    VRect rect;
    std::u16string text;
};

/// The frames of one emotion icon: its first frame, how many it has (at most four) and when each ends, in
/// animation ticks from the start of the loop.
struct VUIEmotionAnimation {
    int iFirstFrame = 0;
    int iFrameCount = 0;
    std::array<int, 4> aEndTimes{};
};

/// How a formatted text is laid out and drawn, beyond its font, place and text.
struct VUITextFormat {
    /// Lines wrap at its right edge and stop below its bottom.
    const VRect* pClip = nullptr;
    /// The lines before it are laid out but not drawn.
    int iFirstLine = 0;
    int* piLineCount = nullptr;
    int iLineSpacing = 0;
    std::vector<VUITextLink>* pLinks = nullptr;
    V2DSprite* pEmotionSprite = nullptr;
    std::span<const VUIEmotionAnimation> emotions;
    int* piShownLines = nullptr;
    bool bDrawItems = true;
    /// 0 is none.
    int iShadow = 0;
    int iAlpha = 255;
    /// Emotions as wide as "W", rather than by `fScale`.
    bool bFitEmotions = false;
    const EditBoxItemTable* pItems = nullptr;
    std::span<V2DSprite* const> images;
    float fScale = 1.0f;
    bool bWordWrap = false;
};

inline constexpr std::uint32_t kVUITextColor = 0xFFFFFF;
inline constexpr std::uint32_t kVUILinkColor = 0xFFDA8A;

/// Draws text that carries its own formatting: "^RRGGBB" sets the colour, "^^" and "^&" are a caret and an
/// ampersand, "&...&" is a link, a carriage return breaks the line and U+E000... are inline items. True when the
/// whole text fitted and every picture was drawn.
bool DrawFormattedText(V3DFTFont& font, int x, int y, std::u16string_view text, const VUITextFormat& format = {});

/// Logs "Error occurs at line <line> in <file>." and returns false.
bool ReportError(int iLine, const char* szFile);

/// Logs the message and ", at line <line>" at the level, and returns false. A message is kept to 999 bytes.
[[gnu::format(printf, 3, 4)]] bool ReportErrorFmt(int iLine, int iLevel, const char* szFormat, ...);
