#include "chart/sourcecontrol/CVssClient.h"

#include "platform/os/Path.h"
#include "platform/os/Process.h"

#include <array>

CVssClient g_VssClient;
VssLogin g_VssLogin;

namespace {

constexpr const char* kAnswerYes = "-I-Y";
constexpr std::size_t kReadSize = 4096;
constexpr std::size_t kTooLongToLog = 1024;

bool AsksForLogin(const std::string& output)
{
    return output.find("Username") != std::string::npos && output.find("Password") != std::string::npos;
}

} // namespace

void CVssClient::SetProject(const std::string& project)
{
    if (!m_bEnabled)
        return;
    m_strWorkFolder = project;
    Run({"Cp", "$/" + project, kAnswerYes});
}

void CVssClient::Get(const std::string& project)
{
    Run({"get", "-GL" + m_strWorkFolder, "$/" + project, "-R", kAnswerYes});
}

void CVssClient::CheckOut(const std::string& file)
{
    Run({"checkout", "-GL" + m_strWorkFolder, "$/" + file, kAnswerYes});
}

void CVssClient::CheckIn(const std::string& file)
{
    Run({"checkin", file, "-GL" + m_strWorkFolder, kAnswerYes});
}

void CVssClient::Run(const std::vector<std::string>& arguments)
{
    if (!m_bEnabled)
        return;

    m_strOutput.clear();
    os::Process tool;
    if (!tool.Start(m_strToolPath, arguments, os::ProcessOutput::Pipe, os::ProgramFolderOnDisk()))
        return;

    // The arguments reach the tool as they are, however long, and no shell sees them. All the output is kept, also
    // what is still in the pipe when the tool ends, and a login prompt is found however its words are split between
    // reads.
    std::array<char, kReadSize> chunk;
    for (std::size_t count = 0; !AsksForLogin(m_strOutput) && (count = tool.Read(chunk)) > 0;)
        m_strOutput.append(chunk.data(), count);
    if (AsksForLogin(m_strOutput))
        tool.Terminate();
    else
        tool.Wait();
    LogCommand(arguments);
}

void CVssClient::LogCommand(const std::vector<std::string>& arguments) const
{
    if (!m_log)
        return;

    std::string line = "Vss command: ";
    for (const std::string& argument : arguments)
        line += " " + argument;
    m_log(line);
    m_log(m_strOutput.size() < kTooLongToLog ? m_strOutput : "......OK");
}
