/*
 * Writes a material as a heading and a block in braces, through Record calls that serve the text
 * and the binary form alike.
 */
#include "formats/engine/MaterialWriter.h"

#include "foundation/record/Record.h"

void WriteHeading(Record& record, const std::string& heading)
{
    record.WholeLine(TerminatedString(heading));
}

bool WriteMaterial(Record& record, const MaterialData& material)
{
    const V3DMATERIALPARAM& values = material.values;
    // The array fixes the order of the colour lines. Each key becomes part of a format string
    // below, so it must not contain a percent sign.
    const std::pair<std::string, V3DCOLORVALUE> colors[] = {{"Ambient", values.ambient},
                                                            {"Diffuse", values.diffuse},
                                                            {"Emissive", values.emissive},
                                                            {"Specular", values.specular}};

    WriteHeading(record, "MATERIAL: " + material.name);
    record.Marker("{");
    for (const auto& [key, color] : colors)
        record.Line(key + ":(%f, %f, %f, %f)", color);
    record.Line("Power:(%f)", values.power);
    record.Line("2Sided:(%d)", material.twoSided);
    return record.Marker("}");
}
