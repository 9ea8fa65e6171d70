#pragma once

#include "TBFWEditorLib/assembly/FWFormulaContext.h"
#include "TBFWEditorLib/assembly/FWFormulaElement.h"

class FWOperand;

/// One of + - * / in an expression.
class FWOperator : public FWFormulaElement {
public:
    explicit FWOperator(const VString& text) : FWFormulaElement(text, FE_TYPE_OPERATOR) {}

    std::unique_ptr<FWFormulaElement> Clone() const override { return std::make_unique<FWOperator>(*this); }

    /// * and / bind more closely than + and -.
    int GetPrecedence() const;

    /// The result of left and right as a new operand; null for an operator of another text.
    std::unique_ptr<FWOperand> Apply(const FWOperand& left, const FWOperand& right,
                                     const FWFormulaContext& context) const;
};
