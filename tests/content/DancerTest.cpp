/*
 * Solves each move of the repertoire into bone matrices, without drawing anything, and checks what
 * lets moves be chained and look grounded: a shared pose at both ends, and toes that stay above
 * the floor and come down on the beat.
 */
#include "content/dancer/Move.h"
#include "support/foundation/MathMatchers.h"

#include <gmock/gmock.h>

namespace {

// The game takes a toe below the first height as set down, and above the second as lifted.
constexpr float kToeDown = 0.05f;
constexpr float kToeLifted = 0.06f;

std::pair<float, float> ToeHeights(const Move& move, float beat)
{
    const BoneMatrices bones = Solve(move.At(beat));
    const auto height = [&](rig::Side side) { return bones[rig::BoneOf(side, rig::kToe)].GetPosition().y; };
    // The braces matter: minmax of a list returns values, while its form with two arguments would
    // return references to temporaries that are gone by then.
    return std::minmax({height(rig::Side::Left), height(rig::Side::Right)});
}

} // namespace

TEST(Dancer, EveryMoveEndsAsAllBegin)
{
    const std::vector<Move> moves = MakeRepertoire();
    const BoneMatrices atEase = Solve(moves.front().At(0));
    for (const Move& move : moves) {
        for (const float beat : {0, Move::kBeats}) {
            const BoneMatrices bones = Solve(move.At(beat));
            for (int bone = 0; bone < rig::kBoneCount; ++bone)
                EXPECT_THAT(bones[bone], IsNear(atEase[bone], 0.001f)) << move.GetName();
        }
    }
}

TEST(Dancer, StandsOnEveryBeatNeverSinksAndLiftsAFootInEveryDance)
{
    for (const Move& move : MakeRepertoire()) {
        SCOPED_TRACE(move.GetName());
        float highest = 0;
        for (int sixteenth = 0; sixteenth <= 16 * Move::kBeats; ++sixteenth) {
            const auto [lower, higher] = ToeHeights(move, sixteenth / 16.0f);
            EXPECT_GT(lower, 0);
            // Only whole beats, each sixteenth step, need a foot set down; between them both feet
            // may be in the air.
            EXPECT_TRUE(sixteenth % 16 != 0 || lower < kToeDown) << sixteenth;
            highest = std::max(highest, higher);
        }
        EXPECT_EQ(highest > kToeLifted, move.GetName() != "C_await_120_03_F");
    }
}
