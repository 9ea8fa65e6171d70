#pragma once

#include "formats/models/HcmWriter.h"
#include "support/foundation/Bytes.h"

#include <string>

// Composite models that ask far more of the host than their bytes suggest: each of them within every bound of one run
// or one file, and costly only in what the host does around the runs, or in how often it runs them. Each ends by
// itself, so that a test whose bounds no longer hold takes long or fails instead of hanging.

/// Reads the process's clock until the seconds have passed, and returns: just under a bound on one run.
std::string ScriptBusyFor(double seconds);

/// Builds one text of 16 MB and returns it 7000 times: little for the interpreter, 112 GB of copies for a host that
/// reads each result on its own.
extern const char kManyResultsScript[];

/// A global name used inside functions nested `depth` deep, each with as many locals as a function may have, so that
/// compiling it compares the name with every one of them.
std::string DeeplyNestedScript(int depth);

/// Writes the bytes again and again until the state's output is spent.
std::string ScriptWriting(int bytesPerCall, int calls);

/// A model without a skinned model of its own, whose every model runs the script as it is loaded.
HcmDesc ModelRunning(const std::string& script);

/// Adds `count` child records that all name one file, each under its own hanger name.
void AddChildrenNaming(HcmDesc& desc, const VString& path, int count);

/// Adds them to the text of a composite model as its writer lays it out, in the place of its empty list of children.
std::string WithChildrenNaming(std::string_view text, const VString& path, int count);

/// A one-bit grey PNG of the given sides whose rows are all zero: 150 KB at 16384 x 16384, which stand for a picture of
/// 4 bytes a texel, 1 GB.
Bytes HugeOneBitPng(std::uint32_t side);
