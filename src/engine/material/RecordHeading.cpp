/*
 * Reads the headings of a record and parts the keyword from the name behind it.
 */
#include "engine/material/RecordHeading.h"

#include "foundation/record/Record.h"
#include "foundation/record/TextLine.h"

std::string ReadHeading(Record& record)
{
    std::string heading;
    record.WholeLine(TerminatedString(heading));
    return heading;
}

std::optional<std::string> AfterKeyword(std::string_view heading, std::string_view keyword)
{
    if (!heading.starts_with(keyword))
        return std::nullopt;
    return std::string(heading.substr(keyword.size()));
}

std::string ReadVersionAndName(Record& record, std::string_view keyword)
{
    std::uint32_t version = 1;
    std::string heading = ReadHeading(record);
    // Without a version line, the heading already read is the one that must hold the keyword, so a
    // second is read only on a match.
    if (ScanLine(heading, "VERSION: %d", version))
        heading = ReadHeading(record);
    record.SetVersion(version);

    const std::optional<std::string> name = AfterKeyword(heading, keyword);
    // A wrong keyword fails the record and gives an empty name.
    record.Check(name.has_value(), "a heading is missing");
    return name.value_or("");
}
