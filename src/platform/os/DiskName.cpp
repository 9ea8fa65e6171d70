/*
 * Translates single names between the disk's UTF-8 and the program's GBK. NameFromDisk goes
 * character by character and escapes the bytes of those that cannot be spelled directly;
 * NameToDisk turns escapes back into raw bytes and converts the runs between them. One test for
 * plain names serves both the result of NameToDisk and the folder listing.
 */
#include "platform/os/DiskName.h"

#include "platform/os/Format.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <dirent.h>

namespace os {
namespace {

constexpr char kEscape = '|';
constexpr std::size_t kEscapeLength = 3;
constexpr int kEscapeBase = 16;

/// The first UTF-8 character, or the first byte when it starts none.
std::string_view FirstCharacter(std::string_view utf8)
{
    // The leading 1 bits of the first byte give the length: 0xE4 is 11100100 and starts 3 bytes,
    // while ASCII has none and counts as 1. The text must not be empty.
    const int length = std::max(1, std::countl_one(static_cast<unsigned char>(utf8.front())));
    const std::string_view character = utf8.substr(0, static_cast<std::size_t>(length));
    return IsValidUtf8(character) ? character : utf8.substr(0, 1);
}

std::string SpellCharacter(std::string_view character)
{
    std::string gbk = Utf8ToGbk(character);
    // Only a character that survives the trip to GBK and back is kept. The first byte alone is
    // compared, because the second byte of a GBK character may have the value of a backslash or a
    // bar.
    if (GbkToUtf8(gbk) == character && gbk[0] != '\\' && gbk[0] != kEscape)
        return gbk;

    std::string escaped;
    for (const unsigned char byte : character)
        escaped += Format("%c%02X", kEscape, byte);
    return escaped;
}

std::optional<char> EscapedByte(std::string_view name)
{
    if (name.size() < kEscapeLength || name[0] != kEscape)
        return std::nullopt;
    unsigned char byte = 0;
    const char* end = name.data() + kEscapeLength;
    // Both digits must be consumed: "|4G" stops after the 4 and is no escape.
    if (std::from_chars(name.data() + 1, end, byte, kEscapeBase).ptr != end)
        return std::nullopt;
    return static_cast<char>(byte);
}

bool IsPlainName(std::string_view diskName)
{
    // The explicit length keeps the null character in the set; a plain literal would end before
    // it.
    constexpr std::string_view kForbidden("/\0", 2);
    return !diskName.empty() && diskName != "." && diskName != ".."
           && diskName.find_first_of(kForbidden) == diskName.npos;
}

} // namespace

std::string NameFromDisk(std::string_view diskName)
{
    std::string name;
    while (!diskName.empty()) {
        const std::string_view character = FirstCharacter(diskName);
        name += SpellCharacter(character);
        diskName.remove_prefix(character.size());
    }
    return name;
}

std::optional<std::string> NameToDisk(std::string_view name)
{
    std::string diskName;
    while (!name.empty()) {
        if (const std::optional<char> byte = EscapedByte(name)) {
            diskName += *byte;
            name.remove_prefix(kEscapeLength);
        } else {
            // Searching from 1 leaves a bar that starts no escape in the run, so each pass
            // consumes at least one byte.
            const std::string_view run = name.substr(0, FindFirstOf(name, {&kEscape, 1}, 1));
            diskName += GbkToUtf8(run);
            name.remove_prefix(run.size());
        }
    }
    // Tested after decoding, since "|2F" turns into a slash and "|2E|2E" into "..".
    if (!IsPlainName(diskName))
        return std::nullopt;
    return diskName;
}

std::optional<std::vector<std::string>> ReadDiskNames(const std::string& diskFolder)
{
    DIR* folder = opendir(diskFolder.c_str());
    if (!folder)
        return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        if (IsPlainName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    closedir(folder);
    return names;
}

std::string JoinOnDisk(std::string_view diskFolder, std::string_view diskName)
{
    std::string path(diskFolder);
    if (!path.ends_with('/'))
        path += '/';
    return path.append(diskName);
}

} // namespace os
