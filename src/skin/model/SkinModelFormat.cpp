/*
 * Lays out a skin-model file's header in one place for reading and writing, and joins folder names
 * to titles.
 */
#include "skin/model/SkinModelFormat.h"

#include "foundation/record/Record.h"

namespace skin_model_format {

void Header::Fields(Record& record)
{
    record.Value(uIdentity, uVersion, iSkinNum, iActionNum, iHangerNum, iPropertyNum);
    record.Skip(kReservedBytes);
}

VString InFolder(std::string_view folder, std::string_view title)
{
    // An empty folder adds no separator, so the title stays relative.
    return folder.empty() ? VString(title) : VString(folder, "\\") + title;
}

} // namespace skin_model_format
