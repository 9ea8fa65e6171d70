#include "LuaWrapper/values/CScriptValue.h"

#include <array>
#include <sanitizer/asan_interface.h>
#include <span>

namespace {

/// Room for a list of this many values or fewer is a block of the one size, which a thread keeps for its next list.
constexpr std::size_t kKeptListLength = 4;
constexpr std::size_t kKeptBlockBytes = kKeptListLength * sizeof(CScriptValue);
/// Enough for the lists of calls nested a few deep.
constexpr std::size_t kKeptBlocks = 16;

/// The blocks that a thread keeps. Destroyed with nothing to do, so that a list let go as the thread ends still finds
/// it, closed.
struct KeptBlocks {
    std::array<void*, kKeptBlocks> aBlocks;
    std::size_t nCount;
    bool bClosed;
};

constinit thread_local KeptBlocks t_kept = {};

/// Gives the kept blocks back to the heap as the thread ends.
struct KeptBlocksCloser {
    ~KeptBlocksCloser()
    {
        for (void* block : std::span(t_kept.aBlocks.data(), t_kept.nCount)) {
            ASAN_UNPOISON_MEMORY_REGION(block, kKeptBlockBytes);
            ::operator delete(block);
        }
        t_kept.nCount = 0;
        t_kept.bClosed = true;
    }
};

thread_local KeptBlocksCloser t_keptCloser;

} // namespace

void* ElementAllocation<CScriptValue>::Allocate(std::size_t bytes)
{
    if (bytes > kKeptBlockBytes)
        return ::operator new(bytes, std::nothrow);
    void* const block =
        t_kept.nCount == 0 ? ::operator new(kKeptBlockBytes, std::nothrow) : t_kept.aBlocks[--t_kept.nCount];
    if (!block)
        return nullptr;
    // What lies past the room asked for stays poisoned, so that the sanitizer sees an array overrun its room here as it
    // would a block of the heap of just that size.
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + bytes, kKeptBlockBytes - bytes);
    return block;
}

void ElementAllocation<CScriptValue>::Deallocate(void* block, std::size_t bytes)
{
    if (!block || bytes > kKeptBlockBytes)
        return ::operator delete(block);
    if (t_kept.bClosed || t_kept.nCount == kKeptBlocks) {
        ASAN_UNPOISON_MEMORY_REGION(block, kKeptBlockBytes);
        return ::operator delete(block);
    }
    // Made now, so that it closes the blocks as the thread ends.
    [[maybe_unused]] const KeptBlocksCloser& closer = t_keptCloser;
    ASAN_POISON_MEMORY_REGION(block, kKeptBlockBytes);
    t_kept.aBlocks[t_kept.nCount++] = block;
}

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
