#pragma once

#include <functional>
#include <string>
#include <vector>

/// Shares the library files through a source-control server, by running its command-line tool and waiting for it.
/// A command tells no result: callers look at the file's read-only flag afterwards. Until it is enabled, commands do
/// nothing.
class CVssClient {
public:
    /// Also makes it the working folder of the commands that follow.
    void SetProject(const std::string& project);
    void Get(const std::string& project);
    void CheckOut(const std::string& file);
    void CheckIn(const std::string& file);

    /// Runs the tool in the program folder. One that asks for a login is ended.
    void Run(const std::vector<std::string>& arguments);

    /// What the tool wrote during the last command.
    const std::string& GetOutput() const { return m_strOutput; }

    /// `diskPath` is the whole path of the program.
    void SetToolPath(std::string diskPath) { m_strToolPath = std::move(diskPath); }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    void SetLog(std::function<void(const std::string&)> log) { m_log = std::move(log); }

private:
    void LogCommand(const std::vector<std::string>& arguments) const;

    std::string m_strOutput;
    std::string m_strWorkFolder;
    std::string m_strToolPath;
    std::function<void(const std::string&)> m_log;
    bool m_bEnabled = false;
};

extern CVssClient g_VssClient;

/// What the user typed into the login dialog. It is neither saved nor passed to the tool.
struct VssLogin {
    // In characters.
    static constexpr int kMaxUserName = 128;
    static constexpr int kMaxPassword = 60;
    static constexpr int kMaxServerPath = 60;

    std::string strUserName;
    std::string strPassword;
    std::string strServerPath;
};

extern VssLogin g_VssLogin;
