#include "LuaWrapper/interpreter/LuaPatterns.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaStack.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <lua.hpp>
#include <string_view>

namespace {

constexpr char kEscape = '%';
/// A pattern without any of these is a plain text to `find`.
constexpr char kSpecials[] = "^$*+?.([%-";
constexpr int kMaxCaptures = 32;
/// Each quantifier and capture of a pattern takes a level while the rest of it is tried; the interpreter's own C calls
/// stop at about as many.
constexpr int kMaxDepth = 200;

constexpr std::ptrdiff_t kOpenCapture = -1;
constexpr std::ptrdiff_t kPositionCapture = -2;

int Byte(char c)
{
    return static_cast<unsigned char>(c);
}

/// Whether a byte is in the class named by the letter after `%`; any other character stands for itself.
bool InClass(int c, int name)
{
    bool in = false;
    switch (std::tolower(name)) {
    case 'a': in = std::isalpha(c); break;
    case 'c': in = std::iscntrl(c); break;
    case 'd': in = std::isdigit(c); break;
    case 'l': in = std::islower(c); break;
    case 'p': in = std::ispunct(c); break;
    case 's': in = std::isspace(c); break;
    case 'u': in = std::isupper(c); break;
    case 'w': in = std::isalnum(c); break;
    case 'x': in = std::isxdigit(c); break;
    case 'z': in = c == 0; break;
    default: return name == c;
    }
    return std::isupper(name) ? !in : in;
}

/// Lua counts positions from 1, and from the end when negative; gives an offset into a text of `length` bytes.
std::size_t StartOffset(lua_Integer position, std::size_t length)
{
    if (position < 0)
        position += static_cast<lua_Integer>(length) + 1;
    if (position <= 0)
        return 0;
    return std::min(static_cast<std::size_t>(position - 1), length);
}

/// Where the walk of a set, from its `[` at `p` towards its `]` at `close`, finds `c`: at the item that holds it, or
/// at `close`.
const char* FindInSet(int c, const char* p, const char* close)
{
    while (++p < close) {
        if (*p == kEscape) {
            ++p;
            if (InClass(c, Byte(*p)))
                return p;
        } else if (p[1] == '-' && p + 2 < close) {
            if (Byte(p[0]) <= c && c <= Byte(p[2]))
                return p;
            p += 2;
        } else if (Byte(*p) == c) {
            return p;
        }
    }
    return close;
}

struct Capture {
    const char* pStart = nullptr;
    /// Its length, or one of the marks above.
    std::ptrdiff_t length = kOpenCapture;
};

/// One subject and one pattern; the pattern ends at its first zero byte, as `%z` stands for that byte. Every step
/// that it takes is charged to the run, in proportion to the bytes that it goes through: a set is walked for each
/// character tried against it.
class Matcher {
public:
    Matcher(lua_State* L, std::string_view subject, std::string_view pattern)
        : m_pL(L), m_pSubject(subject.data()), m_pSubjectEnd(subject.data() + subject.size()),
          m_pPattern(pattern.data()), m_pPatternEnd(pattern.data() + std::min(pattern.size(), pattern.find('\0'))),
          m_charge(L)
    {
        m_charge.Copied(m_pPatternEnd - m_pPattern);
    }

    bool Anchored() const { return m_pPattern < m_pPatternEnd && *m_pPattern == '^'; }

    /// The end of a match of the pattern, from `pattern` on, at `offset`; null for none.
    const char* MatchAt(std::size_t offset, const char* pattern)
    {
        m_iLevel = 0;
        return Match(m_pSubject + offset, pattern, 0);
    }

    const char* Pattern() const { return m_pPattern; }

    /// The captures of the last match; the whole match when there are none and `whole` is set.
    int PushCaptures(const char* start, const char* end, bool whole)
    {
        const int count = m_iLevel == 0 && whole ? 1 : m_iLevel;
        luaL_checkstack(m_pL, count, "too many captures");
        for (int i = 0; i < count; ++i)
            PushCapture(i, start, end);
        return count;
    }

    void PushCapture(int index, const char* start, const char* end)
    {
        if (index >= m_iLevel) {
            if (index != 0)
                luaL_error(m_pL, "invalid capture index");
            m_charge.Copied(end - start);
            lua_pushlstring(m_pL, start, end - start);
            return;
        }
        const Capture& capture = m_aCaptures[index];
        if (capture.length == kOpenCapture)
            luaL_error(m_pL, "unfinished capture");
        if (capture.length == kPositionCapture) {
            lua_pushinteger(m_pL, capture.pStart - m_pSubject + 1);
            return;
        }
        // A text equal to one that the interpreter holds is compared with it.
        m_charge.Copied(capture.length);
        lua_pushlstring(m_pL, capture.pStart, capture.length);
    }

