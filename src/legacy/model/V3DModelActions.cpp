/*
 * Keeps the named frame ranges of a model and the groups that play them in turn, and refuses
 * clashing names, reversed ranges and groups that grow too long. A group points straight at the
 * stored actions, so an action must be defined before a group can name it. Both lists are deques,
 * whose push_back leaves earlier elements where they are, so those pointers and the ones the
 * lookups return survive later additions.
 */
#include "legacy/model/V3DModelActions.h"

#include "engine/core/V3DLog.h"

#include <algorithm>

namespace {

auto* FindByName(auto& items, std::string_view name)
{
    const auto found =
        std::ranges::find_if(items, [&](const auto& item) { return os::EqualsNoCase(item.strName, name); });
    return found != items.end() ? &*found : nullptr;
}

} // namespace

bool V3DModelActions::DefineAction(const V3DModelAction& action)
{
    if (FindElementAction(action.strName))
        return V3DFail("V3DModel::DefineAction Action: %s Already defined!", action.strName.c_str());
    // A range of one frame, such as 5 to 5, passes.
    if (action.iStart > action.iEnd)
        return V3DFail("V3DModel::DefineAction animation start beyond animation end");
    m_actions.push_back(action);
    return true;
}

bool V3DModelActions::AddGroupAction(const VString& group, const VString& element)
{
    V3DModelGroupAction* pGroup = FindByName(m_groups, group);
    if (pGroup && element.IsEmpty())
        return V3DFail("V3DModel::AddGroupAction Group %s already defined!", group.c_str());
    // A group made here stays, though empty, when its first element is refused below.
    if (!pGroup)
        pGroup = &m_groups.emplace_back(V3DModelGroupAction{group});
    if (element.IsEmpty())
        return true;

    if (pGroup->aElements.size() == kMaxElements)
        return V3DFail("V3DModel::AddGroupAction Group %s has more than MAX_ELEMENT already!", group.c_str());
    const V3DModelAction* pAction = FindElementAction(element);
    if (!pAction)
        return V3DFail("V3DModel::AddGroupAction The specified action element: %s has not defined!", element.c_str());
    pGroup->aElements.push_back(pAction);
    return true;
}

const V3DModelAction* V3DModelActions::FindElementAction(std::string_view name) const
{
    return FindByName(m_actions, name);
}

const V3DModelGroupAction* V3DModelActions::FindGroupAction(std::string_view name) const
{
    return FindByName(m_groups, name);
}
