#include "LuaWrapper/interpreter/LuaLibraryWork.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaGuard.h"
#include "LuaWrapper/interpreter/LuaIntegerArguments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctype.h>
#include <limits>
#include <lua.hpp>
#include <span>
#include <string_view>

namespace {

constexpr char kBaseLibrary[] = "_G";

/// Charges the bytes gone through or copied in whole instructions. A call of a native function is an instruction of
/// its caller already, so work of less than one more costs nothing: most calls of a script's are on short texts, and
/// the charge is then not even asked for.
void ChargeBytes(lua_State* L, std::size_t bytes, std::size_t bytesPerInstruction)
{
    if (bytes >= bytesPerInstruction)
        LuaChargeInstructions(L, static_cast<std::int64_t>(bytes / bytesPerInstruction));
}

/// `os.date` goes through its format at argument 1 once, a byte at a time. It takes a number there as its text, and
/// turns it into one where it lies, as this does; what else it is given is a number.
int ChargeText(lua_State* L)
{
    std::size_t bytes = 0;
    if (lua_tolstring(L, 1, &bytes))
        ChargeBytes(L, bytes, kBytesWalkedPerInstruction);
    return LuaCallGuarded(L);
}

/// `format` goes through its format and copies the texts that it is given, a byte at a time.
int ChargeFormat(lua_State* L)
{
    std::size_t bytes = 0;
    for (int i = 1, top = lua_gettop(L); i <= top; ++i) {
        if (lua_type(L, i) == LUA_TSTRING)
            bytes += lua_objlen(L, i);
    }
    ChargeBytes(L, bytes, kBytesWalkedPerInstruction);
    return LuaCallGuarded(L);
}

/// A place in a text as `sub` and `byte` read it: from the end when negative, and never before the start.
lua_Integer Place(lua_Integer place, lua_Integer length)
{
    if (place < 0)
        place += length + 1;
    return std::max<lua_Integer>(place, 0);
}

/// The whole number at an argument that the library reads with luaL_checkinteger, given the number read there and
/// checked already, with the library's error for an argument that is not a number.
lua_Integer RequiredInteger(lua_State* L, int place, lua_Number number)
{
    const auto value = static_cast<lua_Integer>(number);
    if (value == 0 && !lua_isnumber(L, place))
        luaL_typerror(L, place, lua_typename(L, LUA_TNUMBER));
    return value;
}

/// LuaCheckedWholeNumber of an argument of a call with `top` arguments: one not given is not even looked at, and reads
/// as 0. Most calls leave their last places out.
lua_Number GivenWholeNumber(lua_State* L, int top, int place, LuaWholeNumber kind)
{
    return place <= top ? LuaCheckedWholeNumber(L, place, kind) : 0;
}

/// The same for luaL_optinteger.
inline lua_Integer OptionalInteger(lua_State* L, int top, int place, lua_Number number, lua_Integer byDefault)
{
    return place > top || (number == 0 && lua_isnoneornil(L, place)) ? byDefault : RequiredInteger(L, place, number);
}

/// The same for luaL_checkint and luaL_optint, given a number that fits an int.
int RequiredInt(lua_State* L, int place, lua_Number number)
{
    return static_cast<int>(RequiredInteger(L, place, number));
}

int OptionalInt(lua_State* L, int top, int place, lua_Number number, int byDefault)
{
    return static_cast<int>(OptionalInteger(L, top, place, number, byDefault));
}

/// `sub(s, i [, j])`, with the library's results and errors. The library's allocates nothing for a slice equal to a
/// text that the interpreter holds, and so is charged nothing for comparing it; this one charges the slice. Our own
/// rather than a guard in front of the library's, which read every argument twice: a script calls it more often than
/// any other function.
int Substring(lua_State* L)
{
    // The places are checked before the text, as the guards of the other functions check theirs. Most calls give both,
    // and counting them would cost more than it saves.
    constexpr int kEveryPlace = std::numeric_limits<int>::max();
    const lua_Number firstNumber = LuaCheckedWholeNumber(L, 2, LuaWholeNumber::Integer);
    const lua_Number lastNumber = LuaCheckedWholeNumber(L, 3, LuaWholeNumber::Integer);
    std::size_t length = 0;
    const char* const text = luaL_checklstring(L, 1, &length);
    const auto textLength = static_cast<lua_Integer>(length);
    constexpr lua_Integer kToTheEnd = -1;
    const lua_Integer first = std::max<lua_Integer>(Place(RequiredInteger(L, 2, firstNumber), textLength), 1);
    const lua_Integer last =
        std::min(Place(OptionalInteger(L, kEveryPlace, 3, lastNumber, kToTheEnd), textLength), textLength);
    if (first > last) {
        lua_pushliteral(L, "");
        return 1;
    }
    const auto bytes = static_cast<std::size_t>(last - first + 1);
    ChargeBytes(L, bytes, kBytesCopiedPerInstruction);
    lua_pushlstring(L, text + first - 1, bytes);
    return 1;
}

/// `byte(s [, i [, j]])`, with the library's results and errors, charging a number pushed for each byte of its slice.
int Bytes(lua_State* L)
{
    const int top = lua_gettop(L);
    const lua_Number firstNumber = GivenWholeNumber(L, top, 2, LuaWholeNumber::Integer);
    const lua_Number lastNumber = GivenWholeNumber(L, top, 3, LuaWholeNumber::Integer);
    std::size_t length = 0;
    const char* const text = luaL_checklstring(L, 1, &length);
    const auto textLength = static_cast<lua_Integer>(length);
    constexpr lua_Integer kFromTheStart = 1;
    // Without a last place the slice ends where it starts, however it starts: `byte(s, nil, j)` is from 1 to j.
    lua_Integer first = Place(OptionalInteger(L, top, 2, firstNumber, kFromTheStart), textLength);
    const lua_Integer last = std::min(Place(OptionalInteger(L, top, 3, lastNumber, first), textLength), textLength);
    first = std::max<lua_Integer>(first, 1);
    if (first > last)
        return 0;
    const auto count = static_cast<int>(last - first + 1);
    if (first + count <= last)
        return luaL_error(L, "string slice too long");
    luaL_checkstack(L, count, "string slice too long");
    // One number is what any call pushes.
    if (count > 1)
        LuaChargeInstructions(L, count);
    for (int i = 0; i < count; ++i)
        lua_pushinteger(L, static_cast<unsigned char>(text[first - 1 + i]));
    return count;
}

/// The text at argument 1 made anew, byte `i` of the result being `byteAt(text, length, i)`, with the library's results
/// and errors: `upper`, `lower` and `reverse`. The library's allocates nothing for a result equal to a text that the
/// interpreter holds, and so is charged nothing for going through it; these charge each piece before they go through
/// it. Our own rather than a guard in front of the library's, which read the text twice: they are among the functions
/// that a model's script calls most.
template <class ByteAt>
int RemadeText(lua_State* L, ByteAt byteAt)
{
    std::size_t length = 0;
    const char* const text = luaL_checklstring(L, 1, &length);
    LuaStepCharge charge(L);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (std::size_t done = 0; done < length;) {
        char* const piece = luaL_prepbuffer(&buffer);
        const std::size_t bytes = std::min<std::size_t>(length - done, LUAL_BUFFERSIZE);
        charge.Walked(bytes);
        for (std::size_t i = 0; i < bytes; ++i)
            piece[i] = byteAt(text, length, done + i);
        luaL_addsize(&buffer, bytes);
        done += bytes;
    }
    // A text under an instruction's worth leaves nothing to settle, as most that a script gives these are.
    if (length >= kBytesWalkedPerInstruction)
        charge.Settle();
    luaL_pushresult(&buffer);
    return 1;
}

/// The C library's case mapping of the locale in force, which the library's functions call for each byte: its table,
/// looked up once for a whole text, gives every byte what that call gives it, above 127 too.
using CaseTable = const std::int32_t*;

CaseTable UpperCaseTable()
{
    return *__ctype_toupper_loc();
}

CaseTable LowerCaseTable()
{
    return *__ctype_tolower_loc();
}

int Upper(lua_State* L)
{
    return RemadeText(L, [table = UpperCaseTable()](const char* text, std::size_t, std::size_t i) {
        return static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    });
}

int Lower(lua_State* L)
{
    return RemadeText(L, [table = LowerCaseTable()](const char* text, std::size_t, std::size_t i) {
        return static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    });
}

int Reverse(lua_State* L)
{
    return RemadeText(L, [](const char* text, std::size_t length, std::size_t i) { return text[length - 1 - i]; });
}

/// Copies bytes into the buffer whole, where the library's adds them one at a time.
void AddBytes(luaL_Buffer& buffer, const char* bytes, std::size_t length)
{
    while (length > 0) {
        auto room = static_cast<std::size_t>(buffer.buffer + LUAL_BUFFERSIZE - buffer.p);
        if (room == 0) {
            luaL_prepbuffer(&buffer);
            room = LUAL_BUFFERSIZE;
        }
        const std::size_t piece = std::min(length, room);
        std::memcpy(buffer.p, bytes, piece);
        luaL_addsize(&buffer, piece);
        bytes += piece;
        length -= piece;
    }
}

/// luaL_addvalue of the value on the top, given its text: one that fits in the buffer is copied without a second look
/// at the value.
void AddTopValue(lua_State* L, luaL_Buffer& buffer, const char* text, std::size_t length)
{
    if (length > static_cast<std::size_t>(buffer.buffer + LUAL_BUFFERSIZE - buffer.p)) {
        luaL_addvalue(&buffer);
        return;
    }
    std::memcpy(buffer.p, text, length);
    luaL_addsize(&buffer, length);
    lua_pop(L, 1);
}

/// Fills the block with as many whole copies of the text as it holds, up to `count`, each copy doubling those before.
std::string_view FillWithCopies(std::span<char> block, std::string_view text, std::int64_t count)
{
    const auto copies = std::min<std::int64_t>(count, static_cast<std::int64_t>(block.size() / text.size()));
    const std::size_t size = static_cast<std::size_t>(copies) * text.size();
    std::memcpy(block.data(), text.data(), text.size());
    for (std::size_t filled = text.size(); filled < size;) {
        const std::size_t more = std::min(filled, size - filled);
        std::memcpy(block.data() + filled, block.data(), more);
        filled += more;
    }
    return {block.data(), size};
}

/// `rep(s, n)`, with the library's results and errors. The library's allocates nothing for a result equal to a text
/// that the interpreter holds, and so is charged nothing for its copies; this one charges them as it makes them.
int Repeat(lua_State* L)
{
    const lua_Number countNumber = LuaCheckedWholeNumber(L, 2, LuaWholeNumber::Int);
    std::size_t length = 0;
    const char* const text = luaL_checklstring(L, 1, &length);
    const std::int64_t count = RequiredInt(L, 2, countNumber);
    // Of an empty text it returns at once, however many copies it is asked for.
    if (length == 0 || count <= 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    // A short text is added a block of copies at a time.
    std::array<char, LUAL_BUFFERSIZE> block;
    const std::string_view piece =
        length <= block.size() ? FillWithCopies(block, {text, length}, count) : std::string_view(text, length);
    const auto copiesPerPiece = static_cast<std::int64_t>(piece.size() / length);
    // Most results are short, and are made in one piece.
    if (copiesPerPiece >= count) {
        ChargeBytes(L, piece.size(), kBytesCopiedPerInstruction);
        lua_pushlstring(L, piece.data(), piece.size());
        return 1;
    }
    LuaStepCharge charge(L);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (std::int64_t done = 0; done < count; done += copiesPerPiece) {
        const std::size_t bytes = static_cast<std::size_t>(std::min(copiesPerPiece, count - done)) * length;
        charge.Copied(bytes);
        AddBytes(buffer, piece.data(), bytes);
    }
    charge.Settle();
    luaL_pushresult(&buffer);
    return 1;
}

/// `table.concat(t [, sep [, i [, j]]])`, with the library's results and errors, charging each element that it adds.
int Concatenate(lua_State* L)
{
    const int top = lua_gettop(L);
    const lua_Number firstNumber = GivenWholeNumber(L, top, 3, LuaWholeNumber::Int);
    const lua_Number lastNumber = GivenWholeNumber(L, top, 4, LuaWholeNumber::Int);
    std::size_t separatorLength = 0;
    const char* const separator = luaL_optlstring(L, 2, "", &separatorLength);
    luaL_checktype(L, 1, LUA_TTABLE);
    int i = OptionalInt(L, top, 3, firstNumber, 1);
    const int last = OptionalInt(L, top, 4, lastNumber, static_cast<int>(lua_objlen(L, 1)));
    LuaStepCharge charge(L);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    const auto addElement = [&](int index) {
        lua_rawgeti(L, 1, index);
        // A number is added as its text, as the library's does, which turns it into one where it lies too.
        std::size_t length = 0;
        const char* const element = lua_tolstring(L, -1, &length);
        if (!element)
            luaL_error(L, "invalid value (%s) at index %d in table for " LUA_QL("concat"), luaL_typename(L, -1), index);
        charge.Steps(1);
        charge.Copied(length);
        AddTopValue(L, buffer, element, length);
    };
    for (; i < last; ++i) {
        addElement(i);
        charge.Copied(separatorLength);
        AddBytes(buffer, separator, separatorLength);
    }
    if (i == last)
        addElement(i);
    charge.Settle();
    luaL_pushresult(&buffer);
    return 1;
}

/// `table.insert(t, [pos,] value)`, with the library's results and errors, charging each element that it moves up to
/// make room before it moves them: a loop of such calls at the front of a long list would outlast the bound on
/// instructions by hours, and a place far before the first moves into the places before it too, a billion of them.
int Insert(lua_State* L)
{
    const int top = lua_gettop(L);
    // With two arguments the second is the value to insert.
    constexpr int kArgumentsWithPlace = 3;
    const lua_Number placeNumber = top == kArgumentsWithPlace ? LuaCheckedWholeNumber(L, 2, LuaWholeNumber::Int) : 0;
    luaL_checktype(L, 1, LUA_TTABLE);
    const int end = static_cast<int>(lua_objlen(L, 1)) + 1;
    int place = end;
    if (top == kArgumentsWithPlace) {
        place = RequiredInt(L, 2, placeNumber);
        // A place past the end moves nothing; one before the first moves into the places before it too.
        if (end > place)
            LuaChargeInstructions(L, static_cast<std::int64_t>(end) - place);
        for (int i = end; i > place; --i) {
            lua_rawgeti(L, 1, i - 1);
            lua_rawseti(L, 1, i);
        }
    } else if (top != kArgumentsWithPlace - 1) {
        return luaL_error(L, "wrong number of arguments to " LUA_QL("insert"));
    }
    lua_rawseti(L, 1, place);
    return 0;
}

/// `table.remove(t [, pos])`, with the library's results and errors, charging each element that it moves down before it
/// moves them.
int Remove(lua_State* L)
{
    const int top = lua_gettop(L);
    const lua_Number placeNumber = GivenWholeNumber(L, top, 2, LuaWholeNumber::Int);
    luaL_checktype(L, 1, LUA_TTABLE);
    const int end = static_cast<int>(lua_objlen(L, 1));
    int place = OptionalInt(L, top, 2, placeNumber, end);
    // A place out of the table removes nothing, and without one the last element goes.
    if (place < 1 || place > end)
        return 0;
    if (place < end)
        LuaChargeInstructions(L, end - place);
    lua_rawgeti(L, 1, place);
    for (; place < end; ++place) {
        lua_rawgeti(L, 1, place + 1);
        lua_rawseti(L, 1, place);
    }
    lua_pushnil(L);
    lua_rawseti(L, 1, end);
    return 1;
}

/// `tonumber(e [, base])`, with the library's results and errors. It reads a numeral once, where the library's reads
/// it twice, and charges its bytes before it goes through them.
int ToNumber(lua_State* L)
{
    const int top = lua_gettop(L);
    constexpr int kDecimal = 10;
    const int base = OptionalInt(L, top, 2, GivenWholeNumber(L, top, 2, LuaWholeNumber::Int), kDecimal);
    if (lua_type(L, 1) == LUA_TSTRING)
        ChargeBytes(L, lua_objlen(L, 1), kBytesWalkedPerInstruction);
    if (base == kDecimal) {
        luaL_checkany(L, 1);
        // A number is given back as it is, and 0 is also what a value that does not read as one reads as.
        const lua_Number number = lua_tonumber(L, 1);
        if (number != 0 || lua_isnumber(L, 1)) {
            lua_pushnumber(L, number);
            return 1;
        }
    } else {
        const char* const numeral = luaL_checkstring(L, 1);
        constexpr int kLargestBase = 36;
        luaL_argcheck(L, 2 <= base && base <= kLargestBase, 2, "base out of range");
        char* end = nullptr;
        const unsigned long value = std::strtoul(numeral, &end, base);
        if (end != numeral) {
            while (std::isspace(static_cast<unsigned char>(*end)))
                ++end;
            if (*end == '\0') {
                lua_pushnumber(L, static_cast<lua_Number>(value));
                return 1;
            }
        }
    }
    lua_pushnil(L);
    return 1;
}

/// Calls the function at argument 2 with the two values on the top, which it takes; true, with the result on the
/// top, when that is not nil.
bool CallGivesResult(lua_State* L)
{
    // A native function called for each entry takes no instruction.
    LuaChargeInstructions(L, 1);
    lua_pushvalue(L, 2);
    lua_insert(L, -3);
    lua_call(L, 2, 1);
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

/// `table.foreachi(t, f)`: f(i, t[i]) for i from 1 to #t, up to the first result that is not nil.
int ForEachElement(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    const int count = static_cast<int>(lua_objlen(L, 1));
    luaL_checktype(L, 2, LUA_TFUNCTION);
    for (int i = 1; i <= count; ++i) {
        lua_pushinteger(L, i);
        lua_rawgeti(L, 1, i);
        if (CallGivesResult(L))
            return 1;
    }
    return 0;
}

/// `table.foreach(t, f)`: f(k, v) for each entry, up to the first result that is not nil.
int ForEachEntry(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        if (CallGivesResult(L))
            return 1;
        lua_pop(L, 1);
    }
    return 0;
}

/// `table.maxn(t)`: the largest positive number among the keys, or 0.
int LargestKey(lua_State* L)
{
    lua_Number largest = 0;
    luaL_checktype(L, 1, LUA_TTABLE);
    LuaStepCharge charge(L);
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        charge.Steps(1);
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TNUMBER)
            largest = std::max(largest, lua_tonumber(L, -1));
    }
    charge.Settle();
    lua_pushnumber(L, largest);
    return 1;
}

