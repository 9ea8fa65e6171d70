/*
 * Builds an OpenGL program for a key on first demand and hands out the same one afterwards.
 * Compile writes the two shader texts, links them and sets what stays fixed: texture units, block
 * bindings and uniform locations. A refusal is stored as an empty entry, so it is reported once
 * and not compiled again for the next draw.
 */
#include "platform/gpu/gl/ProgramCache.h"

#include "platform/gpu/pipeline/ProgramSource.h"
#include "platform/os/Format.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace gpu {
namespace {

constexpr GLsizei kMaxLogLength = 4096;

/// No input can make the text of a program wrong, so this is a fault of ours or of the driver's, for a developer.
void ReportRefusal(PFNGLGETSHADERINFOLOGPROC getLog, GLuint object)
{
    char log[kMaxLogLength] = "";
    getLog(object, kMaxLogLength, nullptr, log);
    std::fprintf(stderr, "The graphics driver refused a program:\n%s\n", log);
}

void AttachShader(GLuint program, GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        ReportRefusal(glGetShaderInfoLog, shader);
    // Attached even when it did not compile: the link then fails, and Compile gives up in one
    // place. Deleting only marks the shader, which lives as long as it stays attached to the
    // program.
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

void ConnectBlock(GLuint program, const char* block, GLuint binding)
{
    if (const GLuint index = glGetUniformBlockIndex(program, block); index != GL_INVALID_INDEX)
        glUniformBlockBinding(program, index, binding);
}

std::optional<Program> Compile(const ProgramKey& key, const PipelineState& state)
{
    const GLuint program = glCreateProgram();
    AttachShader(program, GL_VERTEX_SHADER, WriteVertexSource(key, state.vertexShader.get()));
    AttachShader(program, GL_FRAGMENT_SHADER, WritePixelSource(key, state.pixelShader.get()));
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        ReportRefusal(glGetProgramInfoLog, program);
        glDeleteProgram(program);
        return std::nullopt;
    }

    // glUniform1i writes to the program in use, hence this first. Stage 2 sets uTexture2 to unit
    // 2, where Renderer binds that stage's texture.
    glUseProgram(program);
    for (int stage = 0; stage < kMaxStages; ++stage)
        glUniform1i(glGetUniformLocation(program, os::Format("uTexture%d", stage).c_str()), stage);
    ConnectBlock(program, "Palette", kPaletteBinding);
    ConnectBlock(program, "Constants", kConstantsBinding);
    return Program{program, Uniforms(program)};
}

} // namespace

Program* ProgramCache::Find(const ProgramKey& key, const PipelineState& state)
{
    const auto [entry, isNew] = m_programs.try_emplace(key);
    if (isNew) {
        entry->second = Compile(key, state);
        ++m_nCompiled;
    }
    // The pointer survives later insertions, as unordered_map does not move its elements; erasing
    // the entry in Forget ends it.
    return entry->second ? &*entry->second : nullptr;
}

void ProgramCache::Forget(ShaderHandle shader)
{
    std::erase_if(m_programs, [=](const auto& entry) {
        const auto& [key, program] = entry;
        const bool usesShader = key.vertexShaderOrFormat == shader || key.pixelShader == shader;
        if (usesShader && program)
            glDeleteProgram(program->name);
        return usesShader;
    });
}

} // namespace gpu
