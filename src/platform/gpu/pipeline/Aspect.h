#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace gpu {

/// The pieces of a device's state that are handed to OpenGL together. They combine with `|`.
enum class Aspect : std::uint32_t {
    None = 0,
    Target = 1 << 0,
    Viewport = 1 << 1,
    Depth = 1 << 2,
    Blend = 1 << 3,
    Raster = 1 << 4,
    Samplers = 1 << 5,
    Streams = 1 << 6,
    ProgramChoice = 1 << 7,
    WorldView = 1 << 8,
    View = 1 << 9,
    Projection = 1 << 10,
    Palette = 1 << 11,
    TextureMatrices = 1 << 12,
    Lights = 1 << 13,
    Material = 1 << 14,
    Fog = 1 << 15,
    Points = 1 << 16,
    ClipPlane = 1 << 17,
    Factor = 1 << 18,
    AlphaRef = 1 << 19,
    Bump = 1 << 20,
    VertexConstants = 1 << 21,
    PixelConstants = 1 << 22,
    All = (1 << 23) - 1,
};

constexpr Aspect operator|(Aspect a, Aspect b)
{
    return static_cast<Aspect>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr Aspect Without(Aspect set, Aspect unwanted)
{
    return static_cast<Aspect>(static_cast<std::uint32_t>(set) & ~static_cast<std::uint32_t>(unwanted));
}

constexpr bool HasAny(Aspect set, Aspect wanted)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(wanted)) != 0;
}

/// Remembers when each aspect last changed, so that any number of readers can each catch up at their own time.
class ChangeLog {
public:
    /// A reader's place in the log. A new one has seen nothing.
    using Bookmark = std::uint64_t;

    ChangeLog() { Note(Aspect::All); }

    void Note(Aspect changed)
    {
        ++m_now;
        for (auto bits = static_cast<std::uint32_t>(changed); bits != 0; bits &= bits - 1)
            m_aChangedAt[std::countr_zero(bits)] = m_now;
    }

    /// What has changed since `bookmark`, which moves on to the present.
    Aspect CatchUp(Bookmark& bookmark) const
    {
        std::uint32_t changed = 0;
        for (std::size_t bit = 0; bit < m_aChangedAt.size(); ++bit)
            changed |= std::uint32_t{m_aChangedAt[bit] > bookmark} << bit;
        bookmark = m_now;
        return static_cast<Aspect>(changed);
    }

private:
    std::array<Bookmark, std::popcount(static_cast<std::uint32_t>(Aspect::All))> m_aChangedAt{};
    Bookmark m_now = 0;
};

} // namespace gpu
