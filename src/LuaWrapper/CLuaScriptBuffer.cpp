#include "LuaWrapper/CLuaScriptBuffer.h"

#include "LuaWrapper/CLuaState.h"
#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/interpreter/LuaCall.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFileModule.h"

bool CLuaScriptBuffer::FromFile(const char* path)
{
    VFileImage file;
    if (VFIsFileExist(path) && file.Open(path, VFOPEN_READ))
        return FromBuffer(path, file.GetText());

    LuaTraceFormat("FromFile: can not open script %s\n", path);
    return false;
}

bool CLuaScriptBuffer::FromBuffer(const char* chunkName, std::string_view text)
{
    m_strChunkName = chunkName;
    m_strText = text;
    return true;
}

std::unique_ptr<CLuaScriptBuffer> CLuaScriptBuffer::Clone() const
{
    auto copy = std::make_unique<CLuaScriptBuffer>(*this);
    copy->m_breakpoints.clear();
    return copy;
}

bool CLuaScriptBuffer::Run() const
{
    lua_State* const L = m_pOwner ? m_pOwner->GetInterpreter() : nullptr;
    return L && LuaDoBuffer(L, m_strText, m_strChunkName, m_iEnvironment);
}

void CLuaScriptBuffer::SetBreakpoint(bool set, int line)
{
    if (set)
        m_breakpoints.insert(line);
    else
        m_breakpoints.erase(line);
}
