#pragma once

#include "TBFWEditorLib/assembly/FWFormula.h"

#include <memory>
#include <vector>

class FWOutterPropertyList;
class V3DGFXEx;
class VScriptFile;

/// The formulas of an assembly, in the order of its settings file, which carry its outer properties into its effect.
class FWFormulaList {
public:
    /// Reads on to the formula section and reads it. False, with the list empty, unless all of it was there.
    bool Load(VScriptFile& script);

    /// Runs every formula on the effect, in order; false at the first that fails.
    bool Apply(V3DGFXEx& gfx, const FWOutterPropertyList& properties) const;

    int GetCount() const { return static_cast<int>(m_aFormulas.size()); }
    const FWFormula& Get(int index) const { return *m_aFormulas.at(index); }

private:
    std::vector<std::unique_ptr<FWFormula>> m_aFormulas;
};
