#pragma once

#include <memory>
#include <vector>

/// A node of a library's tree. The root has no record, and neither need any node that came from a file.
/// `Data` has `szName`, `dwFlags`, and the flags `kFolder` and `kItem`.
template <class Data>
struct LibraryNode {
    bool IsFolder() const { return pData && (pData->dwFlags & Data::kFolder); }

    /// An action or a sequence.
    bool IsItem() const { return pData && (pData->dwFlags & Data::kItem); }

    LibraryNode& AddChild(const Data& data)
    {
        LibraryNode& child = *children.emplace_back(std::make_unique<LibraryNode>());
        child.pData = std::make_unique<Data>(data);
        return child;
    }

    /// The first that passes the test, of this node and all below it, a node before its children.
    template <class Test>
    LibraryNode* Find(const Test& test)
    {
        if (test(*this))
            return this;
        for (const auto& pChild : children) {
            if (LibraryNode* pFound = pChild->Find(test))
                return pFound;
        }
        return nullptr;
    }

    std::unique_ptr<Data> pData;
    std::vector<std::unique_ptr<LibraryNode>> children;
};
