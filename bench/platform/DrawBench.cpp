/*
 * Compares the cost of a state change and a small draw through gpu::Device with the same work in
 * plain OpenGL. DeviceScene and PlainScene each draw the same quad a thousand times a frame, with
 * PlaceOf giving the matrices, and the benchmark times their frames in turn. To keep the ratio
 * meaningful, a change to the drawing in one scene has to be made in the other too.
 */
#include "support/platform/GpuRig.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <epoxy/gl.h>

namespace {

constexpr int kSide = 256;
constexpr int kDrawsPerFrame = 1000;

// Both scenes pass sizeof(Vertex) as the stride, and the order of the fields must match the vertex
// format of the one and the attribute offsets of the other.
struct Vertex {
    float x, y, z, u, v;
};

// In strip order: top left, top right, bottom left, bottom right. Corners 1 and 2 are shared by
// both triangles.
const std::vector<Vertex> kSmallQuad{
    {0, 0.03f, 0, 0, 0}, {0.03f, 0.03f, 0, 1, 0}, {0, 0, 0, 0, 1}, {0.03f, 0, 0, 1, 1}};

gpu::Matrix PlaceOf(int draw)
{
    gpu::Matrix place = gpu::kIdentity;
    // Element 12 is the shift along x. Draw 0 gets -0.5, draw 500 gets 0 and draw 999 gets 0.499,
    // so no two draws in a frame share a matrix.
    place[12] = static_cast<float>(draw) / kDrawsPerFrame - 0.5f;
    return place;
}

/// Each draw has a new world matrix, the other texture and the other blend factor.
class DeviceScene {
public:
    DeviceScene()
    {
        m_device.SetRenderState(gpu::RenderState::Lighting, false);
        m_device.SetRenderState(gpu::RenderState::ZEnable, false);
        m_device.SetRenderState(gpu::RenderState::CullMode, gpu::Cull::None);
        m_device.SetRenderState(gpu::RenderState::AlphaBlendEnable, true);
        m_device.SetVertexShader(gpu::kVertexXYZ | gpu::kVertexTex1);
        m_device.SetStreamSource(0, m_rig.MakeVertices(kSmallQuad).get(), sizeof(Vertex));
    }

    void DrawFrame()
    {
        m_device.BeginScene();
        for (int draw = 0; draw < kDrawsPerFrame; ++draw) {
            m_device.SetTransform(gpu::Transform::World, PlaceOf(draw).data());
            m_device.SetTexture(0, m_apTextures[draw % 2].get());
            m_device.SetRenderState(gpu::RenderState::DestBlend, draw % 2 ? gpu::Blend::One : gpu::Blend::InvSrcAlpha);
            m_device.DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2);
        }
        m_device.EndScene();
        m_device.Present();
    }

private:
    // Members are initialised in the order they are declared, so the rig must stay ahead of the
    // device reference and the textures that are taken from it.
    GpuRig m_rig{kSide, kSide};
    gpu::Device& m_device = m_rig.device;
    gpu::TexturePtr m_apTextures[2] = {m_rig.MakeTexture({4, 4}), m_rig.MakeTexture({4, 4})};
};

/// The same, written for OpenGL by hand.
class PlainScene {
public:
    PlainScene() : m_pContext(gpu::HeadlessWindow(kSide, kSide).CreateContext())
    {
        m_pContext->MakeCurrent();
        GLuint framebuffer, vertexArray, buffer;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // The picture is drawn into a texture of the same size as the device's target.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, MakeTexture(kSide), 0);
        glViewport(0, 0, kSide, kSide);
        glEnable(GL_BLEND);
        m_aTextures = {MakeTexture(4), MakeTexture(4)};

        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, std::ssize(kSmallQuad) * sizeof(Vertex), kSmallQuad.data(), GL_STATIC_DRAW);
        // With a buffer bound, the last argument is an offset into it: 0 for the position, and
        // that of u for the texture coordinates.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);

        const GLuint program = glCreateProgram();
        // The buffer holds three floats for each position; OpenGL fills in the fourth component as
        // 1, which lets the matrix shift the quad.
        Attach(program, GL_VERTEX_SHADER, R"(#version 330 core
            layout(location = 0) in vec4 position; layout(location = 1) in vec2 uv; out vec2 at; uniform mat4 place;
            void main() { gl_Position = place * position; at = uv; })");
        Attach(program, GL_FRAGMENT_SHADER, R"(#version 330 core
            in vec2 at; out vec4 color; uniform sampler2D picture;
            void main() { color = texture(picture, at); })");
        glLinkProgram(program);
        glUseProgram(program);
        // Uniform locations exist once the program is linked, so this has to follow glLinkProgram.
        m_place = glGetUniformLocation(program, "place");
    }

    void DrawFrame()
    {
        // The current context belongs to the thread, which both scenes share, so it is chosen
        // again in each frame.
        m_pContext->MakeCurrent();
        for (int draw = 0; draw < kDrawsPerFrame; ++draw) {
            glUniformMatrix4fv(m_place, 1, GL_FALSE, PlaceOf(draw).data());
            glBindTexture(GL_TEXTURE_2D, m_aTextures[draw % 2]);
            glBlendFunc(GL_ONE, draw % 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        // Waits until the commands are carried out, so that the measured time includes them and
        // not just their queuing.
        glFinish();
    }

private:
    static GLuint MakeTexture(int side)
    {
        GLuint texture;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter needs mipmaps; with level 0 alone the texture would be
        // incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return texture;
    }

    static void Attach(GLuint program, GLenum kind, const char* source)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }

    std::unique_ptr<gpu::Context> m_pContext;
    std::array<GLuint, 2> m_aTextures{};
    GLint m_place = 0;
};

double SecondsOfFrame(auto& scene)
{
    const auto start = std::chrono::steady_clock::now();
    scene.DrawFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The two take turns, so that other load on the machine weighs on both alike. The ratio should stay below 1.5.
void StateChangeAndSmallDraw(benchmark::State& state)
{
    PlainScene plain;
    DeviceScene ours;
    // One untimed frame each keeps the work of a first frame out of the sums.
    plain.DrawFrame();
    ours.DrawFrame();

    double plainSeconds = 0, ourSeconds = 0;
    for (auto _ : state) {
        plainSeconds += SecondsOfFrame(plain);
        ourSeconds += SecondsOfFrame(ours);
    }
    // A frame of 2 ms would give 0.002 * 1e6 / 1000 = 2 microseconds per draw.
    state.counters["us_per_draw"] = ourSeconds * 1e6 / kDrawsPerFrame / static_cast<double>(state.iterations());
    state.counters["ratio_to_opengl"] = ourSeconds / plainSeconds;
}
BENCHMARK(StateChangeAndSmallDraw)->Unit(benchmark::kMillisecond);

} // namespace
