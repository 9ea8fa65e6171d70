/*
 * Reads, writes and edits a library's tree of folders and items, for the data types instantiated
 * at the end. Load and Save share one layout: magic, version, then the root node with its children
 * nested inside it. AddRecord and SetText set m_bModified, and Load or a completed Save clears it.
 * A node may have no data, so edits and searches test for that before they touch a name.
 */
#include "chart/libraries/CLibrary.h"

#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "foundation/file/VSafeFile.h"
#include "foundation/record/LoadScopes.h"
#include "foundation/record/Record.h"

#include <algorithm>

namespace {

/// False when not even the node itself was whole. The child count is not checked against the rest of the file, which
/// would lose the children that a cut file still has.
template <class Data>
bool ReadNode(RecordReader& reader, LibraryNode<Data>& node)
{
    const ScopedNesting nesting(reader);
    if (reader.Get<bool>()) {
        node.pData = std::make_unique<Data>();
        node.pData->Fields(reader);
    }
    const auto childCount = reader.Get<std::int32_t>();
    if (!reader.Ok())
        return false;

    // Stops at the first failure. If a file that promises five children is cut within the third
    // one's own data, the first two stay, and Load returns false with that partial tree in place.
    for (int i = 0; i < childCount && reader.Ok(); ++i) {
        auto pChild = std::make_unique<LibraryNode<Data>>();
        if (ReadNode(reader, *pChild))
            node.children.push_back(std::move(pChild));
    }
    return true;
}

/// A tree too deep to be read again fails here, while the old file still stands.
template <class Data>
void WriteNode(RecordWriter& writer, const LibraryNode<Data>& node)
{
    const ScopedNesting nesting(writer);
    writer.Write(node.pData != nullptr);
    if (node.pData)
        writer.Write(*node.pData);
    writer.Count("", node.children.size());
    for (const auto& pChild : node.children)
        WriteNode(writer, *pChild);
}

} // namespace

template <class Data>
bool CLibrary<Data>::Load()
{
    *m_pRoot = {};
    m_bModified = false;
    VFile file;
    if (!file.Open(m_file.szPath, VFOPEN_READ | VFOPEN_BINARY))
        return false;

    BinaryReader reader(file);
    const auto magic = reader.Get<std::uint32_t>();
    // The version has to be known before the nodes are read, since the data's Fields asks for it
    // to tell which fields are present.
    reader.VersionField();
    reader.Check(std::ranges::count(m_file.magics, magic) > 0, "it is no library of this kind");
    reader.Check(reader.Version() <= m_file.uVersion, "its version is too new");
    // A failed check above also ends here: ReadNode finds the reader not Ok, and the root is
    // emptied.
    if (!ReadNode(reader, *m_pRoot))
        *m_pRoot = {};
    return reader.Ok();
}

template <class Data>
bool CLibrary<Data>::Save()
{
    VSafeFile file;
    if (!file.Open(m_file.szPath, VFOPEN_CREATE | VFOPEN_BINARY | VFOPEN_NOTAG))
        return false;

    BinaryWriter writer(file, m_file.uVersion);
    writer.Write(m_file.magics.front(), m_file.uVersion);
    WriteNode(writer, *m_pRoot);
    // Commit is reached only by a tree written in full, and the modified mark stays as it was if
    // either fails.
    if (!writer.Ok() || !file.Commit())
        return false;
    m_bModified = false;
    return true;
}

template <class Data>
auto CLibrary<Data>::AddRecord(Node* pParent, const Data& data) -> Node*
{
    m_bModified = true;
    return &(pParent ? pParent : GetRoot())->AddChild(data);
}

template <class Data>
auto CLibrary<Data>::AddFolder(Node* pParent, std::string_view name) -> Node*
{
    Data folder;
    folder.dwFlags = Data::kFolder;
    os::CopyText(folder.szName, name);
    return AddRecord(pParent, folder);
}

template <class Data>
void CLibrary<Data>::AddCategories()
{
    Node* pNormal = AddFolder(nullptr, FolderName(LibraryFolder::Normal));
    for (const LibraryFolder category : kNormalCategories)
        AddFolder(pNormal, FolderName(category));
    // CActionLib::CreateDefault takes the root's last child for this folder, so it has to be added
    // after the normal one.
    Node* pSpecial = AddFolder(nullptr, FolderName(LibraryFolder::Special));
    for (const LibraryFolder category : kSpecialCategories)
        AddFolder(pSpecial, FolderName(category));
}

template <class Data>
void CLibrary<Data>::SetText(std::span<char> field, std::string_view text)
{
    // Renaming "Walk" to "walk" changes nothing and sets no modified mark.
    if (os::EqualsNoCase(field.data(), text))
        return;
    os::CopyText(field, text);
    m_bModified = true;
}

template <class Data>
void CLibrary<Data>::SetName(Node* pNode, std::string_view name)
{
    if (pNode && pNode->pData)
        SetText(pNode->pData->szName, name);
}

template <class Data>
auto CLibrary<Data>::FindFolder(Node* pStart, std::string_view name) -> Node*
{
    const auto matches = [=](const Node& node) {
        return node.IsFolder() && os::EqualsNoCase(node.pData->szName, name);
    };
    return pStart ? pStart->Find(matches) : nullptr;
}

template <class Data>
auto CLibrary<Data>::FindFolder(std::initializer_list<LibraryFolder> path) const -> Node*
{
    Node* pNode = GetRoot();
    // Each step searches within the folder found before, so {Special, Couple4, Male} does not end
    // up in Couple8. A missing step gives null, and the steps after it pass the null on.
    for (const LibraryFolder step : path)
        pNode = FindFolder(pNode, FolderName(step));
    return pNode;
}

template <class Data>
void CLibrary<Data>::CollectItems(Node* pNode, std::vector<Data*>& items)
{
    if (!pNode)
        return;
    // Items are appended parent first, without clearing the list; the pointers belong to the tree
    // and die with their nodes.
    if (pNode->IsItem())
        items.push_back(pNode->pData.get());
    for (const auto& pChild : pNode->children)
        CollectItems(pChild.get(), items);
}

// The member bodies are in this source file, so a library of another data type needs a line here
// to link.
template class CLibrary<ACTION_DATA>;
template class CLibrary<SEQUENCE_DATA>;
