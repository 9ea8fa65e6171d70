#pragma once

#include "foundation/text/VString.h"

class HCItems;
class Record;

// A script lies in a ".hcm" file as lines of Base64.

/// The script that the next lines hold; empty when they are no Base64.
VString ReadScriptLines(Record& record, const HCItems& lines);

/// Writes the number of lines, and the lines of the trimmed script.
void WriteScriptLines(Record& record, std::string_view script);
