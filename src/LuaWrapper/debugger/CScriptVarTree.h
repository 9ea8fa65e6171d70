#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class CScriptVarTree;
class Record;
struct CScriptDebugMessage;

/// What the debugger shows of one variable. A node keeps the first 259 characters of each.
struct ScriptVarStrings {
    std::u16string name = {};
    std::u16string value = {};
    std::u16string type = {};
    std::u16string address = {}; ///< identifies a table
};

/// One distinct table of a tree. Several nodes may show it, but only one carries its entries.
struct CScriptVarTable {
    CScriptVarTree* owner = nullptr;
    std::int32_t index = 0; ///< its number in a message
    bool visited = false;
};

/// Variables as the debugger shows them: a node, with the entries of its table as children. One that is made by
/// itself is the root of a tree and has no strings.
class CScriptVarTree {
public:
    /// The most that a serialised tree may take.
    static constexpr std::size_t kMaxBytes = 3 << 20;

    enum class AddResult {
        Added,
        Duplicate, ///< not added: a child has the same name, type and address
        Reference, ///< added, but the entries of its table are shown elsewhere
    };

    CScriptVarTree();
    /// For the lists of children; Add is the way to make one.
    explicit CScriptVarTree(CScriptVarTree* parent);
    ~CScriptVarTree();

    /// Adds a first child, here or under the node that carries this node's table.
    AddResult Add(ScriptVarStrings strings, CScriptVarTree** added = nullptr);

    /// The node that carries the entries of the table that the strings describe, if they describe a known one.
    CScriptVarTree* FindTable(const ScriptVarStrings& strings) const;

    /// Whether the tree has so many nodes that it cannot be sent, however short they are.
    bool IsOverfull() const;

    const ScriptVarStrings& GetStrings() const { return m_strings; }
    const std::list<CScriptVarTree>& GetChildren() const { return m_children; }

    // The rest is for the root.

    /// Moves each table's entries under the shallowest node that shows the table.
    void Normalise();
    void Clear();

    /// Makes the tree the message's payload; or one node that says so, when the tree takes more than kMaxBytes.
    void Serialise(CScriptDebugMessage& message);

    /// A malformed payload leaves the tree empty.
    bool Deserialise(const CScriptDebugMessage& message);

private:
    struct Shared;

    void ClaimTable();
    void TakeEntriesOf(CScriptVarTree& other);
    int Depth() const;
    void StringFields(Record& record);
    void WriteNode(Record& record);
    void ReadNode(Record& record, int depth);

    std::unique_ptr<Shared> m_pOwnedShared; ///< in the root
    Shared& m_shared;
    CScriptVarTree* m_pParent = nullptr;
    CScriptVarTable* m_pTable = nullptr;
    ScriptVarStrings m_strings;
    std::list<CScriptVarTree> m_children;
};
