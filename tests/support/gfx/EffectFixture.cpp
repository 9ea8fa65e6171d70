/*
 * Spells out effect files with a single element, as text or as binary. The text form picks its
 * lines by version and the binary form has one fixed layout; both put the caller's own record
 * between the element's common fields and an empty list of key points.
 */
#include "support/gfx/EffectFixture.h"

#include "platform/os/Gbk.h"

namespace effect_fixture {

namespace {

/// A line and the first version of text files that has it.
struct GatedLine {
    int since;
    std::string line;
};

// Keeps the order of the list, which is the order in the file and not that of the versions. For
// version 25 the header gets Raytrace (23) and both Vec lines (25), but not FadeByDist (27).
void AddLines(std::string& text, int version, const std::vector<GatedLine>& lines)
{
    for (const auto& [since, line] : lines) {
        if (version >= since)
            text += line + "\r\n";
    }
}

std::vector<GatedLine> HeaderLines()
{
    return {
        {16, "DedaultScale: 1.000000"},
        {17, "PlaySpeed: 1.000000"},
        {18, "DefaultAlpha: 1.000000"},
        {23, "Raytrace: 0"},
        {38, "FaceToViewer: 0"},
        {27, "FadeByDist: 0"},
        {27, "FadeStart: 10.000000"},
        {27, "FadeEnd: 50.000000"},
        {25, "Vec: 0.000000, 0.000000, 0.000000"},
        {25, "Vec: 0.000000, 0.000000, 0.000000"},
        {53, "UseAABB: 0"},
        {24, "ShakeCam: 0"},
        {46, "NoChangeDir: 0"},
        {50, "2DRender: 0"},
        {50, "2DBackLayer: 0"},
        {63, "PhysExist: 0"},
        {0, "GFXELEMENTCOUNT: 1"},
    };
}

std::vector<GatedLine> ElementHeaderLines(int type)
{
    return {
        {0, "GFXELEMENTID: " + std::to_string(type)},
        {0, std::string("Name: ") + ElementName()},
        {0, "SrcBlend: 5"},
        {0, "DestBlend: 2"},
        {0, "RepeatCount: 1"},
        {0, "RepeatDelay: 0"},
        {0, std::string("TexFile: ") + TextureName()},
        {4, "BindEle: "},
        {8, "ZEnable: 1"},
        {22, "MatchGrnd: 0"},
        {57, "GroundHeight: 0"},
        {9, "TexRow: 1"},
        {9, "TexCol: 1"},
        {9, "TexInterval: 50"},
        {28, "Priority: 4"},
        {32, "IsDummy: 0"},
        {32, "DummyEle: "},
        {33, "Warp: 0"},
        {34, "TileMode: 0"},
        {34, "TexSpeed: 0.000000"},
        {34, "TexSpeed: 0.000000"},
        {41, "UReverse: 0"},
        {41, "VReverse: 0"},
        {41, "UVExchg: 0"},
        {45, "RenderLayer: 0"},
        {58, "NoDownSample: 0"},
    };
}

} // namespace

const char* ElementName()
{
    return Gbk("火花");
}

const char* TextureName()
{
    return Gbk("烟花\\火.tga");
}

std::string Text(int type, int version, const Lines& ownLines)
{
    std::string text = "MOXTVersion: " + std::to_string(version) + "\r\n";
    AddLines(text, version, HeaderLines());
    AddLines(text, version, ElementHeaderLines(type));
    // The caller's lines are not gated, so they must already suit the version. Each gets its CR LF
    // here.
    for (const std::string& line : ownLines)
        text += line + "\r\n";
    return text + "StartTime: 0\r\nKEYPOINTCOUNT: 0\r\n";
}

// The version changes only the number in the header: the same fields are written for each version.
Bytes Binary(int type, const ByteBuilder& ownBytes, std::uint32_t version)
{
    ByteBuilder file;
    // The values follow the text form: 10 and 50 are FadeStart and FadeEnd, and the six zeros on
    // the next line are the two Vec lines.
    file.Text("MOXB").U32(version).Floats({1, 1, 1}).U8(0).U8(0).U8(0).Floats({10, 50});
    file.Floats({0, 0, 0, 0, 0, 0}).U8(0).I32(1);
    file.I32(type).String(ElementName()).I32(5).I32(2).I32(1).I32(0).String(TextureName()).String("").U8(1);
    file.I32(1).I32(1).I32(50).I32(4).U8(0).String("").U8(0).U8(0).Floats({0, 0}).I32(0);
    file.Append(ownBytes.Build());
    // The start time and the number of key points, as at the end of the text form.
    return file.I32(0).I32(0);
}

} // namespace effect_fixture
