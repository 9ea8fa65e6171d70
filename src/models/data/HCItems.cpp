#include "models/data/HCItems.h"

#include <algorithm>

namespace {

/// The lines of a script are text in a binary file too, but only a text file reads lines past its end.
bool EndsWithLines(const Record& record)
{
    return record.IsReading() && record.File().IsText();
}

} // namespace

HCItems::HCItems(Record& record, std::string_view key, std::size_t count)
    : m_record(record), m_bEndsWithLines(EndsWithLines(record))
{
    if (!m_bEndsWithLines) {
        m_count = record.CountOrNone(key, count);
        return;
    }
    std::int32_t found = 0;
    record.Field(key, found);
    m_count = static_cast<std::size_t>(std::max(found, 0));
}

HCItems::HCItems(Record& record, std::int64_t count)
    : m_record(record), m_count(static_cast<std::size_t>(std::max<std::int64_t>(count, 0))),
      m_bEndsWithLines(EndsWithLines(record))
{
    if (record.IsReading() && !m_bEndsWithLines && !record.CheckCount(static_cast<std::int64_t>(m_count)))
        m_count = 0;
}

bool HCItems::Holds(std::size_t index) const
{
    return index < m_count && m_record.Ok() && !(m_bEndsWithLines && m_record.AtEnd());
}
