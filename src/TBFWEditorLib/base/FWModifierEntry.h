#pragma once

#include "TBFWEditorLib/base/FWNamedItem.h"
#include "TBFWEditorLib/base/FWRuntimeClass.h"

#include <memory>

/// A kind of object that a list offers to choose: its identifier, its name in the dialogs and its class. The
/// modifier creator and the text-art creator list theirs so.
class FWModifierEntry : public FWNamedItem {
public:
    FWModifierEntry(int id, const VString& name, const FWRuntimeClass& modifierClass)
        : FWNamedItem(id, name), m_pClass(&modifierClass)
    {
    }

    std::unique_ptr<FWNamedItem> Clone() const override { return std::make_unique<FWModifierEntry>(*this); }

    const FWRuntimeClass& GetClass() const { return *m_pClass; }

private:
    const FWRuntimeClass* m_pClass;
};
