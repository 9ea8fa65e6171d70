/*
 * Asks fontconfig about the installed fonts by building a pattern of wanted properties, then
 * either listing the fonts that have them all or taking the closest match. A lookup by name uses
 * the listing to learn what kind of name it was given, and the match when that does not settle it.
 * The Chinese font comes straight from a match, the list of names from listings alone.
 */
#include "platform/font/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace font {
namespace {

constexpr char kChinese[] = "zh-cn";
constexpr char kWestern[] = "en";

// A null pointer never reaches the deleter, so a failed match or listing can be held here too.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

const FcChar8* AsFcText(const char* text)
{
    return reinterpret_cast<const FcChar8*>(text);
}

std::string TextOf(const FcPattern* pattern, const char* property)
{
    // The text belongs to the pattern, so it is copied before the pattern can go. A missing
    // property gives an empty string.
    FcChar8* text = nullptr;
    return FcPatternGetString(pattern, property, 0, &text) == FcResultMatch ? reinterpret_cast<const char*>(text) : "";
}

Owned<FcPattern> ScalableWith(const char* property, const char* value)
{
    Owned<FcPattern> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcPatternAddString(pattern.get(), property, AsFcText(value));
    return pattern;
}

std::optional<FontLocation> LocationOf(const FcPattern* font)
{
    FontLocation location{TextOf(font, FC_FILE)};
    // The result is not looked at: without an index in the pattern, faceIndex stays 0.
    FcPatternGetInteger(font, FC_INDEX, 0, &location.faceIndex);
    return location.diskPath.empty() ? std::nullopt : std::optional(location);
}

std::optional<FontLocation> Nearest(FcPattern* wanted)
{
    // FcFontMatch expects both substitutions to have been made, the configuration's rules first
    // and then the defaults for what is still unset. They change `wanted` itself.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result{};
    const Owned<FcPattern> match(FcFontMatch(nullptr, wanted, &result), FcPatternDestroy);
    return match ? LocationOf(match.get()) : std::nullopt;
}

/// Calls `visit` for each installed font that has all of the pattern's properties.
template <class Visit>
void ForEachFont(FcPattern* pattern, Visit visit)
{
    // The listed fonts carry these properties only, so a visitor that reads another one must add
    // it here.
    const Owned<FcObjectSet> properties(FcObjectSetBuild(FC_FULLNAME, FC_FILE, FC_INDEX, nullptr), FcObjectSetDestroy);
    const Owned<FcFontSet> fonts(FcFontList(nullptr, pattern, properties.get()), FcFontSetDestroy);
    for (int i = 0; fonts && i < fonts->nfont; ++i)
        visit(fonts->fonts[i]);
}

std::vector<std::string> SortedTrueTypeNames(const char* language)
{
    const Owned<FcPattern> pattern = ScalableWith(FC_FONTFORMAT, "TrueType");
    FcPatternAddString(pattern.get(), FC_LANG, AsFcText(language));
    std::vector<std::string> names;
    ForEachFont(pattern.get(), [&](const FcPattern* font) { names.push_back(TextOf(font, FC_FULLNAME)); });
    std::ranges::sort(names);
    return names;
}

} // namespace

std::optional<FontLocation> FindFont(std::string_view face, bool bold, bool italic)
{
    const std::string name(face);
    std::optional<FontLocation> byFullName;
    // The temporary pattern lives until the whole call is over. Of several fonts with this full
    // name, the last one listed stays.
    ForEachFont(ScalableWith(FC_FULLNAME, name.c_str()).get(),
                [&](const FcPattern* font) { byFullName = LocationOf(font); });

    // A full name may be its family's name too, and then the family has the true bold and italic.
    bool isFamily = false;
    const Owned<FcPattern> wanted = ScalableWith(FC_FAMILY, name.c_str());
    ForEachFont(wanted.get(), [&](const FcPattern*) { isFamily = true; });
    if (byFullName && !isFamily)
        return byFullName;

    // Added only after the listing, which demands every property: a family without a bold face
    // would otherwise not count as a family.
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return Nearest(wanted.get());
}

std::optional<FontLocation> FindChineseFont()
{
    return Nearest(ScalableWith(FC_LANG, kChinese).get());
}

std::vector<std::string> ListTrueTypeFonts()
{
    std::vector<std::string> names;
    // A font that covers both languages keeps its place in the Chinese part and is skipped in the
    // Western one.
    for (const char* language : {kChinese, kWestern}) {
        for (std::string& name : SortedTrueTypeNames(language)) {
            if (!name.empty() && std::ranges::find(names, name) == names.end())
                names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace font
