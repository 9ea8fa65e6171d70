#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

/// Counts the times that one file on disk is opened while it lives, as the system sees them, by any code at all.
/// The system folds an open into the one before it when nothing was read or closed in between.
class FileOpens {
public:
    /// A watch that the system refuses (too many watches of this user, say) fails the test rather than count none.
    explicit FileOpens(const std::string& diskPath) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd < 0 || inotify_add_watch(m_fd, diskPath.c_str(), IN_OPEN | IN_ACCESS | IN_CLOSE) < 0)
            ADD_FAILURE() << "cannot watch " << diskPath << ": " << std::strerror(errno);
    }

    ~FileOpens()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    /// The opens since the last call.
    int Take()
    {
        int opens = 0;
        alignas(inotify_event) std::array<char, 4096> buffer;
        for (ssize_t length; (length = read(m_fd, buffer.data(), buffer.size())) > 0;) {
            for (ssize_t at = 0; at < length;) {
                inotify_event event;
                std::memcpy(&event, &buffer[at], sizeof event);
                opens += (event.mask & IN_OPEN) != 0;
                if (event.mask & IN_Q_OVERFLOW)
                    ADD_FAILURE() << "the system dropped opens";
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        return opens;
    }

private:
    int m_fd;
};
