#pragma once

#include <csignal>
#include <cstddef>
#include <sys/resource.h>

/// While it lives, no file of this process grows beyond a size: writes fail as they do on a full disk. That holds
/// for logs and for redirected test output too, so keep its scope to the call under test.
class FullDisk {
public:
    explicit FullDisk(std::size_t maxFileSize) : m_pPreviousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_previousLimit);
        const rlimit limit = {maxFileSize, m_previousLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_previousLimit);
        std::signal(SIGXFSZ, m_pPreviousHandler);
    }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    void (*m_pPreviousHandler)(int);
    rlimit m_previousLimit = {};
};
