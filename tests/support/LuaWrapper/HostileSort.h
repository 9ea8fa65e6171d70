#pragma once

#include <string>

/// The length of the list that took the library's sort 2.5 * 10^9 comparisons, some 47 s.
inline constexpr int kHostileSortLength = 100'000;

/// Lua statements that make the local `list` of the numbers 1 to `length`, laid out against the library's sort. That
/// orders the first, middle and last element of a range and takes the middle one as its pivot, which it keeps next to
/// the last while it splits the range. The layout gives the first element the smallest number of the range and the
/// middle one the next: each split parts off two elements, scanning the whole range, and the sort makes n^2 / 4
/// comparisons. Each step follows where the split moves the elements of the rest, which keep numbers yet to be given.
inline std::string HostileSortList(int length = kHostileSortLength)
{
    return "local list = {} do local n = " + std::to_string(length) + R"(
local at, k, l, u = {}, 1, 1, n
for i = 1, n do at[i] = i end
while u - l > 2 do
    local middle = math.floor((l + u) / 2)
    list[at[l]], list[at[middle]], k = k, k + 1, k + 2
    at[middle], at[u - 1] = at[u - 1], at[middle]
    at[u - 1], at[l + 1] = at[l + 1], at[u - 1]
    l = l + 2
end
for i = l, u do list[at[i]], k = k, k + 1 end
end
)";
}
