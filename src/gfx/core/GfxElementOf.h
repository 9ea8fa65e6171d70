#pragma once

#include "gfx/core/V3DGFXElement.h"
#include "gfx/property/GfxRow.h"

#include <type_traits>

/// An element type whose stored values are one struct, which one table of rows describes: its reading and writing,
/// its properties, its list in the editor and its copying all come from there. `Derived` befriends this class and has
///
///     static std::span<const Row> Rows();                // in the order of the file
///     static constexpr auto kValues = &Derived::m_shape;  // the struct, or a function that gives it from the element
///
/// `Base` is an element class, whose own values come first. A type that holds more than its values, such as a part
/// that is made anew for each copy, copies that in a `CopyFrom` of its own, which calls this one.
template <class Derived, class Base = V3DGFXElement>
class GfxElementOf : public Base {
public:
    void Fields(Record& record) override
    {
        Base::Fields(record);
        GfxRowFields(record, Derived::Rows(), Self(), ValuesOf(Self()));
    }

    void Properties(GfxPropertyAccess& access) override
    {
        GfxRowProperties(access, Derived::Rows(), ValuesOf(Self()));
        Base::Properties(access);
    }

    /// Of the same type; not started, and not yet bound.
    std::unique_ptr<V3DGFXElement> Clone(V3DGFXEx* pOwner) const override
    {
        std::unique_ptr<Derived> pCopy;
        if constexpr (std::is_constructible_v<Derived, V3DGFXEx*, GfxElementType>)
            pCopy = std::make_unique<Derived>(pOwner, this->GetType());
        else
            pCopy = std::make_unique<Derived>(pOwner);
        pCopy->CopyFrom(static_cast<const Derived&>(*this));
        return pCopy;
    }

    /// The captions of its base's rows and then of its own.
    static void ListProperties(GfxPropertyList& list)
    {
        Base::ListProperties(list);
        GfxListRows(list, Derived::Rows());
    }

protected:
    using Base::Base;

    void CopyFrom(const Derived& source)
    {
        Base::CopyFrom(source);
        ValuesOf(Self()) = ValuesOf(source);
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    template <class Element>
    static auto& ValuesOf(Element& element)
    {
        if constexpr (std::is_member_object_pointer_v<decltype(Derived::kValues)>)
            return element.*Derived::kValues;
        else
            return Derived::kValues(element);
    }
};
