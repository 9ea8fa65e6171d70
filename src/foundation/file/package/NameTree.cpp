/*
 * Maps backslashed paths to entry indices through a tree with one level for each path component.
 * Insert walks down and creates the folders it lacks, while Find only follows existing nodes. Both
 * rely on children being sorted by name, which FindOrAddChild keeps up by inserting at the place
 * that the binary search gives.
 */
#include "foundation/file/package/NameTree.h"

#include "platform/os/Gbk.h"

#include <algorithm>

namespace package {
namespace {

// Gives the first child whose name is not less than the one sought: the match if there is one,
// otherwise the place to insert it.
auto PlaceOf(const auto& children, std::string_view name)
{
    return std::ranges::lower_bound(children, name, {},
                                    [](const auto& pNode) { return std::string_view(pNode->name); });
}

} // namespace

NameTree::Insertion NameTree::Insert(std::string_view path, int entryIndex)
{
    const std::vector<std::string_view> components = os::Split(path, "\\");
    Node* pFolder = &m_root;
    for (const std::string_view name : std::span(components).first(components.size() - 1)) {
        pFolder = &pFolder->FindOrAddChild(name, kNoEntry);
        // With a file at "a\b", inserting "a\b\c" ends here, while inserting "a" ends at
        // NameIsFolder below.
        if (!pFolder->IsFolder())
            return Insertion::FileOnTheWay;
    }
    Node& file = pFolder->FindOrAddChild(components.back(), entryIndex);
    if (file.IsFolder())
        return Insertion::NameIsFolder;
    file.entryIndex = entryIndex;
    return Insertion::Done;
}

int NameTree::Find(std::string_view path) const
{
    const Node* pNode = &m_root;
    while (pNode) {
        const std::size_t end = os::FindFirstOf(path, "\\");
        pNode = pNode->FindChild(path.substr(0, end));
        if (end == std::string_view::npos)
            break;
        path.remove_prefix(end + 1);
    }
    // A path that names a folder gives kNoEntry as well, since that is the index a folder carries.
    return pNode ? pNode->entryIndex : kNoEntry;
}

NameTree::Node* NameTree::Node::FindChild(std::string_view childName) const
{
    const auto place = PlaceOf(children, childName);
    return place != children.end() && (*place)->name == childName ? place->get() : nullptr;
}

NameTree::Node& NameTree::Node::FindOrAddChild(std::string_view childName, int indexIfNew)
{
    if (Node* pChild = FindChild(childName))
        return *pChild;
    auto pChild = std::make_unique<Node>(Node{std::string(childName), indexIfNew, {}});
    return **children.insert(PlaceOf(children, childName), std::move(pChild));
}

} // namespace package
