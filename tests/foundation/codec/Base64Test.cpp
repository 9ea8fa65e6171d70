/*
 * Runs short strings through the encoder and decoder using two helpers that own the buffers; the
 * decoding helper turns a negative result into nullopt. One table of pairs is checked in both
 * directions, and a second group of calls pins down what malformed text yields.
 */
#include "foundation/codec/Base64.h"

#include "support/foundation/Bytes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::string Encode(std::string_view text)
{
    const Bytes bytes = ToBytes(text);
    const int length = static_cast<int>(bytes.size());
    std::vector<char> encoded(Base64EncodedLength(length) + 1, '?');
    EXPECT_EQ(Base64Encode(bytes.data(), length, encoded.data()), std::ssize(encoded) - 1);
    // The conversion stops at the first zero, so the extra char has to hold the encoder's
    // terminator and no longer the '?' filler.
    return encoded.data();
}

std::optional<std::string> Decode(std::string_view text)
{
    Bytes bytes(text.size() / 4 * 3);
    const int count = Base64Decode(text.data(), static_cast<int>(text.size()), bytes.data());
    return count < 0 ? std::nullopt : std::optional(ToText(Prefix(bytes, count)));
}

} // namespace

TEST(Base64, MatchesTheVectorsOfRfc4648)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xEF\xFF", "++//"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Encode(plain), encoded);
        EXPECT_EQ(Decode(encoded), plain);
    }
}

TEST(Base64, DecodesOddTextWithoutStopping)
{
    EXPECT_EQ(Decode("Zm9"), std::nullopt);
    EXPECT_EQ(Decode("Zg==Zm9v"), "f");
    // An unknown character counts as an unmasked 0xFF: 0xFF >> 4 gives 0x0F, and the low byte of
    // 0xFF << 4 gives 0xF0.
    EXPECT_EQ(Decode("A*AAZm9v"), std::string("\x0F\xF0\0foo", 6));
    EXPECT_EQ(Decode("=AA\xB0"), std::string("\xFC\0\xFF", 3));
    EXPECT_EQ(Base64Decode("", -4, nullptr), 0);
}
