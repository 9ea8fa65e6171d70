// The counts, places and ranges that a data file's script hands to the libraries.
#include "support/LuaWrapper/ScriptHostTest.h"

#include <lua.hpp>

namespace {

constexpr LuaBounds kSmallBounds{.iInstructions = 1'000'000, .memoryBytes = 2u << 20, .iProcessorMs = 2'000};

/// The numbers at the edges of an int, of the doubles' whole numbers, and past them.
constexpr const char* kEdgeNumbers[] = {"0",        "1",        "-1",        "2^31",      "-2^31",
                                        "2^31 + 1", "2^31 - 1", "-2^31 + 1", "-2^31 - 1", "2^32 + 1",
                                        "2^53",     "-2^53",    "1/0",       "-1/0",      "0/0"};

/// Value: the number is a value, which anything may be.
enum class Reads { Int, Integer, Value };

/// A call in which N stands for the number, and what the library reads it as.
struct NumberCall {
    const char* szCall;
    Reads reads;
};

constexpr NumberCall kNumberCalls[] = {
    {"unpack({1, 2, 3}, N)", Reads::Int},
    {"unpack({1, 2, 3}, 1, N)", Reads::Int},
    {"unpack({}, N, 2^31 - 1)", Reads::Int},
    {"unpack({}, -2^31, N)", Reads::Int},
    {"select(N, 'a', 'b')", Reads::Int},
    {"tonumber('10', N)", Reads::Int},
    {"collectgarbage('step', N)", Reads::Int},
    {"collectgarbage('setpause', N), collectgarbage('setpause', 200)", Reads::Int},
    {"collectgarbage('setstepmul', N), collectgarbage('setstepmul', 200)", Reads::Int},
    {"error('e', N)", Reads::Int},
    {"getfenv(N)", Reads::Int},
    {"setfenv(N, _G)", Reads::Int},
    {"('abc'):sub(N)", Reads::Integer},
    {"('abc'):sub(1, N)", Reads::Integer},
    {"('abc'):byte(N)", Reads::Integer},
    {"('abc'):byte(1, N)", Reads::Integer},
    {"('abc'):byte(N, 2^31 - 1)", Reads::Integer},
    {"string.char(N)", Reads::Int},
    {"string.char(65, 66, 67, 68, N)", Reads::Int},
    {"('ab'):rep(N)", Reads::Int},
    {"(''):rep(N)", Reads::Int},
    {"('abc'):find('b', N)", Reads::Integer},
    {"('abc'):find('b', N, true)", Reads::Integer},
    {"('abc'):match('b', N)", Reads::Integer},
    {"('abc'):gsub('b', 'c', N)", Reads::Int},
    {"('%5.2f|%-3d|%.3s'):format(N, 1, 'abcd')", Reads::Value},
    {"table.insert({1, 2}, N, 'x')", Reads::Int},
    {"table.insert({1, 2}, N)", Reads::Value},
    {"table.remove({1, 2}, N)", Reads::Int},
    {"table.concat({'a', 'b'}, ',', N)", Reads::Int},
    {"table.concat({'a', 'b'}, ',', 1, N)", Reads::Int},
    {"table.concat({}, ',', N, 2^31 - 1)", Reads::Int},
    {"table.setn({}, N)", Reads::Int},
    {"table.getn({N})", Reads::Value},
    {"table.maxn({[N] = 1})", Reads::Value},
    {"math.ldexp(1, N)", Reads::Int},
    {"math.random(N)", Reads::Int},
    {"math.random(1, N)", Reads::Int},
    {"math.random(N, 2^31 - 1)", Reads::Int},
    {"math.randomseed(N)", Reads::Int},
    {"math.floor(N), math.fmod(7, N), math.max(N, 1)", Reads::Value},
    {"os.date('%Y', N)", Reads::Integer},
    {"os.time({year = N, month = 1, day = 1})", Reads::Value},
    {"coroutine.resume(coroutine.create(function(...) return select('#', ...) end), N)", Reads::Value},
};

bool Fits(double number, Reads reads)
{
    if (reads == Reads::Value)
        return true;
    if (reads == Reads::Int)
        return number > -0x1p31 - 1 && number < 0x1p31;
    return number >= -0x1p63 && number < 0x1p63;
}

/// A data file's sandbox with bounds small enough to be reached at once.
class ScriptLibraryBounds : public ScriptHostTest {
protected:
    ScriptLibraryBounds() { EXPECT_TRUE(m_small.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, kSmallBounds)); }

    /// What a call gives in a run of its own: "true", the error that it raised, or "failed" when it was stopped.
    std::string Outcome(const std::string& call)
    {
        return Evaluate(m_small, "local ok, e = pcall(function() return " + call + " end) return ok or e");
    }

    double Number(const char* expression) { return std::stod(Evaluate(Game(), std::string("return ") + expression)); }

    CLuaState m_small;
};

TEST_F(ScriptLibraryBounds, UnpackRefusesARangeWhoseCountDoesNotFit)
{
    // The library's count of these wraps to nothing or to a negative number, and it pushes billions of values.
    for (const char* range : {"-2^31, 2^31 - 1", "0, 2^31 - 1", "-2^31 + 5, 2^31 - 1", "-2^31, -1", "1, 8000"})
        EXPECT_EQ(Outcome(std::string("unpack({}, ") + range + ")"),
                  R"("[string "test"]:1: too many results to unpack")")
            << range;
    EXPECT_EQ(Outcome("unpack({}, 2^31)"),
              R"x("[string "test"]:1: bad argument #2 to 'unpack' (number out of range)")x");
    EXPECT_EQ(Evaluate(m_small, "return unpack({1, 2, 3}, 2)"), "2, 3");
    EXPECT_EQ(Evaluate(m_small, "return select('#', unpack({}, -1, 1)), unpack({1, 2}, 2^31 - 1, 2^31 - 2)"), "3");
    EXPECT_EQ(Evaluate(m_small, "return select('#', unpack({}, 1, 7000))"), "7000");
}

TEST_F(ScriptLibraryBounds, EveryCountPlaceAndRangeIsRefusedWhereItDoesNotFitAndServedWhereItDoes)
{
    for (const NumberCall& call : kNumberCalls) {
        for (const char* number : kEdgeNumbers) {
            std::string text = call.szCall;
            for (std::size_t at = text.find('N'); at != std::string::npos; at = text.find('N', at))
                text.replace(at, 1, "(" + std::string(number) + ")");
            const std::string outcome = Outcome(text);
            const bool refused = outcome.find("number out of range") != std::string::npos;
            EXPECT_EQ(refused, !Fits(Number(number), call.reads)) << text << ": " << outcome;
        }
    }
    // What a script in its right mind asks for is served as ever.
    EXPECT_EQ(Evaluate(m_small, "return ('abc'):sub(2, 2^53), ('abc'):byte(-1), select(-1, 'a', 'b'), "
                                "table.concat({'a', 'b', 'c'}, '', 2), string.char(72, 105), tonumber('ff', 16)"),
              R"("bc", 99, "b", "bc", "Hi", 255)");
    EXPECT_EQ(Evaluate(m_small, "local t = {1, 2} table.insert(t, 1, 0) return table.remove(t), unpack(t)"), "2, 0, 1");
}

TEST_F(ScriptLibraryBounds, TheGameStateIsCheckedAlike)
{
    EXPECT_EQ(Evaluate(Game(), "return pcall(unpack, {}, -2^31, 2^31 - 1)"), R"(false, "too many results to unpack")");
    EXPECT_EQ(Evaluate(Game(), "return pcall(math.random, -2^31, 2^31 - 1)"),
              R"x(false, "bad argument #2 to '?' (interval is too large)")x");
    EXPECT_EQ(Evaluate(Game(), "return math.random(5, 5), ('x'):rep(3)"), R"(5, "xxx")");
}

} // namespace
