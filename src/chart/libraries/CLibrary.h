#pragma once

#include "chart/libraries/LibraryFolders.h"
#include "chart/libraries/LibraryNode.h"

#include <cstdint>
#include <span>

/// What the action library and the key-sequence library share: a tree of named folders and items, and its file.
/// Names are GBK, and compared without regard to case.
template <class Data>
class CLibrary {
public:
    using Node = LibraryNode<Data>;

    virtual ~CLibrary() = default;

    /// A file that is missing or of another kind leaves the tree empty. One that is damaged fails too, but leaves the
    /// nodes that were whole, so that they can be rescued. Either way all old nodes are gone, the root apart.
    bool Load();

    /// A read-only file is checked in, and is not replaced.
    bool Save();

    /// Appends the folders of the system's categories.
    virtual void CreateDefault() = 0;

    Node* GetRoot() const { return m_pRoot.get(); }

    /// Whoever changes nodes directly sets it.
    bool IsModified() const { return m_bModified; }
    void SetModified(bool bModified = true) { m_bModified = bModified; }

    // Each appends a node to the parent, or for null to the root.
    Node* AddRecord(Node* pParent, const Data& data);
    Node* AddFolder(Node* pParent, std::string_view name);
    /// A folder that the user makes, rather than one of the system's.
    virtual Node* AddUserFolder(Node* pParent, std::string_view name) { return AddFolder(pParent, name); }

    /// Ignores a change of case alone.
    void SetName(Node* pNode, std::string_view name);

    /// The start node or the first below it; null for no start node.
    static Node* FindFolder(Node* pStart, std::string_view name);

    /// Each step is looked for below the one before, from the root.
    Node* FindFolder(std::initializer_list<LibraryFolder> path) const;

protected:
    struct FileKind {
        const char* szPath;
        std::span<const std::uint32_t> magics; ///< the first is the one that is written
        std::uint32_t uVersion;
    };

    explicit CLibrary(const FileKind& file) : m_file(file) {}

    /// Sets a text of a record; ignores a change of case alone.
    void SetText(std::span<char> field, std::string_view text);

    /// Appends the categories that both libraries have.
    void AddCategories();

    /// Appends the items of the node and of all below it; none for null.
    static void CollectItems(Node* pNode, std::vector<Data*>& items);

private:
    FileKind m_file;
    const std::unique_ptr<Node> m_pRoot = std::make_unique<Node>();
    bool m_bModified = false;
};
