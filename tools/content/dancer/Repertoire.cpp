/*
 * Holds the choreography: a function for each move sets up a few postures and places them on
 * beats. Only what differs from standing at ease is written, as the other fields keep their
 * defaults. The keys lie strictly between beats 0 and 8, because the constructor of Move adds the
 * easy stance at both ends. Feet are placed on the ground independently of the hips, so a shift of
 * the hips bends the legs, and a foot travels only where its own numbers change.
 */
#include "content/dancer/Move.h"

// Each posture is written for her right, and mirrored for her left.

namespace {

// The roll turns the bend of the elbow downward and back in, which brings the hand to the hip.
constexpr Arm kOnHip{.raise = 42, .swing = -12, .bend = 92, .roll = -72};
constexpr Arm kClap{.raise = 42, .swing = 55, .bend = 100, .roll = 22};
constexpr Arm kLevel{.raise = 88, .swing = 5, .bend = 10};
constexpr Arm kCheer{.raise = 148, .swing = 15, .bend = 10, .roll = 90};
// In an arm raised this far, a roll of 90 bends the elbow inward over the head. The bend of 60
// closes the arch, where kCheer with its 10 stays almost straight.
constexpr Arm kArch{.raise = 150, .swing = 10, .bend = 60, .roll = 90};
constexpr Arm kPumpFront{.raise = 48, .swing = 72, .bend = 95, .roll = 65};
constexpr Arm kPumpBack{.raise = 42, .swing = -55, .bend = 85, .roll = -50};
// About twice the default distance of 0.10 from the middle.
constexpr Foot kWide{.out = 0.21f};

/// One posture on each beat from 1 to 7, in turn.
Move Alternating(std::string name, const std::vector<Posture>& postures)
{
    std::vector<Move::Key> keys;
    // A shorter list starts again from its front: four postures a, b, c, d give a, b, c, d, a, b,
    // c. The list must not be empty, as its size is the divisor.
    for (int beat = 1; beat < Move::kBeats; ++beat)
        keys.push_back({static_cast<float>(beat), postures[(beat - 1) % postures.size()]});
    return {std::move(name), std::move(keys)};
}

Move Idle()
{
    // The chest leans against the hips, so she sways in a curve and does not tip over. Both feet
    // keep their defaults and never step.
    const Posture sway{.shift = {0.035f, -0.005f, 0},
                       .bounce = 0.02f,
                       .hips = {0, 4, -4},
                       .chest = {0, -6, 6},
                       .head = {0, 4, 4},
                       .leftArm = {.raise = 20, .swing = 25, .bend = 38},
                       .rightArm = {.raise = 19, .swing = -15}};
    // Sides change every two beats, which makes each of these keys a turning point where she comes
    // to rest.
    return {"C_await_120_03_F", {{1, sway}, {3, sway.Mirrored()}, {5, sway}, {7, sway.Mirrored()}}};
}

Move Sidestep()
{
    const Posture open{.shift = {0.15f, -0.05f, 0},
                       .chest = {0, 8, -6},
                       .head = {0, 14, 0},
                       .leftArm = {.raise = 70, .bend = 30, .roll = 50},
                       .rightArm = {.raise = 70, .bend = 30, .roll = 50},
                       .rightFoot = {.out = 0.42f}};
    // A negative `out` takes the left foot across the middle, to 0.26 on her right. With the right
    // foot at 0.42, the hips at 0.34 are just halfway between the two.
    const Posture clap{.shift = {0.34f, -0.02f, 0},
                       .hips = {0, 12, -5},
                       .chest = {4, 8, 12},
                       .head = {0, -14, 8},
                       .leftArm = kClap,
                       .rightArm = kClap,
                       .leftFoot = {.out = -0.26f},
                       .rightFoot = {.out = 0.42f}};
    // She steps out, closes, opens and is home on beat 4 with a clap; the last three beats do the
    // same to her left, and the end of the move brings her home again.
    return Alternating(
        "C_sidestep_120",
        {open, clap, open, {.leftArm = kClap, .rightArm = kClap}, open.Mirrored(), clap.Mirrored(), open.Mirrored()});
}

Move March()
{
    // The left arm pumps forward with the right knee, and the hips move over the left foot, which
    // carries her.
    const Posture knee{.shift = {-0.04f, 0, 0},
                       .hips = {-3, -8, -4},
                       .chest = {5, 20, 4},
                       .head = {0, -10, 0},
                       .leftArm = kPumpFront,
                       .rightArm = kPumpBack,
                       .rightFoot = {.out = 0.09f, .lift = 0.32f, .forward = 0.10f}};
    const Arm ready{.raise = 20, .bend = 85};

    std::vector<Move::Key> keys;
    for (int beat = 0; beat < Move::kBeats; ++beat) {
        // There is no key for beat 0, since Move puts its own there, and two on one beat would
        // leave no time between them to divide by.
        if (beat > 0)
            keys.push_back({static_cast<float>(beat), {.leftArm = ready, .rightArm = ready}});
        // The knees are highest on the half beats, from 0.5 to 7.5: the right one after even
        // beats, the left one after odd beats. Both feet are down on the beats between.
        keys.push_back({beat + 0.5f, beat % 2 == 0 ? knee : knee.Mirrored()});
    }
    return {"C_march_120", keys};
}

Move Disco()
{
    const Posture up{.shift = {-0.08f, -0.03f, 0},
                     .hips = {0, 8, 9},
                     .chest = {-6, 6, -14},
                     .head = {-16, 24, 0},
                     .leftArm = kOnHip,
                     .rightArm = {.raise = 150, .swing = 12, .bend = 0},
                     .leftFoot = kWide,
                     .rightFoot = kWide};
    // A swing beyond 90 takes the arm past the front, so the hand that pointed up to her right
    // comes down across her body.
    const Posture down{.shift = {0.08f, -0.08f, -0.03f},
                       .hips = {6, -12, -9},
                       .chest = {12, -20, 4},
                       .head = {14, -10, 0},
                       .leftArm = kOnHip,
                       .rightArm = {.raise = 48, .swing = 122, .bend = 8},
                       .leftFoot = kWide,
                       .rightFoot = kWide};
    Posture upFirst = up;
    // The left foot stays home on beat 1 and steps out by beat 2, so that her feet do not leave
    // the ground together. The mirrored posture on beat 7 brings them back one after the other in
    // the same way.
    upFirst.leftFoot = {};

    return Alternating("C_disco_120", {upFirst, down, up, down, up.Mirrored(), down.Mirrored(), upFirst.Mirrored()});
}

Move Kick()
{
    // The trunk tilts back from the hips against the leg that goes up in front, and the hips shift
    // over the standing foot.
    const Posture kick{.shift = {-0.06f, 0, -0.04f},
                       .bounce = 0.01f,
                       .hips = {-12, 6, -6},
                       .chest = {4, 12, 2},
                       .head = {6, 0, 0},
                       .leftArm = {.raise = 125, .swing = 20, .bend = 15},
                       .rightArm = {.raise = 80, .swing = -20, .bend = 10},
                       .rightFoot = {.out = 0.42f, .lift = 0.46f, .forward = 0.58f}};
    const Posture gather{.shift = {0, -0.08f, 0}, .chest = {12, 0, 0}, .leftArm = kClap, .rightArm = kClap};
    // `gather` is the same on both sides and so needs no mirror image. The kicks fall on beats 1,
    // 3, 5 and 7, right and left in turn.
    return Alternating("C_kick_120", {kick, gather, kick.Mirrored(), gather});
}

Move Wave()
{
    // The opposite rolls bend both raised forearms the same way, to her right: the left one inward
    // over her head, the right one outward.
    const Posture reach{.shift = {-0.09f, -0.04f, 0},
                        .hips = {0, 0, 8},
                        .chest = {-4, 0, 14},
                        .head = {-8, 0, 6},
                        .leftArm = {.raise = 158, .swing = 15, .bend = 42, .roll = 90},
                        .rightArm = {.raise = 128, .swing = 15, .bend = 14, .roll = -90},
                        .leftFoot = kWide,
                        .rightFoot = kWide};
    Posture first = reach;
    first.leftFoot = {};
    // `first` comes back on beat 7 to bring the left foot home one beat before the right.
    return Alternating("C_wave_120",
                       {first, reach.Mirrored(), reach, reach.Mirrored(), reach, reach.Mirrored(), first});
}

Move Twist()
{
    constexpr float kDeepest = 0.26f;
    std::vector<Move::Key> keys;
    // Half beats from 2 to 14 are the beats from 1 to 7, two keys to a beat.
    for (int half = 2; half < 2 * Move::kBeats - 1; ++half) {
        const float beat = half / 2.0f;
        // She sinks until beat 4 and rises again: the depth is 0.25 on beat 1, 1 on beat 4 and
        // 0.25 on beat 7, so the hips go down by 0.065, 0.26 and 0.065.
        const float depth = 1 - std::abs(2 * beat / Move::kBeats - 1);
        // The twists nearly cancel out, 32 - 52 + 18 = -2 degrees, so her face stays to the front
        // while the hips turn. There is no bounce, since the depth alone sets her height.
        const Posture twist{.shift = {0.04f, -kDeepest * depth, -0.10f * depth},
                            .bounce = 0,
                            .hips = {18 * depth, 32, 0},
                            .chest = {4, -52, 0},
                            .head = {-16 * depth, 18, 0},
                            .leftArm = {.raise = 52, .swing = -15, .bend = 80},
                            .rightArm = {.raise = 45, .swing = 35, .bend = 85, .roll = 20},
                            .rightFoot = {.out = 0.20f, .forward = 0.10f}};
        Posture back = twist.Mirrored();
        // Mirroring has exchanged the feet, and this puts them back. Otherwise she would step on
        // every half beat; now the feet stay in place and only turn with the hips.
        std::swap(back.leftFoot, back.rightFoot);
        keys.push_back({beat, half % 2 == 0 ? twist : back});
    }
    return {"C_twist_120", keys};
}

Move Jump()
{
    const Arm back{.raise = 35, .swing = -60, .bend = 20};
    const Posture crouch{.shift = {0, -0.17f, -0.07f},
                         .hips = {16, 0, 0},
                         .chest = {12, 0, 0},
                         .head = {-18, 0, 0},
                         .leftArm = back,
                         .rightArm = back};
    const Foot spread{.out = 0.44f, .lift = 0.36f};
    // Lift counts from the ground and not from the hips, so both must rise in a jump. Here the
    // feet go up by 0.36 and the hips by 0.28, which draws the legs up a little.
    const Posture star{.shift = {0, 0.28f, 0},
                       .chest = {-8, 0, 0},
                       .head = {-8, 0, 0},
                       .leftArm = kCheer,
                       .rightArm = kCheer,
                       .leftFoot = spread,
                       .rightFoot = spread};
    const Posture hop{.shift = {0, 0.24f, 0},
                      .chest = {-6, 10, -8},
                      .head = {-10, 0, 0},
                      .leftArm = kOnHip,
                      .rightArm = kCheer,
                      .leftFoot = {.lift = 0.55f, .forward = -0.30f},
                      .rightFoot = {.lift = 0.26f}};
    const Posture land{.shift = {0, -0.10f, -0.03f}, .chest = {10, 0, 0}, .leftArm = kClap, .rightArm = kClap};

    std::vector<Move::Key> keys;
    for (const Posture& flight : {star, hop, hop.Mirrored()}) {
        // The jumps take off on beats 1, 3 and 5, fly half a beat later and land on 2, 4 and 6. In
        // flight, on the half beat, the bounce is zero and takes nothing off the height.
        const float takeOff = keys.empty() ? 1 : keys.back().beat + 1;
        keys.insert(keys.end(), {{takeOff, crouch}, {takeOff + 0.5f, flight}, {takeOff + 1, land}});
    }
    keys.push_back({7, {.head = {0, 0, 10}, .leftArm = kCheer, .rightArm = kCheer}});
    return {"C_jump_120", keys};
}

Move Spin()
{
    // She coils to her left before she turns to her right.
    const Posture windUp{.shift = {0, -0.08f, 0},
                         .hips = {0, -14, 0},
                         .chest = {4, -26, 0},
                         .head = {0, 26, 0},
                         .leftArm = kLevel,
                         .rightArm = kClap,
                         .leftFoot = {.out = 0.26f, .forward = -0.10f}};
    // The right foot stands almost on the axis of the turn, 0.02 from it, so it pivots and hardly
    // travels. A bounce would make her bob while she spins.
    const Posture pirouette{.bounce = 0,
                            .head = {-8, 0, 0},
                            .leftArm = kArch,
                            .rightArm = kArch,
                            .leftFoot = {.out = 0.10f, .lift = 0.34f, .forward = -0.08f},
                            .rightFoot = {.out = 0.02f}};
    const Posture flourish{.shift = {0.04f, -0.04f, 0},
                           .hips = {0, 0, -7},
                           .chest = {-4, 0, 12},
                           .head = {0, 0, 8},
                           .leftArm = kCheer,
                           .rightArm = kLevel,
                           .leftFoot = {.out = 0.28f}};
    // The first turn goes to her right, up to 360 degrees on beat 3, and holds there; the second
    // unwinds it to her left, from beat 5 to 0 on beat 7. Mirrored must come before Spun, as it
    // negates the spin: the other way round, 360 would become -360 and add two whole turns.
    return {"C_spin_120",
            {{1, windUp},
             {1.6f, pirouette.Spun(100)},
             {2.4f, pirouette.Spun(270)},
             {3, flourish.Spun(360)},
             {4, Posture{.leftArm = kOnHip, .rightArm = kOnHip}.Spun(360)},
             {5, windUp.Mirrored().Spun(360)},
             {5.6f, pirouette.Mirrored().Spun(260)},
             {6.4f, pirouette.Mirrored().Spun(90)},
             {7, flourish.Mirrored()}}};
}

} // namespace

std::vector<Move> MakeRepertoire()
{
    // A name serves both as the action's name and as its track file's, so no two moves may share
    // one.
    return {Idle(), Sidestep(), March(), Disco(), Kick(), Wave(), Twist(), Jump(), Spin()};
}
