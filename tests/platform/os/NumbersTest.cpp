/*
 * Checks three ways of reading numbers from text, from lenient to strict. ToInt and ToFloat return
 * a value for any of these texts, TakeNumber consumes a number from the front of a view, and
 * ParseNumber accepts only a whole text that fits the type.
 */
#include "platform/os/Numbers.h"

#include <cfloat>
#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(Numbers, ReadsTheNumberThatATextStartsWith)
{
    // Reading stops at the first character that does not fit, a leading zero does not mean octal,
    // and values out of range are clamped.
    const std::pair<const char*, int> integers[] = {
        {" \t42abc", 42},         {"+7", 7}, {"-7.9", -7}, {"", 0}, {"+-1", 0}, {"010", 10}, {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(os::ToInt(text), value) << text;

    const std::pair<const char*, float> reals[] = {
        {" 1.5f", 1.5f}, {"-.25", -0.25f}, {"+2e3", 2000.0f}, {"1,5", 1.0f},       {"3e", 3.0f},
        {"nan", 0.0f},   {"-inf", 0.0f},   {".", 0.0f},       {"-1e99", -FLT_MAX}, {"1e-99", 0.0f}};
    for (const auto& [text, value] : reals)
        EXPECT_EQ(os::ToFloat(text), value) << text;
}

TEST(Numbers, TakesOneNumberAfterAnother)
{
    std::string_view text = "1.5 -1 4278190080 end";
    EXPECT_EQ(os::TakeNumber<double>(text), 1.5);
    // A negative number wraps for unsigned types here, whereas ParseNumber refuses it.
    EXPECT_EQ(os::TakeNumber<unsigned>(text), 0xFFFFFFFFu);
    EXPECT_EQ(os::TakeNumber<unsigned>(text), 0xFF000000u);
    EXPECT_EQ(os::TakeNumber<int>(text), std::nullopt);
    // The failed attempt consumed nothing, not even the blank.
    EXPECT_EQ(text, " end");
}

TEST(Numbers, StrictParsingWantsOneNumberThatFits)
{
    EXPECT_EQ(os::ParseNumber<int>(" -12\r\n"), -12);
    for (const char* text : {"", "12x", "1 2", "1.5", "2147483648"})
        EXPECT_EQ(os::ParseNumber<int>(text), std::nullopt) << text;
    EXPECT_EQ(os::ParseNumber<unsigned>("-1"), std::nullopt);
    EXPECT_EQ(os::ParseNumber<float>("1e39"), std::nullopt);
}

} // namespace
