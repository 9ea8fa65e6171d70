#pragma once

#include "engine/frame/V3DMesh.h"

#include <string>

/// A mesh as its file holds it, in text or in binary.
struct V3DMeshRecord {
    /// When it is true, the counts agree with the arrays and every index names a vertex.
    bool Read(Record& record);

    std::string strName;
    int iFrameCount = 0;
    int iVertCount = 0;
    bool bLineList = false;
    std::uint32_t uProperties = 0;
    int iMaterialType = 0;
    std::vector<std::uint16_t> aIndices;
    std::optional<V3DMeshLOD> lod;
    std::vector<V3DVERTEX> aVerts;
    std::optional<std::string> strDetailTexture;
    V3DMATRIX4 matDetail = g_matIdentity;
    std::string strTexture;
    V3DMaterial material;
};

/// Four rows, each a line of this pattern in text.
void ReadMatrixRows(Record& record, std::string_view pattern, V3DMATRIX4& matrix);
