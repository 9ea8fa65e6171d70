#include "LuaWrapper/values/LuaValues.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "LuaWrapper/interpreter/LuaStack.h"

#include <vector>

namespace {

using Type = CScriptValue::Type;

/// Tables that share subtables are read as a tree, and one text or table can be given many times over: what the host
/// makes of them can be vastly larger than what the script holds. This is all that one reading may make, whatever the
/// bounds of the interpreter.
constexpr std::size_t kMaxTableBytes = 128 << 20;
constexpr std::size_t kBytesPerEntry = 128;
/// How often the bytes made so far are set against the interpreter's bound on memory.
constexpr std::size_t kBytesBetweenHeldCharges = 64 << 10;

/// A table, a key and a value.
constexpr int kSlotsPerTable = 3;

/// The types that fit into a value itself.
bool IsPlain(int luaType)
{
    return luaType != LUA_TSTRING && luaType != LUA_TTABLE;
}

/// The plain types that convert; nil, functions and threads do not.
bool ConvertsPlain(int luaType)
{
    return luaType == LUA_TBOOLEAN || luaType == LUA_TNUMBER || luaType == LUA_TLIGHTUSERDATA
           || luaType == LUA_TUSERDATA;
}

/// Nil for what does not convert.
CScriptValue ReadPlain(lua_State* L, int index, int luaType)
{
    switch (luaType) {
    case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER: return lua_tonumber(L, index);
    case LUA_TLIGHTUSERDATA:
    case LUA_TUSERDATA: return lua_touserdata(L, index);
    default: return {};
    }
}

/// Reads values with all that hangs below them, all on one account. It runs no script code. Inside a run (see
/// LuaBounds.h) every entry walked and every byte copied is charged to it, and what the reader makes is held against
/// the bound on memory beside what the interpreter holds, so that it raises the error that stops a script over its
/// bound; outside one it raises no error.
class ValueReader {
public:
    explicit ValueReader(lua_State* L) : m_pL(L), m_charge(L) {}

    /// What is not settled is not charged.
    void Settle() { m_charge.Settle(); }

    CScriptValue Read(int index)
    {
        const int luaType = lua_type(m_pL, index);
        if (IsPlain(luaType))
            return ReadPlain(m_pL, index, luaType);
        return luaType == LUA_TSTRING ? ReadText(index) : ReadTable(LuaAbsoluteIndex(m_pL, index));
    }

private:
    CScriptValue ReadText(int index)
    {
        const std::string_view bytes = LuaToText(m_pL, index);
        // Charged before it is copied: a text given many times over is copied whole each time.
        m_nBytes += bytes.size();
        Hold(bytes.size());
        CScriptString text;
        text.Set(bytes);
        return text;
    }

    CScriptValue ReadTable(int index)
    {
        const void* const table = lua_topointer(m_pL, index);
        if (std::ranges::find(m_aOpenTables, table) != m_aOpenTables.end())
            return LeaveOut("contains itself");
        if (std::ssize(m_aOpenTables) >= kLuaMaxTableDepth || !lua_checkstack(m_pL, kSlotsPerTable))
            return LeaveOut("is nested too deeply");

        m_aOpenTables.push_back(table);
        CScriptValue entries = ReadEntries(index);
        m_aOpenTables.pop_back();
        return entries;
    }

    CScriptValue ReadEntries(int index)
    {
        const LuaStackScope stack(m_pL);
        vector<CScriptValue> keys;
        vector<CScriptValue> values;
        for (lua_pushnil(m_pL); lua_next(m_pL, index) && AdmitEntry(); lua_pop(m_pL, 1)) {
            CScriptValue value = Read(-1);
            if (value.GetType() == Type::Nil)
                continue;
            Hold(kBytesPerEntry);
            CScriptValue key = Read(-2);
            if (key.GetType() == Type::Nil)
                LuaScriptTrace(m_pL, "error get key!\n");
            keys.push_back(std::move(key));
            values.push_back(std::move(value));
        }
        return CScriptValue::FromEntries(std::move(keys), std::move(values));
    }

    /// Every entry walked is a step, and counts against the largest reading, whether it is kept or not.
    bool AdmitEntry()
    {
        m_charge.Steps(1);
        m_nBytes += kBytesPerEntry;
        if (m_nBytes <= kMaxTableBytes)
            return true;
        LeaveOut("is too large");
        return false;
    }

    /// What is made: charged as it is copied, and held against the bound on memory.
    void Hold(std::size_t bytes)
    {
        m_nHeld += bytes;
        m_charge.Copied(bytes);
        if (m_nHeld >= m_nextHeldCharge) {
            m_nextHeldCharge = m_nHeld + kBytesBetweenHeldCharges;
            LuaChargeHeldBytes(m_pL, m_nHeld);
        }
    }

