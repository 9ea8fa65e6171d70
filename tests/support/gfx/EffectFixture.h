#pragma once

#include "support/foundation/ByteBuilder.h"

#include <string>
#include <vector>

/// Effect files spelled out line by line and byte by byte from the layout of the format, around the own record of one
/// element, so that a test states only what is its own. The effect and the element keep every default; the element
/// has no key points.
namespace effect_fixture {

/// One line of text, its CR LF included.
using Lines = std::vector<std::string>;

/// The whole text file, with its tag, of one element of that type in that version.
std::string Text(int type, int version, const Lines& ownLines);
/// The whole binary file of one element, with that version in its header.
Bytes Binary(int type, const ByteBuilder& ownBytes, std::uint32_t version = 73);

/// The name and the texture of the element, in GBK.
const char* ElementName();
const char* TextureName();

} // namespace effect_fixture
