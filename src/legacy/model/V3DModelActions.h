#pragma once

#include "foundation/text/VString.h"

#include <deque>
#include <vector>

/// A range of animation frames.
struct V3DModelAction {
    VString strName;
    int iStart = 0;
    int iEnd = 0;
    bool bLoop = false;
};

/// Actions that play one after the other. Its name has square brackets.
struct V3DModelGroupAction {
    VString strName;
    std::vector<const V3DModelAction*> aElements = {};
};

/// The actions of a legacy model, which its duplicates share. Names may have any case.
class V3DModelActions {
public:
    static constexpr std::size_t kMaxElements = 6;

    bool DefineAction(const V3DModelAction& action);
    /// Makes the group when it is new. The empty element adds nothing.
    bool AddGroupAction(const VString& group, const VString& element);

    // Null when there is none.
    const V3DModelAction* FindElementAction(std::string_view name) const;
    const V3DModelGroupAction* FindGroupAction(std::string_view name) const;

private:
    std::deque<V3DModelAction> m_actions;
    std::deque<V3DModelGroupAction> m_groups;
};
