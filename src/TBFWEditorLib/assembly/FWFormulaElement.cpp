/*
 * Sorts the tokens of an expression by their text and builds the matching object for each. Type
 * and class must agree, since FWFormula casts elements down by GetType alone.
 */
#include "TBFWEditorLib/assembly/FWFormulaElement.h"

#include "TBFWEditorLib/assembly/FWOperand.h"
#include "TBFWEditorLib/assembly/FWOperator.h"
#include "TBFWEditorLib/base/FWAssert.h"

FWFormulaElementType GetFormulaElementType(const VString& raw)
{
    FW_ASSERT(raw.GetLength() > 0);
    // A sign written against its operand stays part of it: "-3" is one operand, while "-" alone is
    // an operator.
    if (raw.GetLength() > 1)
        return FE_TYPE_OPERAND;
    switch (raw[0]) {
    case '+':
    case '-':
    case '*':
    case '/': return FE_TYPE_OPERATOR;
    case '[': return FE_TYPE_LEFT_BRACKET;
    case ']': return FE_TYPE_RIGHT_BRACKET;
    default: return FE_TYPE_OPERAND;
    }
}

std::unique_ptr<FWFormulaElement> FWFormulaElement::Create(const VString& token)
{
    // Only a pair of quotes in a settings file makes an empty token: an operand that has no value.
    if (token.IsEmpty())
        return std::make_unique<FWOperand>(token);
    switch (const FWFormulaElementType type = GetFormulaElementType(token)) {
    case FE_TYPE_OPERATOR: return std::make_unique<FWOperator>(token);
    case FE_TYPE_OPERAND: return std::make_unique<FWOperand>(token);
    default: return std::make_unique<FWFormulaElement>(token, type);
    }
}
