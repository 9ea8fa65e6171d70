#pragma once

#include "platform/gpu/assembly/ShaderCode.h"

#include <string_view>

namespace gpu::assembly {

/// One row of the instruction set.
struct InstructionForm {
    std::string_view mnemonic;
    Opcode opcode;
    unsigned versions; ///< a bit for each version that has it
    int sourceCount;

    /// The result as GLSL, where one expression gives it: $0 to $2 are the sources, $d is the number of the
    /// destination register and $D that register.
    std::string_view glsl;

    bool HasDestination() const { return opcode != Opcode::Nop && opcode != Opcode::Phase; }
};

// Null when the version lacks the instruction.
const InstructionForm* FindForm(std::string_view mnemonic, Version version);
const InstructionForm* FindForm(Opcode opcode, Version version);

/// How many consecutive registers a matrix instruction reads from its second source; 0 for other instructions.
int MatrixRows(Opcode opcode);

/// How many registers a file has in a version; 0 when it has no such file.
int RegisterCount(RegisterFile file, Version version);

/// Why the instruction cannot follow those of the code, or null when it can.
const char* FindFault(const Instruction& instruction, const ShaderCode& code);

} // namespace gpu::assembly
