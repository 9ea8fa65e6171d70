/*
 * Turns a script into Base64 lines and back: the writer encodes the trimmed text with its
 * terminator before cutting it up, and the reader joins all lines before decoding.
 */
#include "models/data/HCScriptText.h"

#include "foundation/codec/Base64.h"
#include "foundation/record/Record.h"
#include "models/data/HCItems.h"

#include <string>

namespace {

constexpr std::size_t kLineLength = 1500;

VString Decode(std::string_view encoded)
{
    // The room that is left over ends the text, where it brings no terminator of its own.
    std::vector<std::uint8_t> bytes(encoded.size() + 1);
    if (Base64Decode(encoded.data(), static_cast<int>(encoded.size()), bytes.data()) < 0)
        return {};
    return reinterpret_cast<const char*>(bytes.data());
}

std::string EncodeWithTerminator(const std::string& text)
{
    // Counts the terminator in, so a script of 5 bytes is encoded as 6.
    const int iLength = static_cast<int>(text.size()) + 1;
    std::string encoded(Base64EncodedLength(iLength), '\0');
    Base64Encode(reinterpret_cast<const std::uint8_t*>(text.c_str()), iLength, encoded.data());
    return encoded;
}

} // namespace

VString ReadScriptLines(Record& record, const HCItems& lines)
{
    std::string encoded;
    for ([[maybe_unused]] const std::size_t i : lines) {
        std::string line;
        record.WholeLine(line);
        encoded += line;
    }
    return Decode(encoded);
}

void WriteScriptLines(Record& record, std::string_view script)
{
    const std::string trimmed(os::Trim(script));
    // An empty script skips the encoder, which would otherwise make a line out of the lone
    // terminator.
    const std::string encoded = trimmed.empty() ? std::string() : EncodeWithTerminator(trimmed);
    // Rounds up: 1500 characters give 2999 / 1500 = 1 line, 1501 give 2, and none give 0.
    record.Count("ScriptLines", (encoded.size() + kLineLength - 1) / kLineLength);
    for (std::size_t start = 0; start < encoded.size(); start += kLineLength)
        record.WholeLine(encoded.substr(start, kLineLength));
}
