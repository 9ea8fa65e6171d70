/*
 * Measures how the time from text to mesh grows with the length of the text. LayOut joins the
 * outlines of the characters into one, Fill takes that through polygon, tessellation and mesh, and
 * TextToMesh adds up the times of a short and a long text separately. Layout is part of the
 * measured time, opening the font is not.
 */
#include "TBFWEditorLib/mesh/GLUPolygon.h"
#include "TBFWEditorLib/mesh/GLUTess.h"
#include "TBFWEditorLib/mesh/Mesh.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>

namespace {

/// A line of text laid out along the pen, y up, as one outline.
CharOutline LayOut(std::u16string_view text, font::Font& font)
{
    CharOutline line;
    double pen = 0;
    for (const char16_t character : text) {
        CharOutline glyph;
        // A character without an outline is left out and does not move the pen either.
        if (!glyph.Create(character, font))
            continue;
        for (const auto& pContour : glyph.GetContours()) {
            for (CharVertex& vertex : pContour->GetVertices())
                vertex.x += pen;
        }
        pen += glyph.GetGlyphMetrics().advance;
        line.TakeContours(glyph);
    }
    return line;
}

// Each stage runs only if the one before succeeded; after a failure the record comes back as it
// was constructed.
MeshRecord Fill(std::u16string_view text, font::Font& font)
{
    const CharOutline outline = LayOut(text, font);
    GLUPolygon polygon;
    GLUTess tess;
    Mesh mesh;
    MeshRecord record;
    if (polygon.Create(outline) && tess.Tessellate(polygon) && mesh.Create(tess)) {
        mesh.FixWinding();
        CopyMesh(record, mesh);
    }
    return record;
}

/// Text of 20 characters from outline to mesh, in turn with text of 2.
void TextToMesh(benchmark::State& state)
{
    const auto pFont = PinnedFont(40);
    constexpr std::u16string_view kShort = u"焰火";
    constexpr std::u16string_view kLong = u"焰火Sparkle舞台灯光效果Show!";

    const auto time = [&](std::u16string_view text) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Fill(text, *pFont));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // This result is dropped, so that the costs of a first use fall into neither total.
    time(kLong);
    double shortTime = 0;
    double longTime = 0;
    for (auto _ : state) {
        shortTime += time(kShort);
        longTime += time(kLong);
    }
    // 20 characters against 2 give 10, so a time_ratio near 10 means that time grows in line with
    // length.
    state.counters["characters_ratio"] = static_cast<double>(kLong.size()) / static_cast<double>(kShort.size());
    state.counters["time_ratio"] = longTime / shortTime;
}
BENCHMARK(TextToMesh)->Unit(benchmark::kMillisecond);

} // namespace
