/*
 * Maps vertex types to their size and format code, and builds shader declarations from the same
 * table. The enum value is the index into the table, so the two must keep the same order. The
 * version for several streams extends the declaration made for one.
 */
#include "engine/stream/V3DVertexType.h"

#include <iterator>

namespace {

using namespace gpu;

constexpr std::uint32_t kColors = kVertexDiffuse | kVertexSpecular;
constexpr std::uint32_t kSkinned = kVertexBlendIndices | kVertexNormal | kVertexTex1;

/// In the order of V3DVertexType.
constexpr V3DVertexLayout kLayouts[] = {
    {sizeof(V3DVERTEX), kVertexXYZ | kVertexNormal | kVertexTex1},
    {sizeof(V3DLVERTEX), kVertexXYZ | kColors | kVertexTex1},
    {sizeof(V3DTLVERTEX), kVertexXYZRHW | kColors | kVertexTex1},
    {36, kVertexXYZ | kColors | kVertexTex2},
    {40, kVertexXYZB2 | kSkinned},
    {44, kVertexXYZB3 | kSkinned},
    {48, kVertexXYZB4 | kSkinned},
    {24, kVertexXYZ | kVertexNormal},
    {40, kVertexXYZRHW | kColors | kVertexTex2},
};
// Padding would make the structs differ from the packed formats: V3DVERTEX is 12 bytes of
// position, 12 of normal and 8 of texture coordinates, 32 in all.
static_assert(sizeof(V3DVERTEX) == 32 && sizeof(V3DLVERTEX) == 28 && sizeof(V3DTLVERTEX) == 32);

} // namespace

std::optional<V3DVertexLayout> V3DLayoutOf(V3DVertexType type)
{
    // A value outside the table gives no layout instead of a read past its end.
    return type >= 0 && type < std::ssize(kLayouts) ? std::optional(kLayouts[type]) : std::nullopt;
}

VertexDeclaration V3DMakeVertexShaderDecl(V3DVertexType type, int stream)
{
    // This range test relies on the enum order; types outside it get an empty declaration.
    if (type < V3DVT_POS_NORMAL_TEX1 || type > V3DVT_BLEND3_NORMAL_TEX1)
        return {};

    VertexDeclaration declaration = DeclarationOfFormat(kLayouts[type].formatCode);
    for (VertexElement& element : declaration) {
        element.stream = stream;
        // A shader reads the index bytes as a colour, and scales them back up.
        if (element.input == kInputBlendIndices)
            element.type = ElementType::Color;
    }
    return declaration;
}

VertexDeclaration V3DMakeVertexShaderDeclStreams(V3DVertexType type, int extraStreams)
{
    if (type != V3DVT_POS_NORMAL_TEX1 && type != V3DVT_BLEND3_NORMAL_TEX1)
        return {};

    VertexDeclaration declaration = V3DMakeVertexShaderDecl(type);
    // Each extra stream adds two elements of three floats, so two streams add four.
    for (int stream = 1; stream <= extraStreams; ++stream)
        declaration.insert(declaration.end(), 2, {stream, 0, ElementType::Float3});

    int input = 0;
    // Inputs are numbered across all streams: three elements at first and one extra stream give 0
    // to 4.
    for (VertexElement& element : declaration)
        element.input = input++;
    return declaration;
}
