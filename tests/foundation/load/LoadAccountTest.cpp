/*
 * Tests the budget that limits what one load may use in processor time, memory and models. Charges
 * go to a LoadAccount either directly or through the current account, which ScopedLoadAccount sets
 * up and nested loads share. ScopedLoadWork measures time for that account, and
 * ScopedLoadBudgetForTests overrides the budget while it lives. The scopes depend on being
 * destroyed in reverse order, so the nested blocks are part of what is tested.
 */
#include "foundation/load/LoadAccount.h"

#include "support/foundation/LogCapture.h"
#include "support/foundation/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr LoadAccount::Budget kSmall{.processorNs = 1'000, .bytes = 100, .models = 2};

} // namespace

TEST(LoadAccount, EachCountIsSpentByTheChargeThatPassesItAndStaysSpent)
{
    struct Case {
        const char* szName;
        bool (*charge)(LoadAccount&);
    };
    // Against kSmall, the second charge of time (1,200 of 1,000) or memory (120 of 100) is too
    // much, while models fail at the third. Each szName must also match the wording in the log.
    const Case cases[] = {
        {"processor time", [](LoadAccount& a) { return a.ChargeProcessorNs(600, "a.hcm"); }},
        {"memory", [](LoadAccount& a) { return a.ChargeBytes(60, "a.hcm"); }},
        {"models", [](LoadAccount& a) { return a.ChargeModel("a.hcm"); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.szName);
        const TempProgramFolder folder;
        const LogCapture log;
        LoadAccount account("Maps\\stage.hcwld", kSmall);
        EXPECT_TRUE(each.charge(account));
        // For time and memory the first call here already fails and && skips the other; models
        // need both.
        EXPECT_FALSE(each.charge(account) && each.charge(account));
        EXPECT_FALSE(account.HasLeft());
        // Spending any one count spends the whole account, so no time is left even when memory or
        // models ran out.
        EXPECT_EQ(account.ProcessorNsLeft(), 0u);
        // Once spent, even a charge of nothing is refused, and the log is not told again.
        EXPECT_FALSE(account.ChargeBytes(0, "b.hcm"));
        EXPECT_EQ(log.Count("Loading Maps\\stage.hcwld spent its"), 1) << log.Text();
        EXPECT_TRUE(log.Contains(std::string(each.szName) + " at a.hcm")) << log.Text();
        // The refused charge for b.hcm does not replace the name of the one that spent the
        // account.
        EXPECT_EQ(account.SpentBy(), "a.hcm");
    }
}

TEST(LoadAccount, AChargeAsLargeAsTheCountCannotWrapIt)
{
    LoadAccount account("stage", kSmall);
    // A charge that reaches the limit exactly is still accepted.
    EXPECT_TRUE(account.ChargeProcessorNs(1'000, "a"));
    EXPECT_EQ(account.ProcessorNsLeft(), 0u);
    // 1,000 + UINT64_MAX wraps to 999, which would pass a check on the sum; the charge has to be
    // compared with what is left.
    EXPECT_FALSE(account.ChargeProcessorNs(UINT64_MAX, "a"));
    EXPECT_FALSE(LoadAccount("stage", kSmall).ChargeBytes(SIZE_MAX, "a"));
}

TEST(LoadAccount, ALoadInsideAnotherSpendsTheOuterAccount)
{
    EXPECT_EQ(LoadAccount::Current(), nullptr);
    {
        ScopedLoadAccount stage("stage", kSmall);
        {
            // The larger inner budget has no effect: bird shares the account of stage, and its end
            // must not clear the current one.
            ScopedLoadAccount bird("bird", LoadAccount::Budget{.processorNs = 1'000'000, .bytes = 1'000, .models = 9});
            EXPECT_EQ(&bird.Account(), &stage.Account());
            EXPECT_TRUE(LoadAccount::Current()->ChargeModel("bird.hcm"));
        }
        EXPECT_EQ(LoadAccount::Current(), &stage.Account());
        EXPECT_EQ(stage.Account().Used().models, 1u);
    }
    EXPECT_EQ(LoadAccount::Current(), nullptr);
}

TEST(LoadAccount, WorkInsideWorkIsChargedOnceAndOutsideALoadNotAtAll)
{
    {
        // There is no current account here, so the scope must do nothing.
        const ScopedLoadWork nowhere("a");
    }
    // Half of UINT64_MAX keeps processor time from running out, however slow the machine is.
    ScopedLoadAccount load("stage", LoadAccount::Budget{.processorNs = UINT64_MAX / 2, .bytes = 1, .models = 1});
    {
        const ScopedLoadWork outer("a");
        const ScopedLoadWork inner("b");
        // Long enough for the thread's clock to move.
        volatile std::uint64_t sum = 0;
        // Because sum is volatile, the compiler must carry out every addition; a loop folded away
        // might leave the charge at 0.
        for (std::uint64_t i = 0; i < 2'000'000; ++i)
            sum = sum + i;
    }
    const std::uint64_t charged = load.Account().Used().processorNs;
    EXPECT_GT(charged, 0u);
    {
        const ScopedLoadWork again("a");
    }
    // The second, empty piece of work adds far less than the first.
    EXPECT_LT(load.Account().Used().processorNs, 2 * charged);
}

TEST(LoadAccount, ATestBudgetTakesThePlaceOfTheLoadsOwnWhileItLasts)
{
    {
        // Replaces the budget given to the load, so models is 2 instead of 9; after this block the
        // load gets its own again.
        const ScopedLoadBudgetForTests small(kSmall);
        ScopedLoadAccount load("stage", LoadAccount::Budget{.processorNs = 1'000'000, .bytes = 1'000, .models = 9});
        EXPECT_EQ(load.Account().GetBudget().models, 2u);
    }
    ScopedLoadAccount load("stage", LoadAccount::Budget{.processorNs = 1'000'000, .bytes = 1'000, .models = 9});
    EXPECT_EQ(load.Account().GetBudget().models, 9u);
}
