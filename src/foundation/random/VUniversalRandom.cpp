/*
 * Produces fractions by subtracting two lagged entries of a 97-entry table, then a running carry,
 * all in multiples of 2^-24 that a double holds exactly. Init fills the table through TableSeeder
 * and resets carry and taps. Each Rand replaces one entry, so a result depends on the seeds and on
 * the number of draws since.
 */
#include "foundation/random/VUniversalRandom.h"

namespace {

constexpr int kMaxSeed1 = 31328;
constexpr int kMaxSeed2 = 30081;
constexpr int kDefaultSeed1 = 1802;
constexpr int kDefaultSeed2 = 9373;

constexpr int kFractionBits = 24;
constexpr double kUnit = 1 << kFractionBits;
constexpr double kFirstCarry = 362436 / kUnit;
constexpr double kCarryStep = 7654321 / kUnit;
constexpr double kCarryModulus = 16777213 / kUnit;

/// Fills the table bit by bit from two small generators: a three-lag product and a linear congruence.
class TableSeeder {
public:
    // Splits each seed into quotient and remainder: 1802 and 9373 give 12, 34, 56 and 78. The
    // added 2 and 1 keep the three lags above 0, where a zero factor would soon make every product
    // 0.
    TableSeeder(int seed1, int seed2)
        : m_iOldest(seed1 / kLagValues % kLagValues + 2), m_iMiddle(seed1 % kLagValues + 2),
          m_iNewest(seed2 / kLinearModulus % (kProductModulus - 1) + 1), m_iLinear(seed2 % kLinearModulus)
    {
    }

    double NextFraction()
    {
        // Collects 24 bits, highest first, so the quotient lies in [0, 1).
        int bits = 0;
        for (int i = 0; i < kFractionBits; ++i)
            bits = bits << 1 | (NextBit() ? 1 : 0);
        return bits / kUnit;
    }

private:
    static constexpr int kProductModulus = 179;
    static constexpr int kLagValues = kProductModulus - 2;
    static constexpr int kLinearModulus = 169;
    static constexpr int kLinearMultiplier = 53;
    static constexpr int kOutputBit = 32;

    bool NextBit()
    {
        const int product = m_iOldest * m_iMiddle % kProductModulus * m_iNewest % kProductModulus;
        m_iOldest = m_iMiddle;
        m_iMiddle = m_iNewest;
        m_iNewest = product;
        m_iLinear = (kLinearMultiplier * m_iLinear + 1) % kLinearModulus;
        return (m_iLinear * product & kOutputBit) != 0;
    }

    int m_iOldest;
    int m_iMiddle;
    int m_iNewest;
    int m_iLinear;
};

} // namespace

void VUniversalRandom::Init(int seed1, int seed2)
{
    const bool inRange = seed1 >= 0 && seed1 <= kMaxSeed1 && seed2 >= 0 && seed2 <= kMaxSeed2;
    TableSeeder seeder = inRange ? TableSeeder(seed1, seed2) : TableSeeder(kDefaultSeed1, kDefaultSeed2);
    for (double& fraction : m_aTable)
        fraction = seeder.NextFraction();

    m_dCarry = kFirstCarry;
    // The taps start at 96 and 32 and move down together, so their distance round the ring stays
    // the same.
    m_iLongTap = kLongLag - 1;
    m_iShortTap = kShortLag - 1;
    m_bInited = true;
}

double VUniversalRandom::Rand()
{
    if (!m_bInited)
        Init(kDefaultSeed1, kDefaultSeed2);

    double lagged = m_aTable[m_iLongTap] - m_aTable[m_iShortTap];
    if (lagged <= 0.0)
        lagged += 1.0;
    m_aTable[m_iLongTap] = lagged;
    // Adding 96 modulo 97 steps down by one and wraps from 0 to 96 without going negative.
    m_iLongTap = (m_iLongTap + kLongLag - 1) % kLongLag;
    m_iShortTap = (m_iShortTap + kLongLag - 1) % kLongLag;

    // A subtraction modulo kCarryModulus. In units of 2^-24, the first draw takes 362436 - 7654321
    // = -7291885 and wraps to 9485328.
    m_dCarry -= kCarryStep;
    if (m_dCarry < 0.0)
        m_dCarry += kCarryModulus;

    const double result = lagged - m_dCarry;
    return result < 0.0 ? result + 1.0 : result;
}

float VUniversalRandom::RandFloat(float min, float max)
{
    return static_cast<float>(min + Rand() * (max - min));
}
