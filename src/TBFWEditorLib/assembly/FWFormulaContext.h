#pragma once

class FWOutterPropertyList;
class V3DGFXEx;

/// What the operands of a formula read: the effect being built and the outer properties that feed it.
struct FWFormulaContext {
    V3DGFXEx* pGfx = nullptr;
    const FWOutterPropertyList* pProperties = nullptr;
};
