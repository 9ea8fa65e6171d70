// fuzz_loader <format> <starter folder> <corpus folder or input file> [libFuzzer option]...
// Without arguments it lists the formats.

#include "LuaWrapper/CLuaStateMan.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/file/VResourcePackages.h"
#include "fuzz/FuzzFormats.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/gfx/GfxTest.h"
#include "support/platform/TempFolder.h"
#include "support/skin/ArmModel.h"

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerRunDriver(int* pArgumentCount, char*** pArguments,
                                   int (*test)(const std::uint8_t* pData, std::size_t size));

namespace {

constexpr int kWindowSide = 32;

/// A copy of the starter content with its packages open.
class StarterCopy : public TempProgramFolder {
public:
    explicit StarterCopy(const char* szStarterFolder)
    {
        std::filesystem::copy(szStarterFolder, OnDisk(), std::filesystem::copy_options::recursive);
        ArmModel().Write(*this, kFuzzModel);
        VFInit();
        VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId());
        for (const VResourcePackage& package : kResourcePackages)
            g_VFilePackMan.OpenFilePackage(VString::Formatted("%s.pck", package.szName), false, package.bScrambled);
    }

    ~StarterCopy() { g_VFilePackMan.CloseAllPackages(); }

    /// The loose and the packed files with that extension.
    std::vector<Bytes> ReadAll(std::string_view extension) const
    {
        std::vector<std::string> paths = os::ListFilesBelow(VFGetBaseDir());
        for (const VResourcePackage& package : kResourcePackages) {
            if (const VFilePackage* pPackage = g_VFilePackMan.GetFilePck(std::string(package.szName) + "\\")) {
                for (const VPackageEntry& entry : pPackage->GetEntries())
                    paths.emplace_back(entry.strName.View());
            }
        }

        std::vector<Bytes> files;
        for (const std::string& path : paths) {
            if (VFileImage file; VFCheckFileExt(path, extension) && file.Init(path))
                files.emplace_back(file.GetBytes().begin(), file.GetBytes().end());
        }
        return files;
    }
};

void WriteSeeds(const FuzzFormat& format, const StarterCopy& folder, const std::filesystem::path& corpus)
{
    const std::string_view path = format.szPath;
    std::vector<Bytes> seeds = folder.ReadAll(path.substr(path.rfind('.')));
    if (format.makeSeeds)
        std::ranges::move(format.makeSeeds(), std::back_inserter(seeds));

    // libFuzzer cuts a seed that is longer than its limit.
    int number = 0;
    for (const Bytes& seed : seeds)
        std::ofstream(corpus / ("seed-" + std::to_string(++number)), std::ios::binary) << ToText(seed);
}

double ThreadProcessorSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double Megabytes(std::size_t bytes)
{
    constexpr double kBytesPerMegabyte = 1 << 20;
    return static_cast<double>(bytes) / kBytesPerMegabyte;
}

double AllowedSeconds(const TimeBudget& budget, std::size_t bytes)
{
    return budget.fixedSeconds + budget.secondsPerMegabyte * Megabytes(bytes);
}

/// The wall-clock time after which libFuzzer takes an input for one that never ends. Where a row has a budget, the
/// budget judges every input that ends, and the clock must not cut short one that keeps to it: on a machine with two
/// runnable threads to a core, an input gets half a core, so its wall-clock time is twice its processor time or more.
int TimeoutSeconds(const FuzzFormat& format)
{
    constexpr int kTimeoutSeconds = 20;
    constexpr double kWallClockPerProcessorSecond = 3;
    if (!format.budget)
        return kTimeoutSeconds;
    const double longest = kWallClockPerProcessorSecond * AllowedSeconds(*format.budget, format.maxInputBytes);
    return std::max(kTimeoutSeconds, static_cast<int>(std::ceil(longest)));
}

