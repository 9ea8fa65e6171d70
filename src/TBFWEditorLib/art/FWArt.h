#pragma once

#include "TBFWEditorLib/assembly/FWPropertyRow.h"
#include "TBFWEditorLib/base/FWObject.h"

#include <memory>

class CharOutline;

/// A text-art style: bends the letters of a text before they become a firework. It works on the outline after the
/// text glyph has centred it on the origin.
class FWArt : public FWObject {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// A new style of the same class and settings.
    virtual std::unique_ptr<FWArt> Clone() const = 0;

    /// Moves the outline's points. An outline of no width or height stays as it is.
    virtual void Apply(CharOutline& outline) const = 0;

    /// Appends the settings that a dialog edits.
    virtual void FillParams(FWPropertyRows& rows) const { static_cast<void>(rows); }
    /// Takes them back from the rows that FillParams gave.
    virtual void TakeParams(const FWPropertyRows& rows) { static_cast<void>(rows); }
};

/// The class record and the copy of a style, which are alike for every one of them.
template <class Style>
class FWArtStyle : public FWArt {
public:
    const FWRuntimeClass* GetRuntimeClass() const override { return &Style::kRuntimeClass; }
    std::unique_ptr<FWArt> Clone() const override { return std::make_unique<Style>(static_cast<const Style&>(*this)); }
};
