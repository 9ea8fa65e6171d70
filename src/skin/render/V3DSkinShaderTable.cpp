/*
 * Loads the vertex shaders that a list names into a table of lighting sets and mesh slots, and
 * looks them up there. Load reads one section per set and one key per program. Get answers from
 * the table alone, so it returns null until Load has run.
 */
#include "skin/render/V3DSkinShaderTable.h"

#include "engine/core/V3DLog.h"
#include "engine/shader/V3DShaderMan.h"
#include "foundation/file/VIniFile.h"

namespace {

using Table = V3DSkinShaderTable;

struct Program {
    int iSlot;
    const char* szKey;
    bool bBlended;
    bool bMorphed;
};

// In the order of SetFor: without specular and with a point light it gives 1 + 2 = 3, the last
// section.
constexpr const char* kSetSections[Table::kSetCount] = {"spec", "nonspec", "spec_dlt", "nonspec_dlt"};

// The morph rows add their channels to the first slot of their kind: 2 + 4 = 6, and 7 + 4 = 11,
// the last place of 12.
constexpr Program kPrograms[] = {
    {Table::kSkinSlot, "skinmesh4", true, false},
    {Table::kRigidSlot, "rigidmesh", false, false},
    {Table::kMorphSkinSlot + Table::kMorphChannels, "morphskinmesh4", true, true},
    {Table::kMorphRigidSlot, "morphrigidmesh0", false, false},
    {Table::kMorphRigidSlot + Table::kMorphChannels, "morphrigidmesh4", false, true},
};

V3DVertexShader* LoadProgram(V3DShaderMan& shaderMan, const Program& program, const char* szFile, bool bBinary)
{
    if (program.bMorphed)
        return shaderMan.LoadSkinMeshVertexShader(szFile, bBinary, Table::kMorphChannels, program.bBlended);
    return shaderMan.LoadVertexShaderByVertexType(szFile, bBinary,
                                                  program.bBlended ? V3DVT_BLEND3_NORMAL_TEX1 : V3DVT_POS_NORMAL_TEX1);
}

} // namespace

void V3DSkinShaderTable::Load(V3DShaderMan& shaderMan, const VIniFile& list)
{
    const bool binary = list.GetValueAsInt("general", "binary", 0) != 0;
    for (int set = 0; set < kSetCount; ++set) {
        for (const Program& program : kPrograms) {
            const VString file = list.GetValueAsString(kSetSections[set], program.szKey);
            // A missing name is no error: the place keeps what it held.
            if (file.IsEmpty())
                continue;
            V3DVertexShaderPtr& pShader = m_aSets[set][program.iSlot];
            pShader = shaderMan.Hold(LoadProgram(shaderMan, program, file, binary));
            if (!pShader)
                V3DFail("V3DSkinMan::LoadSkinModelVertexShaders, Failed to load vertex shader %s", file.c_str());
        }
    }
}

// A morph skin mesh with 2 channels asks for slot 4, which no row fills, and gets null.
V3DVertexShader* V3DSkinShaderTable::Get(int iSet, int iSlot) const
{
    if (iSet < 0 || iSet >= kSetCount || iSlot < 0 || iSlot >= kSlotCount)
        return nullptr;
    // Without channels a morph skin mesh is a plain one.
    return m_aSets[iSet][iSlot == kMorphSkinSlot ? kSkinSlot : iSlot].get();
}
