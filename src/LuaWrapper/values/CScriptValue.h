#pragma once

#include "LuaWrapper/values/CScriptString.h"
#include "foundation/containers/vector.h"

#include <memory>

/// A value on its way to or from a script. Copies are deep.
///
/// A getter of another type than the value's gives false, zero, null or nothing.
class CScriptValue {
public:
    enum class Type { Nil, Boolean, Number, String, Table, Pointer };

    CScriptValue() = default;
    CScriptValue(bool value) : m_eType(Type::Boolean), m_payload{.boolean = value} {}
    CScriptValue(double value) : m_eType(Type::Number), m_payload{.number = value} {}
    CScriptValue(int value) : CScriptValue(static_cast<double>(value)) {}
    CScriptValue(void* pointer) : m_eType(Type::Pointer), m_payload{.pointer = pointer} {}
    CScriptValue(CScriptString text);
    /// It would pass for a boolean. Use FromAnsi.
    CScriptValue(const char*) = delete;

    static CScriptValue FromAnsi(std::string_view gbk);
    /// A table of the elements 1 to n.
    static CScriptValue FromElements(vector<CScriptValue> values);
    /// A table in which each key belongs to the value at the same position.
    static CScriptValue FromEntries(vector<CScriptValue> keys, vector<CScriptValue> values);

    CScriptValue(const CScriptValue& other);
    CScriptValue(CScriptValue&&) noexcept = default;
    CScriptValue& operator=(const CScriptValue& other) { return *this = CScriptValue(other); }
    CScriptValue& operator=(CScriptValue&&) noexcept = default;

    Type GetType() const { return m_eType; }
    bool GetBool() const { return m_eType == Type::Boolean && m_payload.boolean; }
    double GetNumber() const { return m_eType == Type::Number ? m_payload.number : 0.0; }
    void* GetPointer() const { return m_eType == Type::Pointer ? m_payload.pointer : nullptr; }
    const CScriptString& GetString() const;

    const vector<CScriptValue>& GetValues() const;
    /// Empty for a table of elements. A table that comes from a script always has keys, an array too.
    const vector<CScriptValue>& GetKeys() const;

private:
    /// The text or the table. It lies apart so that numbers, which most values are, stay small and cheap to move.
    struct Contents;
    struct ContentsDeleter {
        void operator()(Contents* contents) const;
    };

    union Payload {
        double number;
        bool boolean;
        void* pointer;
    };

    CScriptValue(Type type, Contents&& contents);
    const Contents& GetContents() const;

    Type m_eType = Type::Nil;
    Payload m_payload{};
    std::unique_ptr<Contents, ContentsDeleter> m_pContents;
};

/// The lists of values that a call hands over, its arguments and its results, are short and live no longer than it.
/// Their room comes from blocks that the thread let go before, so that a call into a script and back need not go to the
/// heap for them.
template <>
struct ElementAllocation<CScriptValue> {
    static void* Allocate(std::size_t bytes);
    static void Deallocate(void* block, std::size_t bytes);
};

/// A list of arguments or results: `ScriptValues(id, 0.5, true, CScriptValue::FromAnsi(name))`.
template <class... Values>
vector<CScriptValue> ScriptValues(Values&&... values)
{
    vector<CScriptValue> list;
    list.reserve(sizeof...(values));
    (list.push_back(std::forward<Values>(values)), ...);
    return list;
}
