#pragma once

#include "foundation/text/VString.h"
#include "models/events/CHCEvent.h"
#include "models/events/HCUncopied.h"

/// Runs a script with `model` and `act_channel`, as a method of the shared-data manager's script table.
class CHCScriptEvent : public CHCEventKind<CHCScriptEvent, HCEventType::Script> {
public:
    bool Start(CHCCombineActPlayer& player) override;

    /// Empty until the first start.
    const VString& GetFunctionName() const { return m_method.value.strName; }
    bool IsRegistered() const { return m_method.value.bRegistered; }

    VString m_strScript;

private:
    struct Method {
        VString strName;
        bool bRegistered = false;
    };

    void KindFields(Record& record) override;

    HCUncopied<Method> m_method;
};