    /// Charges what is left over; the run is charged in lots as the match goes.
    void Settle() { m_charge.Settle(); }

    void Step() { m_charge.Steps(1); }

    /// For the work beside the match: the look for specials in the pattern, and the replacement added for a match.
    LuaStepCharge& Charge() { return m_charge; }

    /// The first place at or after `offset` where `text` stands whole; npos for none.
    std::size_t FindPlain(std::size_t offset, std::string_view text)
    {
        const std::string_view subject(m_pSubject, m_pSubjectEnd - m_pSubject);
        if (text.empty())
            return offset;
        for (std::size_t at = offset; at + text.size() <= subject.size(); ++at) {
            const std::size_t places = subject.size() - text.size() + 1 - at;
            const void* const first = std::memchr(m_pSubject + at, text[0], places);
            Step();
            if (!first) {
                m_charge.Copied(places);
                break;
            }
            const std::size_t candidate = static_cast<const char*>(first) - m_pSubject;
            m_charge.Copied(candidate - at + text.size());
            if (std::memcmp(m_pSubject + candidate, text.data(), text.size()) == 0)
                return candidate;
            at = candidate;
        }
        return std::string_view::npos;
    }

private:
    const char* Match(const char* s, const char* p, int depth);
    const char* ItemEnd(const char* p);
    bool InSet(int c, const char* p, const char* close);
    bool MatchesItem(const char* s, const char* p, const char* end);
    const char* MatchGreedy(const char* s, const char* p, const char* end, int depth);
    const char* MatchLazy(const char* s, const char* p, const char* end, int depth);
    const char* OpenCapture(const char* s, const char* p, std::ptrdiff_t mark, int depth);
    const char* CloseCapture(const char* s, const char* p, int depth);
    const char* MatchBalance(const char* s, const char* p);
    const char* MatchFrontier(const char* s, const char* p, const char* end);
    const char* MatchBackReference(const char* s, char digit);