    CScriptValue LeaveOut(std::string_view reason)
    {
        if (std::exchange(m_lastReason, reason) != reason)
            LuaScriptTraceFormat(m_pL, "LuaGetValue, entries left out of a table that %s\n", reason.data());
        return {};
    }

    lua_State* m_pL;
    LuaStepCharge m_charge;
    std::vector<const void*> m_aOpenTables;
    /// Bytes read, against the largest reading.
    std::size_t m_nBytes = 0;
    /// Bytes made.
    std::size_t m_nHeld = 0;
    std::size_t m_nextHeldCharge = 0;
    std::string_view m_lastReason;
};

inline CScriptValue ReadValue(lua_State* L, int index)
{
    const int luaType = lua_type(L, index);
    if (IsPlain(luaType))
        return ReadPlain(L, index, luaType);
    ValueReader reader(L);
    CScriptValue value = reader.Read(index);
    reader.Settle();
    return value;
}

/// Reads the values from `index` to `top` into `out` with one reader: the same text or table given many times over is
/// read and paid for each time. Plain values cost nothing, and are read without it.
[[gnu::noinline]] void ReadFrom(lua_State* L, vector<CScriptValue>& out, int index, int top)
{
    ValueReader reader(L);
    for (; index <= top; ++index) {
        if (const int luaType = lua_type(L, index); IsPlain(luaType)) {
            if (ConvertsPlain(luaType))
                out.push_back(ReadPlain(L, index, luaType));
        } else if (CScriptValue value = reader.Read(index); value.GetType() != Type::Nil) {
            out.push_back(std::move(value));
        }
    }
    reader.Settle();
}

void PushTable(lua_State* L, const CScriptValue& table);

inline void PushInRoom(lua_State* L, const CScriptValue& value)
{
    switch (value.GetType()) {
    case Type::Nil: return lua_pushnil(L);
    case Type::Boolean: return lua_pushboolean(L, value.GetBool());
    case Type::Number: return lua_pushnumber(L, value.GetNumber());
    case Type::String: return lua_pushstring(L, value.GetString().GetUtf8().c_str());
    case Type::Table: return PushTable(L, value);
    case Type::Pointer: return lua_pushlightuserdata(L, value.GetPointer());
    }
}

void PushTable(lua_State* L, const CScriptValue& table)
{
    const vector<CScriptValue>& keys = table.GetKeys();
    const vector<CScriptValue>& values = table.GetValues();
    luaL_checkstack(L, kSlotsPerTable, "table nested too deeply");
    lua_newtable(L);
    for (int i = 0; i < std::ssize(values); ++i) {
        if (keys.empty()) {
            PushInRoom(L, values[i]);
            lua_rawseti(L, -2, i + 1);
        } else if (keys[i].GetType() != Type::Nil) {
            PushInRoom(L, keys[i]);
            PushInRoom(L, values[i]);
            lua_rawset(L, -3);
        }
    }
}

} // namespace

bool LuaGetValue(lua_State* L, int index, CScriptValue* out)
{
    CScriptValue value = ReadValue(L, index);
    if (value.GetType() == Type::Nil)
        return false;
    *out = std::move(value);
    return true;
}

void LuaGetResults(lua_State* L, vector<CScriptValue>& out, int first)
{
    out.clear();
    const int top = lua_gettop(L);
    out.reserve(static_cast<std::size_t>(std::max(top - first + 1, 0)));
    // Most results are plain, and go straight into place; from the first that is not, one reader takes the rest.
    for (int index = first; index <= top; ++index) {
        const int luaType = lua_type(L, index);
        if (!IsPlain(luaType))
            return ReadFrom(L, out, index, top);
        if (ConvertsPlain(luaType))
            out.push_back(ReadPlain(L, index, luaType));
    }
}

bool LuaAllPlain(lua_State* L, int first)
{
    for (int index = first; index <= lua_gettop(L); ++index) {
        if (!IsPlain(lua_type(L, index)))
            return false;
    }
    return true;
}

void LuaPushValue(lua_State* L, const CScriptValue& value)
{
    luaL_checkstack(L, 1, "too many values");
    PushInRoom(L, value);
}

void LuaPushValues(lua_State* L, const vector<CScriptValue>& values)
{
    luaL_checkstack(L, static_cast<int>(values.size()), "too many values");
    LuaPushValuesInRoom(L, values);
}

void LuaPushValuesInRoom(lua_State* L, const vector<CScriptValue>& values)
{
    for (const CScriptValue& value : values)
        PushInRoom(L, value);
}
