#pragma once

#include "foundation/text/VString.h"
#include "foundation/text/VWString.h"

#include <cstdint>
#include <span>
#include <string_view>

/// The standard CRC-32 of the text's bytes.
std::uint32_t VStrCRC32(std::string_view text);

/// The same with every byte from 'A' to 'Z' in lower case. That includes the second bytes of Chinese characters:
/// stored ids were made that way.
std::uint32_t VStrCRC32NoCase(std::string_view text);

/// Gives what follows the prefix. False, with an empty result, when the text does not begin with it or the buffer
/// cannot hold the rest.
bool VStrCutPrefix(std::string_view text, std::string_view prefix, std::span<char> rest);
bool VStrCutPrefix(std::string_view text, std::string_view prefix, VString& rest);

// Between GBK and UTF-16; null gives the empty string. For UTF-8 see platform/os/Gbk.h.
VWString VToWString(const char* text);
VString VToString(const char16_t* text);

enum class VCodePage { Gbk = 936, Utf8 = 65001 };

// Conversions into a buffer. They return the units written, without adding a NUL, or 0 when the buffer is too small.
// An empty buffer asks for the units needed.
int VMultiByteToWideChar(std::string_view text, std::span<char16_t> buffer);
int VMultiByteToWideCharCP(VCodePage codePage, std::string_view text, std::span<char16_t> buffer);
int VWideCharToMultiByte(std::u16string_view text, std::span<char> buffer);
