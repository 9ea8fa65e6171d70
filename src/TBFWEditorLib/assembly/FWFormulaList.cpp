/*
 * Reads the formula section of an assembly and runs its formulas on an effect. The count in the
 * file decides how many lines Load reads; with 0 the list is empty, and both Load and Apply
 * succeed.
 */
#include "TBFWEditorLib/assembly/FWFormulaList.h"

#include "foundation/file/VScriptFile.h"
#include "platform/os/Numbers.h"

#include <algorithm>

namespace {

constexpr std::string_view kCountKey = "InnerPropertyCount";

} // namespace

bool FWFormulaList::Load(VScriptFile& script)
{
    m_aFormulas.clear();
    if (!script.MatchToken(kCountKey, true))
        return false;
    if (!script.GetNextToken(false) || std::string_view(script.GetToken()) != "=" || !script.GetNextToken(false))
        return false;
    const int count = os::ToInt(script.GetToken());

    for (int i = 0; i < count; ++i) {
        auto pFormula = std::make_unique<FWFormula>();
        if (!pFormula->Load(script)) {
            m_aFormulas.clear();
            return false;
        }
        m_aFormulas.push_back(std::move(pFormula));
    }
    return true;
}

bool FWFormulaList::Apply(V3DGFXEx& gfx, const FWOutterPropertyList& properties) const
{
    const FWFormulaContext context{.pGfx = &gfx, .pProperties = &properties};
    // Formulas write into the effect as they run, so a later one reads what an earlier one wrote.
    // A failure ends the run but leaves the earlier writes in place.
    return std::ranges::all_of(m_aFormulas, [&](const auto& pFormula) { return pFormula->Evaluate(context); });
}
