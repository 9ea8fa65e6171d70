/*
 * Gathers log output from two sources: lines that the log hands to Collect, and log files on disk,
 * which are compared with a snapshot. Clear empties the first and renews the second, so Text
 * returns only what came later. Captures nest as a linked list from the innermost outwards, and a
 * line reaches all of them. The list, the handler and the texts are changed by construction,
 * destruction and Clear under g_csLog.
 */
#include "support/foundation/LogCapture.h"

#include "foundation/log/LogLock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Numbers.h"
#include "platform/os/Path.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

LogCapture* g_pInnermost = nullptr;

std::map<std::string, std::string> ReadLogFiles()
{
    std::map<std::string, std::string> texts;
    for (const std::string& name : os::ListFilesBelow("Logs"))
        texts[name] = WithRepeatsWrittenOut(os::ReadWholeFile("Logs\\" + name).value_or(""));
    return texts;
}

/// The entries of a log's text, without headers and time stamps.
std::string EntriesOf(std::string_view text)
{
    constexpr std::size_t kStampLength = std::string_view("[00:00:00.000] ").size();

    std::string entries;
    bool isInEntry = false;
    const std::vector<std::string_view> lines = os::Split(text, "\n");
    // Stops one short because the body looks at the next line.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // For an empty line or one of CRs alone, find_last_not_of gives npos, and adding 1 wraps
        // to a length of 0.
        std::string_view line = lines[i].substr(0, lines[i].find_last_not_of('\r') + 1);
        if (line.starts_with('[') && line.size() >= kStampLength) {
            isInEntry = true;
            line.remove_prefix(kStampLength);
        } else if (lines[i + 1].starts_with("Created(or opened) on")) {
            // The next line shows that this one opens a header, so lines are skipped until a stamp
            // appears. Other lines without a stamp continue the entry before them.
            isInEntry = false;
        }
        if (isInEntry && !line.empty())
            entries.append(line) += '\n';
    }
    return entries;
}

} // namespace

std::string WithRepeatsWrittenOut(std::string_view logText)
{
    constexpr std::string_view kCountBefore = "The entry above came ";
    constexpr std::string_view kCountAfter = " times in all.\r\n";
    constexpr std::size_t kStampLength = std::string_view("[00:00:00.000] ").size();

    std::string text;
    std::size_t entryAt = 0; // in `text`
    for (std::size_t at = 0; at < logText.size();) {
        // A last line without a line feed ends at the text's end, since npos is cut down to the
        // last index.
        const std::size_t end = std::min(logText.find('\n', at), logText.size() - 1) + 1;
        const std::string_view line = logText.substr(at, end - at);
        at = end;

        const std::string_view stamped = line.substr(std::min(kStampLength, line.size()));
        if (line.starts_with('[') && stamped.starts_with(kCountBefore) && stamped.ends_with(kCountAfter)) {
            const std::string entry = text.substr(entryAt);
            const std::string_view count =
                stamped.substr(kCountBefore.size(), stamped.size() - kCountBefore.size() - kCountAfter.size());
            // Starts at 1 as the text already holds the entry once: a count of 3 adds two copies,
            // and the count line itself is dropped.
            for (int i = 1; i < os::ToInt(count); ++i)
                text += entry;
            continue;
        }
        // Only a stamped line starts an entry, so a repeated entry of several lines is copied
        // whole.
        if (line.starts_with('['))
            entryAt = text.size();
        text += line;
    }
    return text;
}

LogCapture::LogCapture()
{
    // Tests run side by side in one working directory, and would read each other's log files there.
    if (os::ProgramFolderOnDisk() == os::WorkingDirectory())
        ADD_FAILURE() << "a LogCapture needs a TempProgramFolder made before it";
    // Clear takes g_csLog again below, so the lock must let its own thread in twice.
    const VScopedLock lock(g_csLog);
    m_pOuter = std::exchange(g_pInnermost, this);
    m_pPreviousHandler = VSetLogOutputFunc(Collect);
    Clear();
}

// Captures must end in the reverse order of their making, since each puts back the handler and the
// list head that it found.
LogCapture::~LogCapture()
{
    const VScopedLock lock(g_csLog);
    VSetLogOutputFunc(m_pPreviousHandler);
    g_pInnermost = m_pOuter;
}

std::string LogCapture::Text() const
{
    const VScopedLock lock(g_csLog);
    std::string text = m_strOutput;
    for (const auto& [name, fileText] : ReadLogFiles()) {
        const auto old = m_oldFileTexts.find(name);
        // A file that still begins with its old text has grown, and only the rest is new.
        // Otherwise it was rewritten or is new itself, and all of it counts.
        const bool isContinued = old != m_oldFileTexts.end() && fileText.starts_with(old->second);
        text += EntriesOf(std::string_view(fileText).substr(isContinued ? old->second.size() : 0));
    }
    return text;
}

int Occurrences(std::string_view text, std::string_view part)
{
    int count = 0;
    // Moves on by one character, so overlapping matches count: "aa" stands twice in "aaa".
    for (std::size_t offset = text.find(part); offset != text.npos; offset = text.find(part, offset + 1))
        ++count;
    return count;
}

int LogCapture::Count(std::string_view part) const
{
    return Occurrences(Text(), part);
}

void LogCapture::Clear()
{
    const VScopedLock lock(g_csLog);
    m_strOutput.clear();
    m_oldFileTexts = ReadLogFiles();
}

void LogCapture::Collect(const char* line)
{
    for (LogCapture* capture = g_pInnermost; capture; capture = capture->m_pOuter)
        capture->m_strOutput += line;
}
