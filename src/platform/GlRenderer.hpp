#pragma once

#include "Geometry.hpp"
#include "GlFunctions.hpp"
#include "GlTextureCache.hpp"
#include "Renderer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

// Draws the display tree with OpenGL (the ES 3.0 subset): every shape, text
// field and bitmap is one textured quad in batches (small art shares atlas
// pages, so neighbours of different art batch together), with the colour transform
// and alpha applied per pixel in the fragment shader, and additive blending
// (BlendMode::ADD) per vertex, so it batches too. The stage is letterboxed
// into the output; outside it the output is black. Needs its GL context
// current for its whole life.
class GlRenderer : public Renderer {
public:
    // isEs: the context speaks GLSL ES 3.00 (otherwise desktop GLSL 3.30 core).
    // isOffscreen: draw into a framebuffer of its own of the output size
    // instead of the context's window.
    GlRenderer(const GlFunctions& gl, bool isEs, bool isOffscreen);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool isReady() const { return program_ != 0; } // false when the shaders did not build (logged)
    void render(const Stage& stage) override;
    // The target's present pixels; on a window, call it after render and before the buffers are swapped.
    std::shared_ptr<Image> readPixels() override;
    void setOutputSize(int width, int height) override;
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    const Letterbox& letterbox() const { return letterbox_; } // of the last rendered frame

    struct FrameStats {
        int quads = 0;
        int drawCalls = 0;
        int rasterized = 0;        // shape and text rasters made
        int uploads = 0;           // textures uploaded, rasters included
        size_t cachedTextures = 0; // cache entries, each a texture of its own or a region of an atlas page
        size_t atlasPages = 0;
    };
    const FrameStats& lastFrameStats() const { return stats_; }
    // Waits until everything drawn so far is on the output (for measurements).
    void finish() { gl_.Finish(); }
    GlTextureCache& textureCache() { return cache_; }

private:
    // Zero when the program did not build (logged).
    GLuint buildProgram(const std::string& header, const char* vertexBody, const char* fragmentBody,
                        GLint& outputSizeUniform);
    void makeOffscreenTarget();
    // isAdditive: the object or an ancestor blends by BlendMode::ADD.
    void drawTree(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color, bool isAdditive);
    void drawLeaf(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color, bool isAdditive);
    void addQuad(GlTexture& texture, bool isLinear, const Matrix& matrix, const ColorTransform& color, bool isAdditive);
    // One quad of the texels of the art (a rectangle of texels of the art, border included).
    void addPiece(const GlTexture& texture, const Rect& texels, const Matrix& matrix, const ColorTransform& color,
                  bool isAdditive);
    void flush();

    const GlFunctions& gl_;
    GlTextureCache cache_;
    bool isOffscreen_;
    GLuint program_ = 0; // any colour transform
    GLint outputSizeUniform_ = -1;
    GLuint tintProgram_ = 0; // colour transforms that only scale
    GLint tintOutputSizeUniform_ = -1;
    GLuint usedProgram_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    int outputWidth_ = 1;
    int outputHeight_ = 1;
    Letterbox letterbox_;
    Rect stageRect_; // the stage's area in output pixels
    std::vector<float> vertices_;
    GLuint batchTexture_ = 0;
    GLuint batchProgram_ = 0;
    FrameStats stats_;
    FrameStats building_;
};

} // namespace platform