struct LibraryFunction {
    const char* szLibrary;
    const char* szFunction;
    lua_CFunction function;
};

/// Guards of the library's functions, which stay in place behind them. A function that has a guard of its own (as
/// `loadstring` has) charges there: the guards of one function do not stack.
constexpr LibraryFunction kChargingGuards[] = {
    {LUA_STRLIBNAME, "format", ChargeFormat},
    {LUA_OSLIBNAME, "date", ChargeText},
};

/// Our own in the place of the library's. Each checks the whole numbers that it reads as the guards in front of the
/// library's functions do (see LuaIntegerArguments.h), and takes no guard.
constexpr LibraryFunction kOwnFunctions[] = {
    {LUA_STRLIBNAME, "sub", Substring},
    {LUA_STRLIBNAME, "byte", Bytes},
    {LUA_STRLIBNAME, "upper", Upper},
    {LUA_STRLIBNAME, "lower", Lower},
    {LUA_STRLIBNAME, "reverse", Reverse},
    {LUA_STRLIBNAME, "rep", Repeat},
    {LUA_TABLIBNAME, "concat", Concatenate},
    {LUA_TABLIBNAME, "insert", Insert},
    {LUA_TABLIBNAME, "remove", Remove},
    {kBaseLibrary, "tonumber", ToNumber},
    {LUA_TABLIBNAME, "foreachi", ForEachElement},
    {LUA_TABLIBNAME, "foreach", ForEachEntry},
    {LUA_TABLIBNAME, "maxn", LargestKey},
};

bool HasLibrary(lua_State* L, const char* library)
{
    lua_getglobal(L, library);
    const bool found = lua_istable(L, -1);
    lua_pop(L, 1);
    return found;
}

} // namespace

void LuaChargeLibraryWork(lua_State* L)
{
    for (const LibraryFunction& own : kOwnFunctions) {
        if (!HasLibrary(L, own.szLibrary))
            continue;
        lua_getglobal(L, own.szLibrary);
        lua_pushcfunction(L, own.function);
        lua_setfield(L, -2, own.szFunction);
        lua_pop(L, 1);
    }
    for (const LibraryFunction& guard : kChargingGuards) {
        if (HasLibrary(L, guard.szLibrary))
            LuaGuard(L, guard.szLibrary, {guard.szFunction}, guard.function);
    }
}
