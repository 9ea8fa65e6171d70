#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Where the one source of the skins' vertex shaders lies in `content/`.
inline constexpr char kSkinProgramSource[] = "Shaders\\vs\\skin.variants";

struct SkinProgram {
    std::string path; ///< from the program folder on, as "Configs\skinmodelvs.cfg" names it
    std::string text;
};

/// A program for each kind of mesh under each kind of lighting. The source may have the lines "#if SWITCH", "#else",
/// "#endif" and "#define NAME text".
std::vector<SkinProgram> ExpandSkinPrograms(std::string_view source);
