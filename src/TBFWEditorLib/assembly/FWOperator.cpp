/*
 * Ranks the four operators for FWFormula::Parse and carries them out for FWFormula::Evaluate. Both
 * go by the first character of the text, which therefore must not be empty.
 */
#include "TBFWEditorLib/assembly/FWOperator.h"

#include "TBFWEditorLib/assembly/FWOperand.h"

namespace {

// Only the order of the two levels counts: Parse compares them and lets the higher one bind first.
constexpr int kAdditive = 1;
constexpr int kMultiplicative = 2;

} // namespace

int FWOperator::GetPrecedence() const
{
    const char symbol = GetText()[0];
    return symbol == '*' || symbol == '/' ? kMultiplicative : kAdditive;
}

std::unique_ptr<FWOperand> FWOperator::Apply(const FWOperand& left, const FWOperand& right,
                                             const FWFormulaContext& context) const
{
    const GFX_PROPERTY rightValue = right.GetValue(context);
    const GFX_PROPERTY leftValue = left.GetValue(context);
    switch (GetText()[0]) {
    case '*': return FWOperand::MakeConstant(leftValue * rightValue);
    case '+': return FWOperand::MakeConstant(leftValue + rightValue);
    case '-': return FWOperand::MakeConstant(leftValue - rightValue);
    case '/': return FWOperand::MakeConstant(leftValue / rightValue);
    // Evaluate takes the null as a failed formula.
    default: return nullptr;
    }
}
