#pragma once

#include <cstddef>
#include <string_view>

class Record;

/// One level of a record that holds records of its own kind. Past the limit it fails the record, so that no file
/// can overflow the stack. The depth is counted for the thread, across `Record` objects.
///
///     const ScopedNesting nesting(record);
///     record.List("CHILDCOUNT", m_aChildren);
class ScopedNesting {
public:
    static constexpr int kMaxDepth = 128;

    explicit ScopedNesting(Record& record);
    ScopedNesting(const ScopedNesting&) = delete;
    ScopedNesting& operator=(const ScopedNesting&) = delete;
    ~ScopedNesting();
};

/// Marks a file as being loaded by this thread, while the files that it names are loaded. It is false, with a log
/// line, when the file is being loaded already (it names itself, however indirectly) or the chain is too long.
///
///     const ScopedFileVisit visit(path);
///     if (!visit)
///         return false;
class ScopedFileVisit {
public:
    static constexpr std::size_t kMaxDepth = 16;

    explicit ScopedFileVisit(std::string_view path);
    ScopedFileVisit(const ScopedFileVisit&) = delete;
    ScopedFileVisit& operator=(const ScopedFileVisit&) = delete;
    ~ScopedFileVisit();

    explicit operator bool() const { return m_bEntered; }

private:
    bool m_bEntered = false;
};