    lua_State* m_pL;
    const char* m_pSubject;
    const char* m_pSubjectEnd;
    const char* m_pPattern;
    const char* m_pPatternEnd;
    std::array<Capture, kMaxCaptures> m_aCaptures{};
    int m_iLevel = 0;
    LuaStepCharge m_charge;
};

/// Where the single-character item at `p` ends: a byte, `.`, a class or a set.
const char* Matcher::ItemEnd(const char* p)
{
    const char* const item = p;
    const char first = *p++;
    if (first == kEscape) {
        if (p == m_pPatternEnd)
            luaL_error(m_pL, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (first != '[')
        return p;
    if (p < m_pPatternEnd && *p == '^')
        ++p;
    // The first character of a set is taken as it stands, so that `[]]` holds a bracket.
    do {
        if (p == m_pPatternEnd)
            luaL_error(m_pL, "malformed pattern (missing ']')");
        if (*p++ == kEscape && p < m_pPatternEnd)
            ++p;
    } while (p == m_pPatternEnd || *p != ']');
    m_charge.Walked(p - item);
    return p + 1;
}

/// `p` is at the set's `[`, `close` at its `]`.
bool Matcher::InSet(int c, const char* p, const char* close)
{
    const bool negated = p[1] == '^';
    const char* const found = FindInSet(c, negated ? p + 1 : p, close);
    m_charge.Walked(found - p);
    return (found < close) != negated;
}

bool Matcher::MatchesItem(const char* s, const char* p, const char* end)
{
    if (s >= m_pSubjectEnd)
        return false;
    const int c = Byte(*s);
    switch (*p) {
    case '.': return true;
    case kEscape: return InClass(c, Byte(p[1]));
    case '[': return InSet(c, p, end - 1);
    default: return Byte(*p) == c;
    }
}

/// Tries the rest of the pattern after the longest run of the item first, then shorter ones.
const char* Matcher::MatchGreedy(const char* s, const char* p, const char* end, int depth)
{
    std::ptrdiff_t count = 0;
    while (MatchesItem(s + count, p, end)) {
        ++count;
        Step();
    }
    for (;; --count) {
        if (const char* const matched = Match(s + count, end + 1, depth + 1))
            return matched;
        if (count == 0)
            return nullptr;
    }
}

const char* Matcher::MatchLazy(const char* s, const char* p, const char* end, int depth)
{
    for (;;) {
        if (const char* const matched = Match(s, end + 1, depth + 1))
            return matched;
        if (!MatchesItem(s, p, end))
            return nullptr;
        ++s;
        Step();
    }
}

const char* Matcher::OpenCapture(const char* s, const char* p, std::ptrdiff_t mark, int depth)
{
    if (m_iLevel >= kMaxCaptures)
        luaL_error(m_pL, "too many captures");
    m_aCaptures[m_iLevel] = {s, mark};
    ++m_iLevel;
    const char* const matched = Match(s, p, depth + 1);
    if (!matched)
        --m_iLevel;
    return matched;
}

const char* Matcher::CloseCapture(const char* s, const char* p, int depth)
{
    int index = m_iLevel - 1;
    while (index >= 0 && m_aCaptures[index].length != kOpenCapture)
        --index;
    if (index < 0)
        luaL_error(m_pL, "invalid pattern capture");
    m_aCaptures[index].length = s - m_aCaptures[index].pStart;
    const char* const matched = Match(s, p, depth + 1);
    if (!matched)
        m_aCaptures[index].length = kOpenCapture;
    return matched;
}

/// `%bxy`, with `p` at x: from an x to the y that balances it.
const char* Matcher::MatchBalance(const char* s, const char* p)
{
    if (p + 1 >= m_pPatternEnd)
        luaL_error(m_pL, "unbalanced pattern");
    if (s >= m_pSubjectEnd || *s != p[0])
        return nullptr;
    int open = 1;
    while (++s < m_pSubjectEnd) {
        Step();
        if (*s == p[1]) {
            if (--open == 0)
                return s + 1;
        } else if (*s == p[0]) {
            ++open;
        }
    }
    return nullptr;
}

/// `%f[set]`, with `p` at the set: matches nothing, where the byte before is out of the set and the byte here in it.
/// The text is taken to have a zero byte before its start and after its end.
const char* Matcher::MatchFrontier(const char* s, const char* p, const char* end)
{
    const int before = s == m_pSubject ? 0 : Byte(s[-1]);
    const int here = s == m_pSubjectEnd ? 0 : Byte(*s);
    return !InSet(before, p, end - 1) && InSet(here, p, end - 1) ? s : nullptr;
}

const char* Matcher::MatchBackReference(const char* s, char digit)
{
    const int index = digit - '1';
    if (index < 0 || index >= m_iLevel || m_aCaptures[index].length == kOpenCapture)
        luaL_error(m_pL, "invalid capture index");
    // A position is no text, and matches none.
    const std::ptrdiff_t length = m_aCaptures[index].length;
    if (length == kPositionCapture || m_pSubjectEnd - s < length)
        return nullptr;
    m_charge.Copied(length);
    return std::memcmp(m_aCaptures[index].pStart, s, length) == 0 ? s + length : nullptr;
}

/// The end of a match of the pattern from `p` at `s`, or null. Only what tries more than one way recurses; a run of
/// single characters is a loop.
const char* Matcher::Match(const char* s, const char* p, int depth)
{
    if (depth > kMaxDepth)
        luaL_error(m_pL, "pattern too complex");
    for (;;) {
        Step();
        if (p == m_pPatternEnd)
            return s;
        const bool last = p + 1 == m_pPatternEnd;
        switch (*p) {
        case '(':
            if (!last && p[1] == ')')
                return OpenCapture(s, p + 2, kPositionCapture, depth);
            return OpenCapture(s, p + 1, kOpenCapture, depth);
        case ')': return CloseCapture(s, p + 1, depth);
        case '$':
            if (last)
                return s == m_pSubjectEnd ? s : nullptr;
            break;
        case kEscape:
            if (last)
                break;
            if (p[1] == 'b') {
                s = MatchBalance(s, p + 2);
                if (!s)
                    return nullptr;
                p += 4;
                continue;
            }
            if (p[1] == 'f') {
                p += 2;
                if (p == m_pPatternEnd || *p != '[')
                    luaL_error(m_pL, "missing '[' after '%%f' in pattern");
                const char* const end = ItemEnd(p);
                if (!MatchFrontier(s, p, end))
                    return nullptr;
                p = end;
                continue;
            }
            if (std::isdigit(Byte(p[1]))) {
                s = MatchBackReference(s, p[1]);
                if (!s)
                    return nullptr;
                p += 2;
                continue;
            }
            break;
        default: break;
        }

        const char* const end = ItemEnd(p);
        const char quantifier = end < m_pPatternEnd ? *end : '\0';
        switch (quantifier) {
        case '?':
            if (MatchesItem(s, p, end))
                if (const char* const matched = Match(s + 1, end + 1, depth + 1))
                    return matched;
            p = end + 1;
            continue;
        case '*': return MatchGreedy(s, p, end, depth);
        case '+': return MatchesItem(s, p, end) ? MatchGreedy(s + 1, p, end, depth) : nullptr;
        case '-': return MatchLazy(s, p, end, depth);
        default:
            if (!MatchesItem(s, p, end))
                return nullptr;
            ++s;
            p = end;
        }
    }
}

std::string_view CheckText(lua_State* L, int index)
{
    std::size_t length = 0;
    const char* const text = luaL_checklstring(L, index, &length);
    return {text, length};
}

/// Whether a pattern has anything but plain characters, up to its first zero byte.
bool HasSpecials(Matcher& matcher, std::string_view pattern)
{
    const char* const special = std::strpbrk(pattern.data(), kSpecials);
    matcher.Charge().Copied(special ? special - pattern.data() : pattern.size());
    return special != nullptr;
}

/// `find` and `match`: the first match at or after the start, unless anchored.
int FindOrMatch(lua_State* L, bool find)
{
    const std::string_view subject = CheckText(L, 1);
    const std::string_view pattern = CheckText(L, 2);
    const std::size_t start = StartOffset(luaL_optinteger(L, 3, 1), subject.size());
    Matcher matcher(L, subject, pattern);

    const bool plain = lua_toboolean(L, 4) || !HasSpecials(matcher, pattern);
    if (find && plain) {
        const std::size_t at = matcher.FindPlain(start, pattern);
        matcher.Settle();
        if (at == std::string_view::npos) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, static_cast<lua_Integer>(at + 1));
        lua_pushinteger(L, static_cast<lua_Integer>(at + pattern.size()));
        return 2;
    }

    const bool anchored = matcher.Anchored();
    const char* const items = matcher.Pattern() + (anchored ? 1 : 0);
    for (std::size_t at = start;; ++at) {
        if (const char* const end = matcher.MatchAt(at, items)) {
            const char* const begin = subject.data() + at;
            int count = 0;
            if (find) {
                lua_pushinteger(L, static_cast<lua_Integer>(at + 1));
                lua_pushinteger(L, static_cast<lua_Integer>(end - subject.data()));
                count = 2 + matcher.PushCaptures(nullptr, nullptr, false);
            } else {
                count = matcher.PushCaptures(begin, end, true);
            }
            matcher.Settle();
            return count;
        }
        if (anchored || at == subject.size())
            break;
    }
    matcher.Settle();
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L)
{
    return FindOrMatch(L, true);
}

int MatchFirst(lua_State* L)
{
    return FindOrMatch(L, false);
}

/// The iterator of `gmatch`; its upvalues are the text, the pattern and the offset to go on from. A `^` is a
/// character like any other here, as an anchor would end the iteration at once.
int NextMatch(lua_State* L)
{
    const std::string_view subject = LuaToText(L, lua_upvalueindex(1));
    const std::string_view pattern = LuaToText(L, lua_upvalueindex(2));
    Matcher matcher(L, subject, pattern);
    for (auto at = static_cast<std::size_t>(lua_tointeger(L, lua_upvalueindex(3))); at <= subject.size(); ++at) {
        if (const char* const end = matcher.MatchAt(at, matcher.Pattern())) {
            std::size_t next = end - subject.data();
            // After an empty match the next one starts a character later.
            if (next == at)
                ++next;
            lua_pushinteger(L, static_cast<lua_Integer>(next));
            lua_replace(L, lua_upvalueindex(3));
            const int count = matcher.PushCaptures(subject.data() + at, end, true);
            matcher.Settle();
            return count;
        }
    }
    matcher.Settle();
    return 0;
}

int MatchEach(lua_State* L)
{
    CheckText(L, 1);
    CheckText(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, NextMatch, 3);
    return 1;
}

constexpr int kReplacementArgument = 3;

/// Adds the text on the top of the stack to the buffer, which copies it.
void AddValue(Matcher& matcher, luaL_Buffer& buffer)
{
    matcher.Charge().Copied(lua_objlen(buffer.L, -1));
    luaL_addvalue(&buffer);
}

/// A replacement text: `%0` is the whole match, `%1` to `%9` its captures, and `%` before anything else that thing.
void AddReplacementText(lua_State* L, Matcher& matcher, luaL_Buffer& buffer, const char* start, const char* end)
{
    std::size_t length = 0;
    const char* const text = lua_tolstring(L, kReplacementArgument, &length);
    matcher.Charge().Walked(length);
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != kEscape) {
            luaL_addchar(&buffer, text[i]);
            continue;
        }
        // A `%` at the end stands before the text's closing zero byte.
        const char next = ++i < length ? text[i] : '\0';
        matcher.Step();
        if (!std::isdigit(Byte(next))) {
            luaL_addchar(&buffer, next);
        } else if (next == '0') {
            matcher.Charge().Walked(end - start);
            luaL_addlstring(&buffer, start, end - start);
        } else {
            matcher.PushCapture(next - '1', start, end);
            AddValue(matcher, buffer);
        }
    }
}

