/*
 * Gives the operands of a formula their values. Text is looked up each time GetValue is called, so
 * it reflects the effect and the outer properties at that moment, while a result made by
 * MakeConstant returns its stored value.
 */
#include "TBFWEditorLib/assembly/FWOperand.h"

#include "TBFWEditorLib/assembly/FWInnerProperty.h"
#include "TBFWEditorLib/assembly/FWOutterPropertyList.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "platform/os/Numbers.h"

std::unique_ptr<FWOperand> FWOperand::MakeConstant(const GFX_PROPERTY& constant)
{
    auto pOperand = std::make_unique<FWOperand>(VString());
    pOperand->m_constant = constant;
    pOperand->m_bConstant = true;
    return pOperand;
}

std::unique_ptr<FWFormulaElement> FWOperand::Clone() const
{
    return m_bConstant ? MakeConstant(m_constant) : std::make_unique<FWOperand>(GetText());
}

GFX_PROPERTY FWOperand::GetValue(const FWFormulaContext& context) const
{
    return m_bConstant ? m_constant : ValueOf(GetText(), context);
}

GFX_PROPERTY FWOperand::ValueOf(std::string_view text, const FWFormulaContext& context)
{
    if (text.empty())
        return {};
    if (text.front() == '+')
        return ValueOf(text.substr(1), context);
    // The rest goes through the same function, so a sign also works before a name or a path:
    // "-a.b" is the value of a.b times -1.
    if (text.front() == '-')
        return ValueOf(text.substr(1), context) * GFX_PROPERTY(-1);

    const bool bHasDot = text.find('.') != std::string_view::npos;
    // The dot decides the type: "2" becomes an integer, "2.0" and ".5" become floats. This test
    // must precede the path test, or "2.0" would be taken for a path.
    if ((text.front() >= '0' && text.front() <= '9') || text.front() == '.')
        return bHasDot ? GFX_PROPERTY(os::ToFloat(text)) : GFX_PROPERTY(os::ToInt(text));

    if (!bHasDot) {
        const FWOutterProperty* const pProperty = context.pProperties ? context.pProperties->FindByName(text) : nullptr;
        return pProperty ? pProperty->GetValue() : GFX_PROPERTY();
    }

    FW_ASSERT(context.pGfx);
    FWInnerProperty inner;
    if (!inner.InitWithString(context.pGfx, text))
        return {};
    return inner.GetValue();
}
