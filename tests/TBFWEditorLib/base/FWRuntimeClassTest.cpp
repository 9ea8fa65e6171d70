/*
 * Checks how a class is written as a name and found again among the archive classes. Store writes
 * just the name with its NUL, and Load reads a name and looks for an exact match, giving null when
 * there is none. The tests also cover the limit on the length of names, the chain of base classes
 * and the making of objects.
 */
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWModifier.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/foundation/ByteBuilder.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace {

// The result of LoadArchive is dropped on purpose: an unknown name and a failed read both leave
// the pointer null.
const FWRuntimeClass* LoadName(ByteView bytes)
{
    const FWRuntimeClass* pClass = nullptr;
    LoadArchive(bytes, [&](FWArchive& ar) { pClass = FWRuntimeClass::Load(ar); });
    return pClass;
}

// Goes over the whole list, so a class added to it later is checked without a change here.
TEST(FWRuntimeClass, EveryArchiveClassIsFoundByItsNameAndMakesItsOwnKind)
{
    std::set<std::string> names;
    for (const FWRuntimeClass* pClass : FWRuntimeClass::GetArchiveClasses()) {
        const std::string name = pClass->m_lpszClassName;
        EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
        // A name is read into at most 63 bytes, so a longer one could be stored but never found
        // again.
        EXPECT_LT(name.size(), 64u) << name;

        const Bytes stored = StoreArchive([&](FWArchive& ar) { pClass->Store(ar); });
        EXPECT_EQ(ToHex(stored), ToHex(ByteBuilder().CString(name).Build())) << name;
        EXPECT_EQ(LoadName(stored), pClass) << name;

        // CreateObject hands over a bare pointer that the caller has to delete.
        const std::unique_ptr<FWObject> pObject(pClass->CreateObject());
        EXPECT_EQ(pObject->GetRuntimeClass(), pClass) << name;
        EXPECT_TRUE(pObject->IsKindOf(FWObject::kRuntimeClass)) << name;
    }
    EXPECT_TRUE(names.contains("FWObject"));
}

// An abstract class such as FWModifier isn't found although its record exists. Case, a missing or
// extra letter and a leading space all count as differences.
TEST(FWRuntimeClass, FindsOnlyTheExactNamesOfArchiveClasses)
{
    for (const char* name : {"FWModifier", "FWArt", "FWGlyph", "FWState", "FWDialogBoard", "fwobject", "FWOBJECT",
                             "FWObjec", "FWObjectX", " FWObject", ""})
        EXPECT_EQ(LoadName(ByteBuilder().CString(name).Build()), nullptr) << '"' << name << '"';
}

// A limit of 64 includes the NUL, which leaves 63 bytes for the text. Cutting is no error: the
// call returns true in both halves.
TEST(FWRuntimeClass, ReadsNamesOfUpTo63BytesAndCutsLongerOnes)
{
    const std::string longest(63, 'n');
    VString name;
    VString rest;
    EXPECT_EQ(LoadArchive(ByteBuilder().CString(longest).CString("next").Build(),
                          [&](FWArchive& ar) {
                              EXPECT_TRUE(ar.ReadLimitedString(name, 64));
                              ar.ReadString(rest);
                          }),
              std::nullopt);
    EXPECT_EQ(name, longest);
    EXPECT_EQ(rest, "next");

    // The 64th byte makes way for the NUL, and what follows it stays in the stream.
    EXPECT_EQ(LoadArchive(ByteBuilder().Text(longest).Text("xy").U8(0).Build(),
                          [&](FWArchive& ar) {
                              EXPECT_TRUE(ar.ReadLimitedString(name, 64));
                              ar.ReadString(rest);
                          }),
              std::nullopt);
    EXPECT_EQ(name, longest);
    EXPECT_EQ(rest, "y");
}

// A class counts as derived from itself, and the relation goes upwards only. An abstract class is
// marked by having no function that makes objects.
TEST(FWRuntimeClass, KnowsTheClassesAboveIt)
{
    EXPECT_TRUE(FWModifier::kRuntimeClass.IsDerivedFrom(FWObject::kRuntimeClass));
    EXPECT_TRUE(FWModifier::kRuntimeClass.IsDerivedFrom(FWModifier::kRuntimeClass));
    EXPECT_FALSE(FWObject::kRuntimeClass.IsDerivedFrom(FWModifier::kRuntimeClass));
    EXPECT_EQ(FWModifier::kRuntimeClass.m_pfnCreateObject, nullptr);
}

// Asking for an object of an abstract class is a mistake of the caller and ends in an assertion,
// not in a null result.
TEST(FWRuntimeClassDeathTest, MakesNoObjectOfAnAbstractClass)
{
    EXPECT_DEATH(FWModifier::kRuntimeClass.CreateObject(), "m_pfnCreateObject.*TBFWEditorLib/base/FWRuntimeClass");
}

} // namespace
