/*
 * Expands one shader source into 16 programs, with a small preprocessor that runs once for each
 * pair of mesh kind and lighting. ExpandSkinPrograms joins the switches of the pair; Expand drops
 * the lines whose conditions they do not meet and puts the definitions into the rest.
 */
#include "formats/skin/SkinPrograms.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

using Switches = std::set<std::string>;

struct Variant {
    std::string name;
    Switches switches;
};

const Variant kMeshKinds[] = {
    {"skin", {"BLENDED"}}, {"rigid", {}}, {"morphskin", {"MORPHED", "BLENDED"}}, {"morphrigid", {"MORPHED"}}};
const Variant kLightings[] = {
    {"spec", {"SPECULAR"}}, {"nonspec", {}}, {"spec_dlt", {"SPECULAR", "POINT"}}, {"nonspec_dlt", {"POINT"}}};

std::string Substitute(std::string line, const std::map<std::string, std::string>& definitions)
{
    // This matches plain text, even inside longer words, so a name must not occur in other text.
    // The search goes on behind the inserted text, so a definition may contain its own name.
    for (const auto& [name, text] : definitions) {
        for (auto at = line.find(name); at != std::string::npos; at = line.find(name, at + text.size()))
            line.replace(at, name.size(), text);
    }
    return line;
}

std::string Expand(std::string_view source, const Switches& switches)
{
    std::map<std::string, std::string> definitions;
    std::vector<bool> conditions;
    std::string program;

    std::istringstream lines{std::string(source)};
    for (std::string line; std::getline(lines, line);) {
        std::erase(line, '\r');
        std::string directive, name, text;
        // Reads text only up to the next space, so a definition is a single word.
        std::istringstream(line) >> directive >> name >> text;

        // conditions holds an entry for each open #if, and a line counts only while all are true.
        // The conditionals are handled before that test, so that nested ones in a dropped part
        // still pair up; a #define there has no effect.
        if (directive == "#if")
            conditions.push_back(switches.contains(name));
        else if (directive == "#else" && !conditions.empty())
            conditions.back().flip();
        else if (directive == "#endif" && !conditions.empty())
            conditions.pop_back();
        else if (std::ranges::count(conditions, false) > 0)
            continue;
        else if (directive == "#define")
            definitions[name] = text;
        else
            program += Substitute(line, definitions) + "\r\n";
    }
    return program;
}

} // namespace

std::vector<SkinProgram> ExpandSkinPrograms(std::string_view source)
{
    std::vector<SkinProgram> programs;
    for (const Variant& kind : kMeshKinds) {
        for (const Variant& lighting : kLightings) {
            Switches switches = kind.switches;
            switches.insert(lighting.switches.begin(), lighting.switches.end());
            // For example, morphskin with spec_dlt sets MORPHED, BLENDED, SPECULAR and POINT and
            // gives morphskin_spec_dlt.txt.
            programs.push_back(
                {"Shaders\\vs\\skin\\" + kind.name + "_" + lighting.name + ".txt", Expand(source, switches)});
        }
    }
    return programs;
}
