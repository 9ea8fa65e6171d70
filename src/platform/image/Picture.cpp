/*
 * Resamples 32-bit images in two passes and blanks out a key colour. For each new row, Scale
 * blends the old rows beneath it into one line of float channels, then blends that line across
 * with column footprints. The weights of a footprint add up to 1, so an even area keeps its
 * colour.
 */
#include "platform/image/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace image {
namespace {

using Channels = std::array<float, 4>;

/// The old texels along one axis that make up one new texel.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

Footprint FootprintOf(int index, int oldSize, int newSize, Filter filter)
{
    const double step = static_cast<double>(oldSize) / newSize;
    const double centre = (index + 0.5) * step;
    // The triangle reaches at least one old texel, which makes enlarging linear: from 2 to 4, new
    // texel 1 has its centre at 0.75 and takes 0.75 of texel 0 and 0.25 of texel 1.
    const double reach = filter == Filter::Box ? step / 2 : std::max(step, 1.0);

    Footprint footprint{std::max(static_cast<int>(std::floor(centre - reach)), 0), {}};
    const int end = std::min(static_cast<int>(std::ceil(centre + reach)), oldSize);
    float total = 0;
    for (int texel = footprint.first; texel < end; ++texel) {
        const double weight = filter == Filter::Box
                                  ? std::min(texel + 1.0, centre + reach) - std::max(texel + 0.0, centre - reach)
                                  : reach - std::abs(texel + 0.5 - centre);
        // A texel that the triangle only grazes has its centre out of reach, and would otherwise
        // weigh less than 0.
        total += footprint.weights.emplace_back(std::max(weight, 0.0));
    }
    // Also makes up for the part of the reach that the image's edge cuts off.
    for (float& weight : footprint.weights)
        weight /= total;
    return footprint;
}

/// The weighted sum of the footprint's rows.
void BlendRows(const Picture& picture, const Footprint& rows, std::vector<Channels>& blended)
{
    // Scale passes the same vector for every row, so the last row's sums have to go.
    blended.assign(picture.width, {});
    int y = rows.first;
    for (const float weight : rows.weights) {
        for (int x = 0; x < picture.width; ++x) {
            for (int channel = 0; channel < 4; ++channel)
                blended[x][channel] += weight * static_cast<float>(picture.At(x, y) >> 8 * channel & 0xFF);
        }
        ++y;
    }
}

std::uint32_t BlendColumns(const std::vector<Channels>& row, const Footprint& columns)
{
    Channels sum{};
    int x = columns.first;
    for (const float weight : columns.weights) {
        for (int channel = 0; channel < 4; ++channel)
            sum[channel] += weight * row[x][channel];
        ++x;
    }

    std::uint32_t texel = 0;
    // Adding 0.5 rounds to the nearest value, and the minimum keeps a channel from spilling into
    // the next.
    for (int channel = 0; channel < 4; ++channel)
        texel |= std::min(static_cast<std::uint32_t>(sum[channel] + 0.5f), 0xFFu) << 8 * channel;
    return texel;
}

} // namespace

Picture Scale(const Picture& picture, int width, int height, Filter filter)
{
    if (width == picture.width && height == picture.height)
        return picture;

    // Column footprints are the same for every row, so they are worked out once.
    std::vector<Footprint> columns;
    for (int x = 0; x < width; ++x)
        columns.push_back(FootprintOf(x, picture.width, width, filter));

    Picture scaled(width, height);
    std::vector<Channels> row;
    for (int y = 0; y < height; ++y) {
        BlendRows(picture, FootprintOf(y, picture.height, height, filter), row);
        for (int x = 0; x < width; ++x)
            scaled.At(x, y) = BlendColumns(row, columns[x]);
    }
    return scaled;
}

void ApplyColorKey(Picture& picture, std::uint32_t key)
{
    std::ranges::replace(picture.texels, key, 0u);
}

} // namespace image
