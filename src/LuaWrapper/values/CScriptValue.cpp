#include "LuaWrapper/values/CScriptValue.h"

struct CScriptValue::Contents {
    CScriptString text = {};
    vector<CScriptValue> keys = {};
    vector<CScriptValue> values = {};
};

void CScriptValue::ContentsDeleter::operator()(Contents* contents) const
{
    std::default_delete<Contents>()(contents);
}

CScriptValue::CScriptValue(Type type, Contents&& contents)
    : m_eType(type), m_pContents(std::make_unique<Contents>(std::move(contents)).release())
{
}

CScriptValue::CScriptValue(CScriptString text) : CScriptValue(Type::String, {.text = std::move(text)}) {}

CScriptValue::CScriptValue(const CScriptValue& other) : m_eType(other.m_eType), m_payload(other.m_payload)
{
    if (other.m_pContents)
        *this = CScriptValue(other.m_eType, Contents(*other.m_pContents));
}

CScriptValue CScriptValue::FromAnsi(std::string_view gbk)
{
    CScriptString text;
    text.SetAnsi(gbk);
    return text;
}

CScriptValue CScriptValue::FromElements(vector<CScriptValue> values)
{
    return {Type::Table, {.values = std::move(values)}};
}

CScriptValue CScriptValue::FromEntries(vector<CScriptValue> keys, vector<CScriptValue> values)
{
    V_ASSERT(keys.size() == values.size());
    return {Type::Table, {.keys = std::move(keys), .values = std::move(values)}};
}

const CScriptString& CScriptValue::GetString() const
{
    return GetContents().text;
}

const vector<CScriptValue>& CScriptValue::GetValues() const
{
    return GetContents().values;
}

const vector<CScriptValue>& CScriptValue::GetKeys() const
{
    return GetContents().keys;
}

const CScriptValue::Contents& CScriptValue::GetContents() const
{
    static const Contents kNone;
    return m_pContents ? *m_pContents : kNone;
}
