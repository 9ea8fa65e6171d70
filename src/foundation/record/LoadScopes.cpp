#include "foundation/record/LoadScopes.h"

#include "foundation/file/VFilePath.h"
#include "foundation/record/Record.h"

#include <algorithm>

namespace {

thread_local int t_nestingDepth = 0;
/// The files that the thread is loading, outermost first.
thread_local std::vector<std::string> t_visitedFiles;

} // namespace

ScopedNesting::ScopedNesting(Record& record)
{
    record.Check(++t_nestingDepth <= kMaxDepth, "records are nested too deeply");
}

ScopedNesting::~ScopedNesting()
{
    --t_nestingDepth;
}

ScopedFileVisit::ScopedFileVisit(std::string_view path)
{
    // A cycle that hides behind ever new spellings of a path ends at the depth limit.
    std::string name = os::ToLower(os::Replace(VFGetFullPath(path), '/', '\\'));
    if (std::ranges::find(t_visitedFiles, name) != t_visitedFiles.end()) {
        VFLog("ScopedFileVisit, The file [%s] refers to itself", VString(path).c_str());
    } else if (t_visitedFiles.size() >= kMaxDepth) {
        VFLog("ScopedFileVisit, The file [%s] is nested too deeply", VString(path).c_str());
    } else {
        t_visitedFiles.push_back(std::move(name));
        m_bEntered = true;
    }
}

ScopedFileVisit::~ScopedFileVisit()
{
    if (m_bEntered)
        t_visitedFiles.pop_back();
}
