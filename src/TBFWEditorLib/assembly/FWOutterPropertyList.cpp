/*
 * Reads the outer properties from the head of a settings script and keeps them in file order. Load
 * must run before the formula section is read, since it expects its key as the very first token.
 * Formulas find their values here through FindByName, and a profile takes over another's values
 * through CopyFrom.
 */
#include "TBFWEditorLib/assembly/FWOutterPropertyList.h"

#include "foundation/file/VScriptFile.h"
#include "platform/os/Numbers.h"

#include <algorithm>

namespace {

constexpr std::string_view kCountKey = "OutterPropertyCount";

} // namespace

bool FWOutterPropertyList::Load(VScriptFile& script)
{
    RemoveAll();
    // The count opens the first line of the file.
    if (!script.GetNextToken(false) || script.GetToken() != kCountKey)
        return false;
    if (!script.GetNextToken(false) || std::string_view(script.GetToken()) != "=")
        return false;
    if (!script.GetNextToken(false))
        return false;
    const int count = os::ToInt(script.GetToken());

    for (int i = 0; i < count; ++i) {
        auto pProperty = std::make_unique<FWOutterProperty>();
        // The loop index becomes the property's identifier, which keeps identifier and place in
        // the list equal.
        if (!pProperty->Load(script, i)) {
            RemoveAll();
            return false;
        }
        Add(std::move(pProperty));
    }
    return true;
}

void FWOutterPropertyList::CopyFrom(const FWOutterPropertyList& other)
{
    if (&other == this)
        return;
    if (GetCount() == other.GetCount()) {
        // With equal counts the objects are assigned in place, names and ranges included, so
        // references obtained from Get stay valid. With different counts they are destroyed and
        // made anew.
        for (int i = 0; i < GetCount(); ++i)
            Get(i) = other.Get(i);
        return;
    }
    RemoveAll();
    for (const auto& pProperty : other.m_aProperties)
        Add(std::make_unique<FWOutterProperty>(*pProperty));
}

const FWOutterProperty* FWOutterPropertyList::FindByName(std::string_view name) const
{
    const auto found =
        std::ranges::find_if(m_aProperties, [&](const auto& pProperty) { return pProperty->GetName() == name; });
    return found != m_aProperties.end() ? found->get() : nullptr;
}
