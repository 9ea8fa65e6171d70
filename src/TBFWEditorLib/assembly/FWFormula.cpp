/*
 * Turns one settings line into a postfix token list, then evaluates that list against an effect as
 * often as needed. Load reads the target path and the "=" and leaves the rest of the line to
 * Parse, which fills m_aExpression. Evaluate works on a stack of operand copies, so the stored
 * list stays intact, and writes the last result through FWInnerProperty. Load does not judge the
 * expression: a stray bracket or a missing operand shows up in Evaluate.
 */
#include "TBFWEditorLib/assembly/FWFormula.h"

#include "TBFWEditorLib/assembly/FWInnerProperty.h"
#include "TBFWEditorLib/assembly/FWOperand.h"
#include "TBFWEditorLib/assembly/FWOperator.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "foundation/containers/VStack.h"
#include "foundation/file/VScriptFile.h"

bool FWFormula::Load(VScriptFile& script)
{
    m_aExpression.clear();
    if (!script.GetNextToken(true))
        return false;
    m_strTarget = script.GetToken();
    if (!script.GetNextToken(false) || std::string_view(script.GetToken()) != "=")
        return false;
    Parse(script);
    return true;
}

// Operands go straight to the output while operators wait on stkTemp: "a - b * c" becomes a b c *
// -, and "[ a - b ] * c" becomes a b - c *.
void FWFormula::Parse(VScriptFile& script)
{
    // Shunting-yard. An unmatched bracket goes to the output, where Evaluate refuses it.
    VStack<std::unique_ptr<FWFormulaElement>> stkTemp;
    while (script.GetNextToken(false)) {
        std::unique_ptr<FWFormulaElement> pElement = FWFormulaElement::Create(script.GetToken());
        switch (pElement->GetType()) {
        case FE_TYPE_OPERAND: m_aExpression.push_back(std::move(pElement)); break;
        case FE_TYPE_LEFT_BRACKET: stkTemp.Push(std::move(pElement)); break;
        case FE_TYPE_RIGHT_BRACKET:
            while (!stkTemp.IsEmpty() && stkTemp.Peek()->GetType() != FE_TYPE_LEFT_BRACKET)
                m_aExpression.push_back(stkTemp.Pop());
            if (stkTemp.IsEmpty())
                m_aExpression.push_back(std::move(pElement));
            else
                stkTemp.Pop();
            break;
        case FE_TYPE_OPERATOR: {
            const int precedence = static_cast<const FWOperator&>(*pElement).GetPrecedence();
            while (!stkTemp.IsEmpty() && stkTemp.Peek()->GetType() != FE_TYPE_LEFT_BRACKET) {
                FW_ASSERT(stkTemp.Peek()->GetType() == FE_TYPE_OPERATOR);
                // An operator of equal level is popped too, which groups from the left: in "a - b
                // - c" the second minus sends the first one out, giving a b - c -.
                if (precedence > static_cast<const FWOperator&>(*stkTemp.Peek()).GetPrecedence())
                    break;
                m_aExpression.push_back(stkTemp.Pop());
            }
            stkTemp.Push(std::move(pElement));
            break;
        }
        }
    }
    while (!stkTemp.IsEmpty())
        m_aExpression.push_back(stkTemp.Pop());
}

bool FWFormula::Evaluate(const FWFormulaContext& context) const
{
    FW_ASSERT(context.pGfx);
    std::vector<std::unique_ptr<FWOperand>> values;
    for (const auto& pElement : m_aExpression) {
        switch (pElement->GetType()) {
        case FE_TYPE_OPERAND:
            // The downcast relies on FWFormulaElement::Create, which makes an FWOperand for each
            // token of this type.
            values.push_back(std::unique_ptr<FWOperand>(static_cast<FWOperand*>(pElement->Clone().release())));
            break;
        case FE_TYPE_OPERATOR: {
            if (values.size() < 2)
                return false;
            // The right operand was pushed last, so it comes off first; swapping the two would
            // turn 6 / 2 into 2 / 6.
            const std::unique_ptr<FWOperand> pRight = std::move(values.back());
            values.pop_back();
            const std::unique_ptr<FWOperand> pLeft = std::move(values.back());
            values.pop_back();
            std::unique_ptr<FWOperand> pResult =
                static_cast<const FWOperator&>(*pElement).Apply(*pLeft, *pRight, context);
            if (!pResult)
                return false;
            values.push_back(std::move(pResult));
            break;
        }
        default: return false;
        }
    }
    if (values.empty())
        return false;

    // The target is resolved after the expression has been worked out, so a malformed expression
    // leaves the effect untouched.
    FWInnerProperty target;
    if (!target.InitWithString(context.pGfx, m_strTarget))
        return false;
    // A result of no type, from a name that the settings lack or a division by 0, would blank the parameter: the
    // effect keeps the value that its file gives.
    const GFX_PROPERTY result = values.back()->GetValue(context);
    if (!result.IsEmpty())
        target.SetValue(result);
    return true;
}
