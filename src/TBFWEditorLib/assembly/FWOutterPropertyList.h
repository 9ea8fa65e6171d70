#pragma once

#include "TBFWEditorLib/assembly/FWOutterProperty.h"

#include <memory>
#include <string_view>
#include <vector>

class VScriptFile;

/// The outer properties of an assembly, in the order of its settings file.
class FWOutterPropertyList {
public:
    FWOutterPropertyList() = default;
    FWOutterPropertyList(const FWOutterPropertyList&) = delete;
    FWOutterPropertyList& operator=(const FWOutterPropertyList&) = delete;

    /// Reads the property section, which opens the script. False, with the list empty, unless all of it was there.
    bool Load(VScriptFile& script);

    /// Takes over the other list's properties.
    void CopyFrom(const FWOutterPropertyList& other);

    void RemoveAll() { m_aProperties.clear(); }
    void Add(std::unique_ptr<FWOutterProperty> pProperty) { m_aProperties.push_back(std::move(pProperty)); }

    int GetCount() const { return static_cast<int>(m_aProperties.size()); }
    FWOutterProperty& Get(int index) { return *m_aProperties.at(index); }
    const FWOutterProperty& Get(int index) const { return *m_aProperties.at(index); }
    /// The first property of exactly this name, or null.
    const FWOutterProperty* FindByName(std::string_view name) const;

private:
    std::vector<std::unique_ptr<FWOutterProperty>> m_aProperties;
};
