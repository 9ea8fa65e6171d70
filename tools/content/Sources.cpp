/*
 * Reads every file below a disk folder into the content set, converting each to its installed form
 * on the way. One source is special: it expands into several programs, each with its own path, and
 * isn't added itself.
 */
#include "content/Sources.h"

#include "content/ContentSet.h"
#include "formats/foundation/InstalledForm.h"
#include "formats/skin/SkinPrograms.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"

namespace {

void AddText(ContentSet& content, std::string_view path, const std::string& text)
{
    content.Add(path, {text.begin(), text.end()});
}

void AddSource(ContentSet& content, const std::string& name, const std::string& source)
{
    if (name != kSkinProgramSource) {
        // The listed name is compared above as it stands, but the content set takes UTF-8 and
        // converts it back.
        AddText(content, os::GbkToUtf8(name), InstalledForm(name, source));
        return;
    }
    for (const SkinProgram& program : ExpandSkinPrograms(source))
        AddText(content, program.path, program.text);
}

} // namespace

bool AddSources(ContentSet& content, std::string_view diskFolder)
{
    const std::string folder = os::AdmitUserPath(diskFolder);
    if (!os::IsFolder(folder))
        return false;

    for (const std::string& name : os::ListFilesBelow(folder)) {
        // An unreadable file ends the run, though the files before it stay in `content`.
        const std::optional<std::string> source = os::ReadWholeFile(folder + '\\' + name);
        if (!source)
            return false;
        AddSource(content, name, *source);
    }
    return true;
}
