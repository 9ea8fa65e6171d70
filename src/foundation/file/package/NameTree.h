#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace package {

/// Finds an entry by its path, with one binary search for each component. Paths are backslashed and in lower case.
class NameTree {
public:
    static constexpr int kNoEntry = -1;

    enum class Insertion { Done, FileOnTheWay, NameIsFolder };

    /// A file of the same path gives way.
    Insertion Insert(std::string_view path, int entryIndex);
    int Find(std::string_view path) const;
    void Clear() { m_root.children.clear(); }

private:
    struct Node {
        std::string name;
        int entryIndex = kNoEntry;                   ///< none for a folder
        std::vector<std::unique_ptr<Node>> children; ///< sorted by name

        bool IsFolder() const { return entryIndex == kNoEntry; }
        Node* FindChild(std::string_view childName) const;
        Node& FindOrAddChild(std::string_view childName, int indexIfNew);
    };

    Node m_root;
};

} // namespace package
