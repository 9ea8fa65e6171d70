#pragma once

#include "foundation/containers/VList2.h"
#include "foundation/text/VWString.h"

/// The faces a text can be set in: the installed fonts with outlines, those that can write Chinese first, each once.
class FWFontList {
public:
    static constexpr int kGrowStep = 10;

    /// Lists the fonts the first time; true.
    bool Init();

    const VList2<VWString>& GetNames() const { return m_aNames; }

private:
    bool m_bLoaded = false;
    VList2<VWString> m_aNames{kGrowStep};
};

FWFontList* FWGetFontList();
void FWReleaseFontList();
