#include "support/models/HostileModels.h"

#include "foundation/file/VFilePackage.h"

#include <array>
#include <stdexcept>

namespace {

/// As many locals as a function may have, with the name of the function inside which they stand.
constexpr int kLocalsOfAFunction = 199;

void PutBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

/// The CRC of PNG chunks, reflected, with the polynomial 0xEDB88320.
std::uint32_t PngCrc(ByteView bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void PutChunk(Bytes& png, const char (&type)[5], ByteView data)
{
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    Bytes typeAndData(type, type + 4);
    typeAndData.insert(typeAndData.end(), data.begin(), data.end());
    png.insert(png.end(), typeAndData.begin(), typeAndData.end());
    PutBigEndian(png, PngCrc(typeAndData));
}

/// The section of a composite model's text that begins with the line `from`, up to the line `to`.
std::string Section(const HcmDesc& desc, std::string_view from, std::string_view to)
{
    const std::string text = ToText(EncodeHcm(desc));
    const std::size_t start = text.find(from);
    const std::size_t end = text.find(to, start);
    if (start == std::string::npos || end == std::string::npos)
        throw std::runtime_error("the writer of composite models has no " + std::string(from));
    return text.substr(start, end - start);
}

} // namespace

const char kManyResultsScript[] =
    "local s = ('x'):rep(2^24) local t = {} for i = 1, 7000 do t[i] = s end return unpack(t, 1, 7000)";

std::string ScriptBusyFor(double seconds)
{
    return "local t = os.clock() while os.clock() - t < " + std::to_string(seconds) + " do end";
}

std::string DeeplyNestedScript(int depth)
{
    std::string locals = "local a1";
    for (int i = 2; i <= kLocalsOfAFunction; ++i)
        locals += ", a" + std::to_string(i);
    locals += " ";
    std::string script;
    for (int level = 0; level < depth; ++level)
        script += locals + "local function f() ";
    script += "Seen = Seen ";
    for (int level = 0; level < depth; ++level)
        script += "end ";
    return script;
}

std::string ScriptWriting(int bytesPerCall, int calls)
{
    return "local s = ('w'):rep(" + std::to_string(bytesPerCall) + ") for i = 1, " + std::to_string(calls)
           + " do LogPrint(s) end";
}

HcmDesc ModelRunning(const std::string& script)
{
    return {.scripts = {{HCScriptEvent::ModelLoaded, VString(script)}}};
}

void AddChildrenNaming(HcmDesc& desc, const VString& path, int count)
{
    for (int i = 0; i < count; ++i)
        desc.children.push_back({VString::Formatted("part%d", i), path, {}, {}});
}

std::string WithChildrenNaming(std::string_view text, const VString& path, int count)
{
    HcmDesc children;
    AddChildrenNaming(children, path, count);
    const std::string section = Section(children, "ChildCount:", "PhysFileName:");
    const std::size_t at = text.find("ChildCount: 0");
    const std::size_t next = text.find('\n', at);
    if (at == std::string_view::npos || next == std::string_view::npos)
        throw std::runtime_error("the model has no empty list of children");
    return std::string(text.substr(0, at)) + section + std::string(text.substr(next + 1));
}

Bytes HugeOneBitPng(std::uint32_t side)
{
    // Each row is its filter byte and a bit for each texel.
    const Bytes rows(static_cast<std::size_t>(side) * (1 + (side + 7) / 8), 0);
    std::size_t deflatedSize = rows.size() / 100 + 1024;
    Bytes deflated(deflatedSize);
    if (VFilePackage::Compress(rows.data(), rows.size(), deflated.data(), &deflatedSize) != VFilePackage::kOk)
        throw std::runtime_error("the rows of the picture did not compress");
    deflated.resize(deflatedSize);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, side);
    PutBigEndian(header, side);
    constexpr std::array<std::uint8_t, 5> kOneBitGreyNotInterlaced = {1, 0, 0, 0, 0};
    header.insert(header.end(), kOneBitGreyNotInterlaced.begin(), kOneBitGreyNotInterlaced.end());
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", deflated);
    PutChunk(png, "IEND", {});
    return png;
}
