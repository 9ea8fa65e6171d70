#pragma once

#include <span>

class FWArchive;
class FWObject;

/// The record of one class of the library: its name, how to make one and its base. Each class holds one as the
/// constant `kRuntimeClass` and returns it from `GetRuntimeClass`:
///
///     class FWGlyphText : public FWGlyphGraphBase {
///     public:
///         static const FWRuntimeClass kRuntimeClass;
///         const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
///     ...
///     constinit const FWRuntimeClass FWGlyphText::kRuntimeClass{
///         "FWGlyphText", &FWNewObject<FWGlyphText>, &FWGlyphGraphBase::kRuntimeClass};
///
/// An abstract class has no create function. The classes that an archive may name are listed in FWArchiveClasses.cpp.
struct FWRuntimeClass {
    const char* m_lpszClassName;
    FWObject* (*m_pfnCreateObject)();
    const FWRuntimeClass* m_pBaseClass; ///< null only for FWObject

    /// A new object of the class; the caller owns it. The class must not be abstract.
    FWObject* CreateObject() const;

    /// True for this class and every class derived from it.
    bool IsDerivedFrom(const FWRuntimeClass& base) const;

    /// Writes the class name with its terminating NUL.
    void Store(FWArchive& ar) const;

    /// Reads a class name of at most 63 bytes and finds the class among those an archive may name. Null when the
    /// name is not one of them or the stream ends inside it.
    static const FWRuntimeClass* Load(FWArchive& ar);

    /// The classes that an archive may name, each once.
    static std::span<const FWRuntimeClass* const> GetArchiveClasses();
};

/// The create function of a class that can be made without arguments.
template <class Class>
FWObject* FWNewObject()
{
    return new Class();
}