/// What a table or a function gives for a match; false or nil keeps the match as it stands.
void AddReplacementValue(lua_State* L, Matcher& matcher, luaL_Buffer& buffer, const char* start, const char* end)
{
    if (lua_type(L, kReplacementArgument) == LUA_TFUNCTION) {
        lua_pushvalue(L, kReplacementArgument);
        const int count = matcher.PushCaptures(start, end, true);
        lua_call(L, count, 1);
    } else {
        matcher.PushCapture(0, start, end);
        lua_gettable(L, kReplacementArgument);
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        matcher.Charge().Copied(end - start);
        lua_pushlstring(L, start, end - start);
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    AddValue(matcher, buffer);
}

int Substitute(lua_State* L)
{
    const std::string_view subject = CheckText(L, 1);
    const std::string_view pattern = CheckText(L, 2);
    const int replacement = lua_type(L, kReplacementArgument);
    const auto most = static_cast<lua_Integer>(luaL_optinteger(L, 4, static_cast<lua_Integer>(subject.size()) + 1));
    luaL_argcheck(L,
                  replacement == LUA_TNUMBER || replacement == LUA_TSTRING || replacement == LUA_TFUNCTION
                      || replacement == LUA_TTABLE,
                  kReplacementArgument, "string/function/table expected");
    const bool replaceText = replacement == LUA_TNUMBER || replacement == LUA_TSTRING;

    Matcher matcher(L, subject, pattern);
    const bool anchored = matcher.Anchored();
    const char* const items = matcher.Pattern() + (anchored ? 1 : 0);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    lua_Integer count = 0;
    std::size_t at = 0;
    while (count < most) {
        const char* const end = matcher.MatchAt(at, items);
        const char* const begin = subject.data() + at;
        if (end) {
            ++count;
            if (replaceText)
                AddReplacementText(L, matcher, buffer, begin, end);
            else
                AddReplacementValue(L, matcher, buffer, begin, end);
        }
        if (end && end > begin)
            at = end - subject.data();
        else if (at < subject.size())
            luaL_addchar(&buffer, subject[at++]);
        else
            break;
        if (anchored)
            break;
    }
    matcher.Charge().Walked(subject.size() - at);
    luaL_addlstring(&buffer, subject.data() + at, subject.size() - at);
    matcher.Settle();
    luaL_pushresult(&buffer);
    lua_pushinteger(L, static_cast<lua_Integer>(count));
    return 2;
}

constexpr luaL_Reg kPatternFunctions[] = {
    {"find", Find},
    {"match", MatchFirst},
    {"gmatch", MatchEach},
    {"gsub", Substitute},
};

} // namespace

void LuaOpenBoundedPatterns(lua_State* L)
{
    lua_getglobal(L, LUA_STRLIBNAME);
    // The old name stays what the library made it: the same function as gmatch, or a refusal.
    lua_getfield(L, -1, "gfind");
    lua_getfield(L, -2, "gmatch");
    const bool gfindIsGmatch = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    for (const luaL_Reg& function : kPatternFunctions) {
        lua_pushcfunction(L, function.func);
        lua_setfield(L, -2, function.name);
    }
    if (gfindIsGmatch) {
        lua_pushcfunction(L, MatchEach);
        lua_setfield(L, -2, "gfind");
    }
    lua_pop(L, 1);
}
