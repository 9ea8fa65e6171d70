#pragma once

#include "foundation/log/VLogOutput.h"

#include <map>
#include <string>
#include <string_view>

/// A log's text with each line that counts an entry replaced by the entry, once for each time it came again: what the
/// log would hold if it wrote every entry.
std::string WithRepeatsWrittenOut(std::string_view logText);

/// How often the part stands in the text, as in a log or in what scripts traced, one mark for each run.
int Occurrences(std::string_view text, std::string_view part);

/// Collects what is logged while it lives: the lines of VLogOutput, and the new entries of every log file that is
/// open in the program folder. Make it after the TempProgramFolder.
/// `EXPECT_TRUE(log.Contains("wrong encrypt flag")) << log.Text();`
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines of VLogOutput, then each file's entries without their time stamps, repeats written out; lines end with
    /// a line feed.
    std::string Text() const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    int Count(std::string_view part) const;
    bool IsEmpty() const { return Text().empty(); }

    /// Forgets what was logged so far.
    void Clear();

private:
    static void Collect(const char* line);

    LogCapture* m_pOuter;
    VLogOutputFunc m_pPreviousHandler;
    std::string m_strOutput;
    std::map<std::string, std::string> m_oldFileTexts;
};
