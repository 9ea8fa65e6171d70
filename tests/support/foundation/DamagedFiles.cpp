/*
 * Feeds shortened or altered copies of a good file to a loader and turns the outcome into a
 * GoogleTest result. FromMemory and FromDisk wrap a load function so that the checks need to know
 * only bytes in, success out. Both truncation checks share TryTruncations and differ in the
 * lengths they let load. SurvivesCorruption draws its copies from a Corruptor and cares about
 * exceptions and about the loader's state afterwards, not about whether a copy loads.
 */
#include "support/foundation/DamagedFiles.h"

#include "support/foundation/MemoryFile.h"
#include "support/foundation/TempProgramFolder.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

constexpr std::array<std::uint32_t, 9> kExtremeWords = {0,          1,          0xFFFF,     0x01000000, 0x7FFFFFFF,
                                                        0x80000000, 0xFFFFFFFF, 0x7F800000, 0x7FC00000};
constexpr std::array<std::string_view, 7> kExtremeNumbers = {"0",           "-1",   "65536", "2147483647",
                                                             "-2147483648", "1e39", "x"};
constexpr std::size_t kLongestRun = 16;
/// Headers decide the most, so one attempt in four falls within this many bytes of the start.
constexpr std::size_t kHeaderBytes = 128;

/// Damages a file in one place. The engine's own output is used, since distributions differ between libraries.
class Corruptor {
public:
    Bytes Damage(ByteView whole)
    {
        using Way = void (Corruptor::*)(Bytes&, std::size_t);
        // PlantWord is listed twice, so it is picked in two attempts of six on average, each other
        // way in one.
        constexpr std::array<Way, 6> kWays = {&Corruptor::FlipBit,   &Corruptor::Overwrite,   &Corruptor::PlantWord,
                                              &Corruptor::PlantWord, &Corruptor::PlantNumber, &Corruptor::DropOrRepeat};
        Bytes bytes(whole.begin(), whole.end());
        // The file must not be empty, or Below would divide by zero; SurvivesCorruption checks
        // that first.
        const std::size_t offset = Below(Below(4) == 0 ? std::min(bytes.size(), kHeaderBytes) : bytes.size());
        (this->*kWays[Below(kWays.size())])(bytes, offset);
        return bytes;
    }

private:
    std::size_t Below(std::size_t limit) { return m_random() % limit; }
    std::size_t RunLength(const Bytes& bytes, std::size_t offset)
    {
        // The run has at least one byte and stays inside the file: at offset 98 of 100 bytes it is
        // one or two long.
        return 1 + Below(std::min(kLongestRun, bytes.size() - offset));
    }

    void FlipBit(Bytes& bytes, std::size_t offset) { bytes[offset] ^= static_cast<std::uint8_t>(1u << Below(8)); }

    void Overwrite(Bytes& bytes, std::size_t offset)
    {
        for (std::uint8_t& byte : std::span(bytes).subspan(offset, RunLength(bytes, offset)))
            byte = static_cast<std::uint8_t>(m_random());
    }

    void PlantWord(Bytes& bytes, std::size_t offset)
    {
        // Half the time the word moves down to a multiple of four, such as from offset 10 to 8,
        // where binary fields often lie.
        if (Below(2) == 0)
            offset -= offset % sizeof(std::uint32_t);
        // Too near the end there is no room for a word, and the copy stays undamaged.
        if (offset + sizeof(std::uint32_t) <= bytes.size())
            SetU32At(bytes, offset, kExtremeWords[Below(kExtremeWords.size())]);
    }

    void PlantNumber(Bytes& bytes, std::size_t offset)
    {
        const auto isDigit = [](std::uint8_t byte) { return byte >= '0' && byte <= '9'; };
        const auto first = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end(), isDigit);
        const std::string_view number = kExtremeNumbers[Below(kExtremeNumbers.size())];
        // Replaces the first run of digits at or after the offset. An offset inside "1234" at the
        // 3 changes only "34". Without a digit ahead, both iterators are the end and the number is
        // appended.
        bytes.insert(bytes.erase(first, std::find_if_not(first, bytes.end(), isDigit)), number.begin(), number.end());
    }

    void DropOrRepeat(Bytes& bytes, std::size_t offset)
    {
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
        const auto last = first + static_cast<std::ptrdiff_t>(RunLength(bytes, offset));
        // Copied out because inserting a vector's own range into itself is not allowed.
        const Bytes run(first, last);
        if (Below(2) == 0)
            bytes.erase(first, last);
        else
            bytes.insert(first, run.begin(), run.end());
    }

    // Default-seeded and shared by all attempts: one more or one fewer draw anywhere changes every
    // later copy, and with it what a reported attempt number refers to.
    std::mt19937 m_random;
};

testing::AssertionResult WholeFileIsRefused()
{
    return testing::AssertionFailure() << "the undamaged file does not load";
}

/// Loads a copy of every beginning, so that a sanitizer sees a read past its end.
template <class MayLoad>
testing::AssertionResult TryTruncations(ByteView whole, const Loader& load, MayLoad mayLoad)
{
    // Without this, a loader that refuses everything would pass.
    if (!load(whole))
        return WholeFileIsRefused();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // The load comes first in the condition, so that lengths which may load are tried as well.
        if (load(Prefix(whole, length)) && !mayLoad(length))
            return testing::AssertionFailure() << "the first " << length << " of " << whole.size() << " bytes load";
    }
    return testing::AssertionSuccess();
}

} // namespace

Loader FromMemory(std::function<bool(VFile&)> load)
{
    return [load = std::move(load)](ByteView bytes) {
        MemoryFile file(bytes);
        return load(file);
    };
}

Loader FromDisk(const TempProgramFolder& folder, std::string_view path, std::function<bool()> load)
{
    // The folder is held by reference and must outlive the loader; the path is copied, as its view
    // may not last.
    return [&folder, path = std::string(path), load = std::move(load)](ByteView bytes) {
        folder.Write(path, bytes);
        return load();
    };
}

testing::AssertionResult RefusesEveryTruncation(ByteView whole, const Loader& load,
                                                const std::vector<std::size_t>& validLengths)
{
    return TryTruncations(whole, load,
                          [&](std::size_t length) { return std::ranges::count(validLengths, length) > 0; });
}

testing::AssertionResult RefusesEveryMissingLine(ByteView whole, const Loader& load)
{
    const std::string text = ToText(whole);
    // The search starts before the final character, to skip a line feed that ends the file. In
    // "a\nbc\n" the last line starts at 2, so lengths 0 to 2 must be refused and 3 and 4 may load.
    // With a single line, rfind gives npos, which wraps to 0.
    const std::size_t lastLineStart = text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2) + 1;
    return TryTruncations(whole, load, [=](std::size_t length) { return length > lastLineStart; });
}

testing::AssertionResult SurvivesCorruption(ByteView whole, const Loader& load, int attempts)
{
    if (whole.empty() || !load(whole))
        return WholeFileIsRefused();
    Corruptor corruptor;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Adds the attempt's number to failures of the loader's own expectations.
        SCOPED_TRACE(testing::Message() << "corruption " << attempt);
        try {
            load(corruptor.Damage(whole));
        } catch (const std::exception& error) {
            return testing::AssertionFailure() << "corruption " << attempt << " throws " << error.what();
        }
    }
    // Catches a damaged copy that left something behind in what the loader keeps between calls.
    if (!load(whole))
        return testing::AssertionFailure() << "the undamaged file no longer loads after the damaged ones";
    return testing::AssertionSuccess();
}
