#pragma once

class FWArchive;
class GFX_PROPERTY;

/// Reads or writes one property value as its type says, in the archive's direction: an int or a float as its four
/// bytes, a text as an 8-bit string. The type itself is not stored, and values of other types store nothing.
void SerializeGfxProperty(GFX_PROPERTY& value, FWArchive& ar);
