#include "content/Sources.h"

#include "content/ContentSet.h"
#include "formats/foundation/InstalledForm.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"

bool AddSources(ContentSet& content, std::string_view diskFolder)
{
    const std::string folder = os::AdmitUserPath(diskFolder);
    if (!os::IsFolder(folder))
        return false;

    for (const std::string& name : os::ListFilesBelow(folder)) {
        const std::optional<std::string> source = os::ReadWholeFile(folder + '\\' + name);
        if (!source)
            return false;
        const std::string bytes = InstalledForm(name, *source);
        content.Add(os::GbkToUtf8(name), {bytes.begin(), bytes.end()});
    }
    return true;
}
