#pragma once

#include "TBFWEditorLib/assembly/FWFormulaContext.h"
#include "TBFWEditorLib/assembly/FWFormulaElement.h"

#include <memory>
#include <vector>

class VScriptFile;

/// One line of an assembly's formula section: "path = expression". It works out the expression over numbers,
/// outer properties and parameters of the effect, and writes the result into the parameter that the path names.
/// Expressions group with [ and ]; * and / bind more closely than + and -, and operators of one level group from the
/// left.
class FWFormula {
public:
    /// Reads the next formula line. False when it has no target or no "=".
    bool Load(VScriptFile& script);

    /// False when the expression is malformed (an unmatched bracket, an operator short of an operand, nothing at all)
    /// or the target is not a parameter of the effect. A result without a value is not written.
    bool Evaluate(const FWFormulaContext& context) const;

    const VString& GetTarget() const { return m_strTarget; }
    /// The expression in postfix order.
    const std::vector<std::unique_ptr<FWFormulaElement>>& GetExpression() const { return m_aExpression; }

private:
    void Parse(VScriptFile& script);

    VString m_strTarget;
    std::vector<std::unique_ptr<FWFormulaElement>> m_aExpression;
};
