#include "engine/material/V3DMaterial.h"

#include "engine/device/V3DDevice.h"
#include "engine/material/RecordHeading.h"
#include "foundation/record/Record.h"

#include <algorithm>

namespace {

constexpr float kMaxPower = 128;

V3DCOLORVALUE Saturate(const V3DCOLORVALUE& color)
{
    const auto unit = [](float channel) { return std::clamp(channel, 0.0f, 1.0f); };
    return {unit(color.r), unit(color.g), unit(color.b), unit(color.a)};
}

/// The fields of both forms, in the order of the file; false when the record failed.
bool ReadFields(Record& record, std::string& heading, V3DMATERIALPARAM& param, bool& b2Sided)
{
    heading = ReadHeading(record);
    record.Marker("{");
    record.Line("Ambient:(%f, %f, %f, %f)", param.ambient);
    record.Line("Diffuse:(%f, %f, %f, %f)", param.diffuse);
    record.Line("Emissive:(%f, %f, %f, %f)", param.emissive);
    record.Line("Specular:(%f, %f, %f, %f)", param.specular);
    record.Line("Power:(%f)", param.power);
    record.Line("2Sided:(%d)", b2Sided);
    record.Marker("}");
    return record.Ok();
}

} // namespace

V3DMaterial& V3DMaterial::operator=(const V3DMaterial& other)
{
    m_param = other.m_param;
    m_b2Sided = other.m_b2Sided;
    m_bAlpha = other.m_bAlpha;
    m_pDevice = other.m_pDevice;
    return *this;
}

bool V3DMaterial::Init(V3DDevice* pDevice, const V3DMATERIALPARAM& param)
{
    m_pDevice = pDevice;
    m_param = param;
    m_param.power = std::clamp(param.power, -kMaxPower, kMaxPower);
    m_b2Sided = false;
    m_bAlpha = false;
    return true;
}

bool V3DMaterial::Release()
{
    m_pDevice = nullptr;
    return true;
}

bool V3DMaterial::Load(V3DDevice* pDevice, VFile* pFile)
{
    RecordReader reader(*pFile);
    return Load(pDevice, reader);
}

bool V3DMaterial::Load(V3DDevice* pDevice, Record& record)
{
    V3DMATERIALPARAM param = kDefault;
    bool b2Sided = false;
    std::string heading;

    if (record.IsBinary() && record.Ok()) {
        // A binary record can only be cut short by the end of the file, so nothing that follows it could be read
        // from the wrong place: it keeps what it has and the defaults for the rest. Its own reader keeps the
        // shortfall from failing the record it lies in.
        BinaryReader own(record.File());
        ReadFields(own, heading, param, b2Sided);
    } else if (!ReadFields(record, heading, param, b2Sided)) {
        Init(pDevice);
        return false;
    }

    Init(pDevice, param);
    SetName(AfterKeyword(heading, "MATERIAL: ").value_or("").c_str());
    m_b2Sided = b2Sided;
    return true;
}

bool V3DMaterial::Appear() const
{
    if (m_pDevice) {
        m_pDevice->SetMaterial({ToGpuColor(m_param.diffuse), ToGpuColor(m_param.ambient), ToGpuColor(m_param.specular),
                                ToGpuColor(m_param.emissive), m_param.power},
                               m_b2Sided);
    }
    return true;
}

void V3DMaterial::ScaleColors(const V3DCOLORVALUE& color, bool bClamp)
{
    for (V3DCOLORVALUE* pColor : {&m_param.diffuse, &m_param.specular, &m_param.ambient, &m_param.emissive})
        *pColor = bClamp ? Saturate(*pColor * color) : *pColor * color;
}