/// An input over its budget is a finding, which libFuzzer keeps as it keeps a crash.
void HoldToBudget(const TimeBudget& budget, double seconds, std::size_t bytes)
{
    const double megabytes = Megabytes(bytes);
    const double allowedSeconds = AllowedSeconds(budget, bytes);
    if (seconds <= allowedSeconds)
        return;
    // The sanitizer's report reaches the log when libFuzzer has closed the program's own output.
    std::array<char, 200> summary;
    std::snprintf(summary.data(), summary.size(),
                  "fuzz_loader: an input of %.2f MB took %.2f s of processor time, over its budget of %.2f s",
                  megabytes, seconds, allowedSeconds);
    __sanitizer_report_error_summary(summary.data());
    std::abort();
}

/// Everything that runs while one format is fuzzed.
class Campaign {
public:
    Campaign(const FuzzFormat& format, const TempProgramFolder& folder)
        : m_format(format), m_folder(folder), m_rig(folder, GfxPaletteMode::IndexedBlend, kWindowSide, kWindowSide)
    {
        g_LuaStateMan.Init(false);
    }

    ~Campaign() { g_LuaStateMan.Release(); }

    void Try(ByteView input)
    {
        m_folder.Write(m_format.szPath, input);
        const double startSeconds = ThreadProcessorSeconds();
        m_format.load(m_rig, m_format.szPath);
        if (m_format.budget)
            HoldToBudget(*m_format.budget, ThreadProcessorSeconds() - startSeconds, input.size());
    }

private:
    const FuzzFormat& m_format;
    const TempProgramFolder& m_folder;
    GfxRig m_rig;
};

} // namespace

int main(int argumentCount, char** arguments)
{
    constexpr int kOwnArguments = 2;
    const auto formats = GetFuzzFormats();
    if (argumentCount == 1) {
        for (const FuzzFormat& format : formats)
            std::puts(format.szName);
        return EXIT_SUCCESS;
    }
    if (argumentCount <= kOwnArguments + 1) {
        std::fputs("usage: fuzz_loader <format> <starter folder> <corpus folder or input file> [libFuzzer option]...\n",
                   stderr);
        return EXIT_FAILURE;
    }
    const std::string_view name = arguments[1];
    const auto found = std::ranges::find(formats, name, &FuzzFormat::szName);
    if (found == formats.end()) {
        std::fprintf(stderr, "fuzz_loader: there is no format %s; the formats are:\n", arguments[1]);
        for (const FuzzFormat& format : formats)
            std::fprintf(stderr, "%s\n", format.szName);
        return EXIT_FAILURE;
    }

    // Static, because libFuzzer ends the program with exit.
    static const StarterCopy folder(arguments[2]);
    if (std::filesystem::is_directory(arguments[3]))
        WriteSeeds(*found, folder, arguments[3]);
    static Campaign campaign(*found, folder);

    // The format's largest input and its timeout come first, so that those given on the command line win.
    std::string maxLength = "-max_len=" + std::to_string(found->maxInputBytes);
    std::string timeout = "-timeout=" + std::to_string(TimeoutSeconds(*found));
    std::vector<char*> fuzzerArguments{arguments[0], maxLength.data(), timeout.data()};
    // libFuzzer adds what it learns to the first folder that it is given. Inputs of megabytes would fill the disk from
    // run to run, so a format that takes them learns for one run only, and keeps its seeds.
    static std::optional<TempFolder> learnedInRun;
    std::string learnedPath;
    if (found->maxInputBytes > kSmallInputBytes && std::filesystem::is_directory(arguments[3])) {
        learnedPath = learnedInRun.emplace().OnDisk();
        fuzzerArguments.push_back(learnedPath.data());
    }
    fuzzerArguments.insert(fuzzerArguments.end(), arguments + kOwnArguments + 1, arguments + argumentCount);
    fuzzerArguments.push_back(nullptr);
    argumentCount = static_cast<int>(fuzzerArguments.size()) - 1;
    char** fuzzerArgv = fuzzerArguments.data();
    return LLVMFuzzerRunDriver(&argumentCount, &fuzzerArgv, [](const std::uint8_t* pData, std::size_t size) {
        campaign.Try({pData, size});
        return 0;
    });
}
