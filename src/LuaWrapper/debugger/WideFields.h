#pragma once

#include <string>

class Record;

// The three ways in which the debugger's messages hold UTF-16 text.

/// Exactly so many characters: cut, or padded with zeros. A text that fills the field has no terminator.
void FixedWideField(Record& record, std::u16string& text, std::size_t length);

/// A 32-bit count of bytes, then the characters.
void CountedWideField(Record& record, std::u16string& text);

/// The characters, up to the end of the record.
void TrailingWideField(Record& record, std::u16string& text);
