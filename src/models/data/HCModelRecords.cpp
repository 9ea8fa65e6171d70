/*
 * Each Fields serves reading and writing alike, so the order of its calls is the order of the
 * values in the file and must not change.
 */
#include "models/data/HCModelRecords.h"

#include "foundation/record/Record.h"
#include "models/data/HCFixedList.h"

void HCBoneScale::Fields(Record& record)
{
    record.Field("BoneIndex", m_iBone);
    record.Field("BoneSclType", m_iType);
    record.Field("BoneScale", m_vScale);
}

void HCNewBoneScale::Fields(Record& record)
{
    record.Field("BoneIndex", m_iBone);
    record.Field("BoneScale", m_fLength, m_fThickness, m_fWhole);
}

void HCChannelBones::Fields(Record& record)
{
    // Only the names are stored; the joints wait for a skeleton.
    ListOrNone(record, "BoneNum", m_aBoneNames, [&](VString& name) { record.WholeLine(name); });
}

void HCChildRecord::Fields(Record& record)
{
    record.Field("ChildName", m_strName);
    record.Field("ChildPath", m_strPath);
    record.Field("HHName", m_strHookName);
    record.Field("CCName", m_strCCName);
}
