/*
 * Turns a format code into the list of elements that a vertex of stream 0 holds, and gives the
 * size of an element type in bytes. The code is first split into position, blend words and
 * coordinate sets and checked as a whole, so an invalid one gives an empty list and never a
 * partial one.
 */
#include "platform/gpu/VertexFormat.h"

#include <bit>

namespace gpu {
namespace {

constexpr int kMaxWeights = 3;
constexpr int kMaxCoordinateSets = 8;
constexpr std::uint32_t kKnownBits = kVertexPositionMask | kVertexNormal | kVertexPointSize | kVertexDiffuse
                                     | kVertexSpecular | kVertexTexCountMask | kVertexBlendIndices;

int BlendWordCount(std::uint32_t position)
{
    // Codes with blend words rise in steps of 2 from 6, so 0x00A gives (10 - 6) / 2 + 1 = 3 words.
    constexpr std::uint32_t kStep = kVertexXYZB2 - kVertexXYZB1;
    return position < kVertexXYZB1 ? 0 : static_cast<int>((position - kVertexXYZB1) / kStep) + 1;
}

} // namespace

VertexDeclaration DeclarationOfFormat(std::uint32_t formatCode)
{
    const std::uint32_t position = formatCode & kVertexPositionMask;
    const int blendWords = BlendWordCount(position);
    // Four words mean three weights and the indices even without `kVertexBlendIndices`. Position
    // 0x00E gives five words, thus four weights, and is refused below.
    const bool indexed = blendWords > kMaxWeights || (blendWords > 0 && (formatCode & kVertexBlendIndices));
    const int weights = blendWords - indexed;
    const int sets = static_cast<int>((formatCode & kVertexTexCountMask) >> std::countr_zero(kVertexTexCountMask));
    if ((formatCode & ~kKnownBits) || position == 0 || weights > kMaxWeights || sets > kMaxCoordinateSets)
        return {};

    VertexDeclaration elements;
    const auto addIf = [&](bool present, int input, ElementType type) {
        if (present)
            elements.push_back({0, input, type});
    };
    addIf(true, kInputPosition, position == kVertexXYZRHW ? ElementType::Float4 : ElementType::Float3);
    // One to three weights become Float1 to Float3, which are numbered 0 to 2.
    addIf(weights > 0, kInputBlendWeights, static_cast<ElementType>(weights - 1));
    addIf(indexed, kInputBlendIndices, ElementType::Bytes);
    addIf(formatCode & kVertexNormal, kInputNormal, ElementType::Float3);
    addIf(formatCode & kVertexPointSize, kInputPointSize, ElementType::Float1);
    addIf(formatCode & kVertexDiffuse, kInputDiffuse, ElementType::Color);
    addIf(formatCode & kVertexSpecular, kInputSpecular, ElementType::Color);
    for (int set = 0; set < sets; ++set)
        elements.push_back({0, kInputTexCoord0 + set, ElementType::Float2});
    return elements;
}

int SizeOf(ElementType type)
{
    constexpr int kWordSize = 4;
    // Float3 is number 2, so it takes (2 + 1) * 4 = 12 bytes; Color and Bytes fill one word.
    return type <= ElementType::Float4 ? (static_cast<int>(type) + 1) * kWordSize : kWordSize;
}

} // namespace gpu
