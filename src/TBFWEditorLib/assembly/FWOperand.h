#pragma once

#include "TBFWEditorLib/assembly/FWFormulaContext.h"
#include "TBFWEditorLib/assembly/FWFormulaElement.h"
#include "gfx/property/GFX_PROPERTY.h"

/// A value in an expression: a number, the name of an outer property, a dotted path to a parameter of the effect,
/// or a result that an operator made, which holds its value itself.
class FWOperand : public FWFormulaElement {
public:
    explicit FWOperand(const VString& text) : FWFormulaElement(text, FE_TYPE_OPERAND) {}
    /// A result: no text, this value.
    static std::unique_ptr<FWOperand> MakeConstant(const GFX_PROPERTY& constant);

    std::unique_ptr<FWFormulaElement> Clone() const override;

    /// Empty when the text names nothing that has a value.
    GFX_PROPERTY GetValue(const FWFormulaContext& context) const;

private:
    static GFX_PROPERTY ValueOf(std::string_view text, const FWFormulaContext& context);

    GFX_PROPERTY m_constant;
    bool m_bConstant = false;
};
