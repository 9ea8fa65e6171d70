#pragma once

#include "foundation/math/V3DVector.h"
#include "foundation/text/VString.h"

#include <vector>

class Record;

// The small records of a ".hcm" file.

/// The older way to scale a bone: a factor for each axis.
struct HCBoneScale {
    int m_iBone = 0;
    int m_iType = 0; ///< a V3DBone::ScaleType
    V3DVECTOR3 m_vScale{1.0f};

    void Fields(Record& record);
};

struct HCNewBoneScale {
    int m_iBone = 0;
    float m_fLength = 1.0f;
    float m_fThickness = 1.0f;
    float m_fWhole = 1.0f;

    void Fields(Record& record);
};

/// The bones that an action channel drives.
struct HCChannelBones {
    std::vector<VString> m_aBoneNames;
    std::vector<int> m_aJoints = {}; ///< found in the first skeleton that comes along

    void Fields(Record& record);
};

struct HCChildRecord {
    VString m_strName;
    VString m_strPath;
    VString m_strHookName; ///< the parent's hook
    VString m_strCCName;   ///< the child's own hook, which meets it

    void Fields(Record& record);
};
