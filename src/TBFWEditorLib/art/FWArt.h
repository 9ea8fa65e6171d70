#pragma once

#include "TBFWEditorLib/assembly/FWPropertyRow.h"
#include "TBFWEditorLib/base/FWObject.h"
#include "TBFWEditorLib/base/FWSettingTable.h"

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

/// The settings of a style that has none.
struct FWArtNoSettings {};

/// What every style does alike: its class record, its copy, and its settings, which it holds as `Settings` and
/// describes in its table `kSettings`. The record, the parameter dialog's rows and the values of a new style all come
/// from that table.
template <class Style, class Settings = FWArtNoSettings>
class FWArtStyle : public FWArt {
public:
    using Setting = FWSetting<Settings>;

    const FWRuntimeClass* GetRuntimeClass() const override { return &Style::kRuntimeClass; }
    std::unique_ptr<FWArt> Clone() const override { return std::make_unique<Style>(static_cast<const Style&>(*this)); }

    void Serialize(FWArchive& ar) override
    {
        FWArt::Serialize(ar);
        Style::kSettings.Serialize(ar, m_settings);
    }
    void FillParams(FWPropertyRows& rows) const override { Style::kSettings.FillParams(rows, m_settings); }
    void TakeParams(const FWPropertyRows& rows) override { Style::kSettings.TakeParams(rows, m_settings); }

protected:
    FWArtStyle() : m_settings(Style::kSettings.First()) {}

    Settings m_settings;
};
