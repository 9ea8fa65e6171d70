#include "LuaWrapper/debugger/CScriptVarTree.h"

#include "LuaWrapper/debugger/CScriptDebugMessage.h"
#include "LuaWrapper/debugger/WideFields.h"
#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

namespace {

constexpr std::size_t kMaxStringLength = 259;
constexpr std::int32_t kNoTable = -1;
constexpr int kMaxReadDepth = 1000;

/// A table index, four lengths and a count of children.
constexpr std::size_t kMinNodeBytes = 6 * sizeof(std::int32_t);

auto AllOf(ScriptVarStrings& strings)
{
    return std::array{&strings.name, &strings.value, &strings.type, &strings.address};
}

bool IsTable(const ScriptVarStrings& strings)
{
    return strings.type == u"table";
}

bool IsSameVariable(const ScriptVarStrings& left, const ScriptVarStrings& right)
{
    return left.name == right.name && left.type == right.type && left.address == right.address;
}

} // namespace

struct CScriptVarTree::Shared {
    std::deque<CScriptVarTable> tables; ///< newest first
    std::unordered_map<std::u16string, CScriptVarTable*> tablesByAddress;
    std::size_t nodeCount = 0;
};

CScriptVarTree::CScriptVarTree() : m_pOwnedShared(std::make_unique<Shared>()), m_shared(*m_pOwnedShared) {}

CScriptVarTree::CScriptVarTree(CScriptVarTree* parent) : m_shared(parent->m_shared), m_pParent(parent)
{
    ++m_shared.nodeCount;
}

CScriptVarTree::~CScriptVarTree() = default;

CScriptVarTree::AddResult CScriptVarTree::Add(ScriptVarStrings strings, CScriptVarTree** added)
{
    for (std::u16string* text : AllOf(strings))
        *text = text->substr(0, kMaxStringLength);

    CScriptVarTree& parent = m_pTable ? *m_pTable->owner : *this;
    const auto isSame = [&](const CScriptVarTree& child) { return IsSameVariable(child.m_strings, strings); };
    if (std::ranges::any_of(parent.m_children, isSame))
        return AddResult::Duplicate;

    CScriptVarTree& node = parent.m_children.emplace_front(&parent);
    node.m_strings = std::move(strings);
    if (added)
        *added = &node;

    if (const CScriptVarTree* owner = FindTable(node.m_strings)) {
        node.m_pTable = owner->m_pTable;
        return AddResult::Reference;
    }
    if (IsTable(node.m_strings)) {
        node.m_pTable = &m_shared.tables.emplace_front();
        node.ClaimTable();
    }
    return AddResult::Added;
}

void CScriptVarTree::ClaimTable()
{
    m_pTable->owner = this;
    m_shared.tablesByAddress.emplace(m_strings.address, m_pTable);
}

CScriptVarTree* CScriptVarTree::FindTable(const ScriptVarStrings& strings) const
{
    if (!IsTable(strings))
        return nullptr;
    const auto found = m_shared.tablesByAddress.find(strings.address);
    return found != m_shared.tablesByAddress.end() ? found->second->owner : nullptr;
}

bool CScriptVarTree::IsOverfull() const
{
    return m_shared.nodeCount > kMaxBytes / kMinNodeBytes;
}

void CScriptVarTree::Normalise()
{
    for (CScriptVarTable& table : m_shared.tables)
        table.visited = false;

    // Breadth first, so that the first node met for a table is a shallowest one.
    for (std::deque<CScriptVarTree*> queue = {this}; !queue.empty(); queue.pop_front()) {
        CScriptVarTree& node = *queue.front();
        if (CScriptVarTable* const table = node.m_pTable; table && !table->visited) {
            if (table->owner->Depth() > node.Depth())
                node.TakeEntriesOf(*table->owner);
            table->visited = table->owner == &node;
        }
        for (CScriptVarTree& child : node.m_children)
            queue.push_back(&child);
    }
}

void CScriptVarTree::TakeEntriesOf(CScriptVarTree& other)
{
    for (CScriptVarTree& child : other.m_children)
        child.m_pParent = this;
    m_children.splice(m_children.end(), other.m_children);
    m_pTable->owner = this;
}

int CScriptVarTree::Depth() const
{
    return m_pParent ? m_pParent->Depth() + 1 : 0;
}

void CScriptVarTree::Clear()
{
    m_children.clear();
    m_pTable = nullptr;
    m_strings = {};
    m_shared = {};
}

void CScriptVarTree::Serialise(CScriptDebugMessage& message)
{
    Normalise();
    std::int32_t tableCount = 0;
    for (CScriptVarTable& table : m_shared.tables)
        table.index = tableCount++;

    VMemFile file;
    BinaryWriter writer(file);
    writer.Value(tableCount);
    WriteNode(writer);
    if (writer.Ok() && file.GetFileLength() <= kMaxBytes) {
        message.payload.assign(file.GetBytes().begin(), file.GetBytes().end());
        return;
    }

    CScriptVarTree notice;
    notice.Add({u"var_overflow", u"the varaible to send is too big,larger than 3M!", u"error"});
    notice.Serialise(message);
}

bool CScriptVarTree::Deserialise(const CScriptDebugMessage& message)
{
    Clear();
    VMemFile file(message.payload);
    BinaryReader reader(file);
    m_shared.tables.resize(reader.Count({}, 0, kMinNodeBytes));
    ReadNode(reader, 0);
    if (!reader.Ok()) {
        Clear();
        return false;
    }
    Normalise();
    return true;
}

void CScriptVarTree::StringFields(Record& record)
{
    for (std::u16string* text : AllOf(m_strings))
        CountedWideField(record, *text);
}

void CScriptVarTree::WriteNode(Record& record)
{
    if (record.File().GetFileLength() > kMaxBytes)
        return;
    record.Value(m_pTable ? m_pTable->index : kNoTable);
    StringFields(record);
    record.Count({}, m_children.size());
    for (CScriptVarTree& child : m_children)
        child.WriteNode(record);
}

void CScriptVarTree::ReadNode(Record& record, int depth)
{
    std::int32_t tableIndex = kNoTable;
    record.Check(depth <= kMaxReadDepth, "variables nested too deeply");
    record.Value(tableIndex);
    StringFields(record);
    if (tableIndex != kNoTable && record.CheckIndex(tableIndex, m_shared.tables.size())) {
        m_pTable = &m_shared.tables[static_cast<std::size_t>(tableIndex)];
        if (!m_pTable->owner)
            ClaimTable();
    }

    const std::size_t childCount = record.Count({}, 0, kMinNodeBytes);
    for (std::size_t i = 0; i < childCount && record.Ok(); ++i)
        m_children.emplace_back(this).ReadNode(record, depth + 1);
}
