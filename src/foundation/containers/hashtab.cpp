#include "foundation/containers/hashtab.h"

#include <algorithm>
#include <limits>

std::uint32_t hashtab_next_prime(std::size_t n)
{
    static constexpr std::uint32_t kPrimes[] = {
        53,       97,        193,       389,       769,       1543,       3079,       6151,       12289,    24593,
        49157,    98317,     196613,    393241,    786433,    1572869,    3145739,    6291469,    12582917, 25165843,
        50331653, 100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473, 4294967291,
    };
    const auto* const prime = std::upper_bound(std::begin(kPrimes), std::end(kPrimes), n);
    return prime != std::end(kPrimes) ? *prime : std::numeric_limits<std::uint32_t>::max();
}
