/*
 * Draws a stage as textured quads gathered into batches. render clears the output and walks the
 * display tree, carrying down the matrix, colour transform and additive flag; each visible leaf
 * gets a texture from the cache, and its corners are appended to a vertex list. flush turns that
 * list into one draw call, and runs when the texture, program or filter changes, when the list is
 * full, and at the end of the frame, so the painting order is kept. If either shader program
 * cannot be built, program_ is 0 and render and readPixels do nothing. The GL context must be
 * current from constructor to destructor.
 */
#include "GlRenderer.hpp"

#include "Bitmap.hpp"
#include "CairoPainter.hpp"
#include "Container.hpp"
#include "Log.hpp"
#include "Shape.hpp"
#include "Stage.hpp"
#include "TextField.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {

// The attribute sizes in the constructor and the order of values in addPiece must add up to this
// same layout.
constexpr int FLOATS_PER_VERTEX = 13; // position 2, uv 2, multiplier 4, offset 4, additive 1
// Four vertices a quad make 16384 vertices, so the highest index is 16383 and fits the 16-bit
// index buffer. Above 16384 quads the indices would wrap.
constexpr int MAX_QUADS_PER_BATCH = 4096;

// What both vertex shaders take, and where a vertex lands on the output.
const char* VERTEX_INPUTS = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aMultiplier;
in vec4 aOffset;
in float aAdditive;
uniform vec2 uOutputSize;
vec4 outputPosition() {
    vec2 ndc = aPosition / uOutputSize * 2.0 - 1.0;
    return vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Positions arrive in output pixels with y running down, and outputPosition flips them for GL: y =
// 0 becomes -1 and then 1, the top edge. The colour values are the same at all four corners of a
// quad, so interpolating them changes nothing.
const char* VERTEX_BODY = R"(
out vec2 vUv;
out vec4 vMultiplier;
out vec4 vOffset;
out float vAdditive;
void main() {
    vUv = aUv;
    vMultiplier = aMultiplier;
    vOffset = aOffset;
    vAdditive = aAdditive;
    gl_Position = outputPosition();
}
)";

// Texels hold cairo's premultiplied B, G, R, A bytes. The colour transform
// works on straight colour; a texel with no alpha stays transparent whatever
// the offsets. Blending is premultiplied "over" (ONE, ONE_MINUS_SRC_ALPHA), so
// an additive quad only has to give no alpha for its colour to be added.
const char* FRAGMENT_BODY = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vMultiplier;
in vec4 vOffset;
in float vAdditive;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv).bgra;
    if (texel.a <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    vec4 straight = vec4(texel.rgb / texel.a, texel.a);
    vec4 c = clamp(straight * vMultiplier + vOffset, 0.0, 1.0);
    fragColor = vec4(c.rgb * c.a, c.a * (1.0 - vAdditive));
}
)";

// Without offsets and with multipliers of at most 1 nothing clamps, and the
// transform above comes down to scaling the premultiplied texel: most art is
// drawn so, and on a software renderer every operation per pixel counts.
const char* TINT_VERTEX_BODY = R"(
out vec2 vUv;
out vec4 vTint;
void main() {
    vUv = aUv;
    vTint = vec4(aMultiplier.rgb * aMultiplier.a, aMultiplier.a * (1.0 - aAdditive));
    gl_Position = outputPosition();
}
)";

const char* TINT_FRAGMENT_BODY = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vTint;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv).bgra * vTint;
}
)";

// Returns 0 after logging the driver's message when the source does not compile; otherwise the
// caller owns the shader and must delete it.
GLuint compile(const GlFunctions& gl, GLenum type, const std::string& source)
{
    GLuint shader = gl.CreateShader(type);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint isCompiled = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        char info[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof info, nullptr, info);
        log::error("gl", std::string("shader did not compile: ") + info);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Guards the cast to Container in drawTree. A new kind with children has to be listed here, or it
// is taken for a leaf and its children are not drawn.
bool isContainer(DisplayObject::Kind kind)
{
    return kind == DisplayObject::Kind::CONTAINER || kind == DisplayObject::Kind::CLIP ||
           kind == DisplayObject::Kind::STAGE;
}

// Rectangles that only share an edge do not intersect, and a NaN coordinate makes the answer
// false, so such art is skipped.
bool intersects(const Rect& a, const Rect& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The colour transform the tint program draws exactly.
bool isTint(const ColorTransform& color)
{
    // NaN fails both comparisons and so falls to the full program.
    auto isUnit = [](double multiplier) { return multiplier >= 0 && multiplier <= 1; };
    return isUnit(color.redMultiplier) && isUnit(color.greenMultiplier) && isUnit(color.blueMultiplier) &&
           isUnit(color.alphaMultiplier) && color.redOffset == 0 && color.greenOffset == 0 && color.blueOffset == 0 &&
           color.alphaOffset == 0;
}

} // namespace

// Builds everything that stays the same between frames: both programs, the vertex layout and the
// index buffer. The offscreen target is first made here at the initial output size.
GlRenderer::GlRenderer(const GlFunctions& gl, bool isEs, bool isOffscreen)
    : gl_(gl), cache_(gl), isOffscreen_(isOffscreen)
{
    std::string header = isEs ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    program_ = buildProgram(header, VERTEX_BODY, FRAGMENT_BODY, outputSizeUniform_);
    tintProgram_ = buildProgram(header, TINT_VERTEX_BODY, TINT_FRAGMENT_BODY, tintOutputSizeUniform_);
    // The two programs are needed together, and program_ alone is tested elsewhere, so it is
    // dropped when the tint program is missing.
    if (!tintProgram_ && program_) {
        gl_.DeleteProgram(program_);
        program_ = 0;
    }
    if (!program_) return;
    gl_.GenVertexArrays(1, &vertexArray_);
    // Bound before the buffers are set up because the vertex array records the attribute pointers
    // and the index buffer binding.
    gl_.BindVertexArray(vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    const GLuint sizes[] = {2, 2, 4, 4, 1};
    size_t offset = 0;
    // The attributes start at floats 0, 2, 4, 8 and 12 of each vertex. Their numbers are those
    // buildProgram binds to the names.
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        gl_.EnableVertexAttribArray(attribute);
        gl_.VertexAttribPointer(attribute, static_cast<GLint>(sizes[attribute]), GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += sizes[attribute];
    }
    std::vector<GLushort> indices;
    indices.reserve(MAX_QUADS_PER_BATCH * 6);
    // Every quad uses the same pattern of two triangles, so the indices are written once: quad 1
    // gets 4, 5, 6, 4, 6, 7.
    for (int quad = 0; quad < MAX_QUADS_PER_BATCH; ++quad) {
        auto base = static_cast<GLushort>(quad * 4);
        for (GLushort corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<GLushort>(base + corner));
    }
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                   GL_STATIC_DRAW);
    vertices_.reserve(MAX_QUADS_PER_BATCH * 4 * FLOATS_PER_VERTEX);
    if (isOffscreen_) makeOffscreenTarget();
}

GlRenderer::~GlRenderer()
{
    cache_.clear();
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) gl_.DeleteRenderbuffers(1, &colorBuffer_);
    if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
    if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
    if (program_) gl_.DeleteProgram(program_);
    if (tintProgram_) gl_.DeleteProgram(tintProgram_);
}

// Compiles, links and leaves the new program in use. It returns 0 on failure, with
// outputSizeUniform untouched and no GL object left behind.
GLuint GlRenderer::buildProgram(const std::string& header, const char* vertexBody, const char* fragmentBody,
                                GLint& outputSizeUniform)
{
    GLuint vertex = compile(gl_, GL_VERTEX_SHADER, header + VERTEX_INPUTS + vertexBody);
    GLuint fragment = compile(gl_, GL_FRAGMENT_SHADER, header + fragmentBody);
    if (!vertex || !fragment) {
        if (vertex) gl_.DeleteShader(vertex);
        if (fragment) gl_.DeleteShader(fragment);
        return 0;
    }
    GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vertex);
    gl_.AttachShader(program, fragment);
    // Locations take effect at linking, so they must be bound before it. Giving both programs the
    // same ones lets them share one vertex array, though the tint program does not read aOffset.
    gl_.BindAttribLocation(program, 0, "aPosition");
    gl_.BindAttribLocation(program, 1, "aUv");
    gl_.BindAttribLocation(program, 2, "aMultiplier");
    gl_.BindAttribLocation(program, 3, "aOffset");
    gl_.BindAttribLocation(program, 4, "aAdditive");
    gl_.LinkProgram(program);
    // The program keeps attached shaders alive, so these are really freed when the program is
    // deleted.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint isLinked = 0;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        char info[1024] = {};
        gl_.GetProgramInfoLog(program, sizeof info, nullptr, info);
        log::error("gl", std::string("shader program did not link: ") + info);
        gl_.DeleteProgram(program);
        return 0;
    }
    outputSizeUniform = gl_.GetUniformLocation(program, "uOutputSize");
    // Uniform1i writes to the program in use, hence this call first. Unit 0 is the one render
    // makes active.
    gl_.UseProgram(program);
    gl_.Uniform1i(gl_.GetUniformLocation(program, "uTexture"), 0);
    return program;
}

// Called again after each size change: the names are kept and only the storage is replaced, which
// discards the old picture. The framebuffer stays bound afterwards.
void GlRenderer::makeOffscreenTarget()
{
    if (!framebuffer_) gl_.GenFramebuffers(1, &framebuffer_);
    if (!colorBuffer_) gl_.GenRenderbuffers(1, &colorBuffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, outputWidth_, outputHeight_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("gl", "the offscreen framebuffer is incomplete");
}

// Sizes below 1 are raised to 1, so the division by the output size in the shader stays defined.
// An unchanged size returns early and keeps the offscreen storage.
void GlRenderer::setOutputSize(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == outputWidth_ && height == outputHeight_) return;
    outputWidth_ = width;
    outputHeight_ = height;
    if (isOffscreen_ && program_) makeOffscreenTarget();
}

void GlRenderer::render(const Stage& stage)
{
    if (!program_) return;
    // Counts go into building_ and reach stats_ only at the end, so stats_ describes a finished
    // frame.
    building_ = FrameStats{};
    gl_.BindFramebuffer(GL_FRAMEBUFFER, isOffscreen_ ? framebuffer_ : 0);
    gl_.Viewport(0, 0, outputWidth_, outputHeight_);
    // Clearing obeys the scissor rectangle, so the test must be off here for the bands around the
    // stage to turn black too.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT);

    letterbox_ = Letterbox::fit(stage.width(), stage.height(), outputWidth_, outputHeight_);
    stageRect_ = Rect{letterbox_.offsetX, letterbox_.offsetY, stage.width() * letterbox_.scale,
                      stage.height() * letterbox_.scale};
    // Art placed off the stage must not reach the bands.
    gl_.Enable(GL_SCISSOR_TEST);
    int left = static_cast<int>(std::floor(stageRect_.x));
    int top = static_cast<int>(std::floor(stageRect_.y));
    int right = static_cast<int>(std::ceil(stageRect_.right()));
    int bottom = static_cast<int>(std::ceil(stageRect_.bottom()));
    // The rectangle is rounded outwards and turned over, as GL counts rows from the bottom. With
    // an output 100 high, a stage from 10.5 to 90.2 becomes rows 10 to 91, so the scissor starts
    // at 9 and is 81 high.
    gl_.Scissor(left, outputHeight_ - bottom, right - left, bottom - top);

    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Both programs get the output size now, because a uniform belongs to its program and flush
    // only switches between them.
    gl_.UseProgram(tintProgram_);
    gl_.Uniform2f(tintOutputSizeUniform_, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_));
    gl_.UseProgram(program_);
    gl_.Uniform2f(outputSizeUniform_, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_));
    usedProgram_ = program_;
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(vertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

    Matrix toOutput{letterbox_.scale, 0, 0, letterbox_.scale, letterbox_.offsetX, letterbox_.offsetY};
    vertices_.clear();
    // Texture 0 matches no real texture, so the first quad of the frame starts a new batch.
    batchTexture_ = 0;
    batchProgram_ = 0;
    drawTree(stage, toOutput, ColorTransform{}, false);
    flush();
    gl_.Disable(GL_SCISSOR_TEST);
    // No swap hands an offscreen frame to the driver; unflushed, a software driver keeps every
    // frame's commands, and the textures they name, until its queue fills.
    if (isOffscreen_) gl_.Flush();

    building_.rasterized = cache_.rasterizedThisFrame;
    building_.uploads = cache_.uploadsThisFrame;
    cache_.endFrame();
    building_.cachedTextures = cache_.size();
    building_.atlasPages = cache_.atlasPages();
    stats_ = building_;
}

// Goes depth first in child order, so later children cover earlier ones. The matrix and colour
// passed in already include the object's own, and the visibility, placement and blend mode of the
// starting object are not looked at.
void GlRenderer::drawTree(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color,
                          bool isAdditive)
{
    // Nothing under an object whose alpha cannot rise above zero shows.
    if (color.alphaMultiplier <= 0 && color.alphaOffset <= 0) return;
    if (!isContainer(object.kind())) {
        drawLeaf(object, matrix, color, isAdditive);
        return;
    }
    for (const auto& child : static_cast<const Container&>(object).children()) {
        if (child && child->isVisible)
            drawTree(*child, matrix * child->localMatrix(), color.concat(CairoPainter::localColor(*child)),
                     isAdditive || child->blendMode == BlendMode::ADD);
    }
}

// Drops art that cannot show before asking the cache for it, which saves rasterizing it. A kind
// without a case, or a null texture from the cache, draws nothing.
void GlRenderer::drawLeaf(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color,
                          bool isAdditive)
{
    // Stricter than the test in drawTree, since here no child can add an offset. Multiplier 0.5
    // with offset -128 leaves even an opaque texel at 127.5 - 128, below zero.
    if (color.alphaMultiplier * 255 + color.alphaOffset <= 0) return;
    Rect onOutput = matrix.applyToRect(object.localBounds());
    if (!intersects(onOutput, stageRect_)) return;
    double scale = CairoPainter::pixelScale(matrix);
    // Written so that a NaN scale is refused as well as zero.
    if (!(scale > 0)) return;
    GlTexture* texture = nullptr;
    bool isLinear = true;
    switch (object.kind()) {
    case DisplayObject::Kind::SHAPE:
        texture = cache_.shape(static_cast<const Shape&>(object), scale);
        break;
    case DisplayObject::Kind::TEXT:
        texture = cache_.text(static_cast<const TextField&>(object), scale);
        break;
    case DisplayObject::Kind::BITMAP: {
        const auto& bitmap = static_cast<const Bitmap&>(object);
        texture = cache_.image(bitmap.image());
        isLinear = bitmap.isSmoothing;
        break;
    }
    default:
        break;
    }
    if (texture) addQuad(*texture, isLinear, matrix, color, isAdditive);
}

void GlRenderer::addQuad(GlTexture& texture, bool isLinear, const Matrix& matrix, const ColorTransform& color,
                         bool isAdditive)
{
    // Art sharing an atlas page shares its filter too: a change of smoothing ends the batch.
    bool& isLinearNow = cache_.isLinearOf(texture);
    GLuint program = isTint(color) ? tintProgram_ : program_;
    if (texture.id != batchTexture_ || program != batchProgram_ || isLinearNow != isLinear ||
        vertices_.size() >= static_cast<size_t>(MAX_QUADS_PER_BATCH) * 4 * FLOATS_PER_VERTEX) {
        // The filter belongs to the texture and not to the quad, so waiting quads must be drawn
        // before it changes, or they would be sampled with the new one.
        flush();
        batchTexture_ = texture.id;
        batchProgram_ = program;
        if (isLinearNow != isLinear) {
            gl_.BindTexture(GL_TEXTURE_2D, texture.id);
            GLint filter = isLinear ? GL_LINEAR : GL_NEAREST;
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            isLinearNow = isLinear;
        }
    }
    // An empty list stands for the whole texture; otherwise only the listed parts are drawn, one
    // quad each.
    if (texture.inkedTexels.empty()) {
        addPiece(texture, Rect{0, 0, static_cast<double>(texture.width), static_cast<double>(texture.height)}, matrix,
                 color, isAdditive);
        return;
    }
    for (const Rect& texels : texture.inkedTexels) {
        // One piece of art may have more parts than the batch has room for. flush empties the
        // vertices but keeps the batch's texture and program, so the remaining parts carry on
        // under the same state.
        if (vertices_.size() >= static_cast<size_t>(MAX_QUADS_PER_BATCH) * 4 * FLOATS_PER_VERTEX) flush();
        addPiece(texture, texels, matrix, color, isAdditive);
    }
}

void GlRenderer::addPiece(const GlTexture& texture, const Rect& texels, const Matrix& matrix,
                          const ColorTransform& color, bool isAdditive)
{
    // Pieces that meet compute their shared corners alike, so no pixel on a seam is drawn twice or missed.
    const Rect& r = texture.rect;
    // Art units per texel: a rect 50 wide on a texture 100 wide gives 0.5, so a part starting at
    // texel 20 begins 10 units right of the rect's left edge.
    const double toArtX = r.width / texture.width;
    const double toArtY = r.height / texture.height;
    const double left = r.x + texels.x * toArtX;
    const double top = r.y + texels.y * toArtY;
    const double right = r.x + texels.right() * toArtX;
    const double bottom = r.y + texels.bottom() * toArtY;
    const Point corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    // Scales by the uv rectangle, so the same code serves art that covers a whole texture and art
    // that fills a corner of an atlas page.
    const double toUvX = texture.uv.width / texture.width;
    const double toUvY = texture.uv.height / texture.height;
    const auto u0 = static_cast<float>(texture.uv.x + texels.x * toUvX);
    const auto v0 = static_cast<float>(texture.uv.y + texels.y * toUvY);
    const auto u1 = static_cast<float>(texture.uv.x + texels.right() * toUvX);
    const auto v1 = static_cast<float>(texture.uv.y + texels.bottom() * toUvY);
    const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        Point p = matrix.apply(corners[i]);
        // The shader works on channels from 0 to 1, so offsets are divided by 255, an offset of 51
        // becoming 0.2, while multipliers go in unchanged. The order of these 13 values is the
        // attribute order.
        vertices_.insert(vertices_.end(),
                         {static_cast<float>(p.x), static_cast<float>(p.y), uvs[i][0], uvs[i][1],
                          static_cast<float>(color.redMultiplier), static_cast<float>(color.greenMultiplier),
                          static_cast<float>(color.blueMultiplier), static_cast<float>(color.alphaMultiplier),
                          static_cast<float>(color.redOffset / 255), static_cast<float>(color.greenOffset / 255),
                          static_cast<float>(color.blueOffset / 255), static_cast<float>(color.alphaOffset / 255),
                          isAdditive ? 1.0f : 0.0f});
    }
    ++building_.quads;
}

// Draws the waiting quads and empties the list. With nothing waiting it returns before touching
// any GL state, so calling it freely costs no draw call.
void GlRenderer::flush()
{
    if (vertices_.empty()) return;
    auto quads = static_cast<GLsizei>(vertices_.size() / (4 * FLOATS_PER_VERTEX));
    // Rasterizing new art binds its texture mid-batch, so bind the batch's own again.
    gl_.BindTexture(GL_TEXTURE_2D, batchTexture_);
    if (batchProgram_ != usedProgram_) {
        gl_.UseProgram(batchProgram_);
        usedProgram_ = batchProgram_;
    }
    // Replaces the buffer's whole storage each time, so the driver need not wait for an earlier
    // draw that still reads the old data.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                   GL_STREAM_DRAW);
    // Six indices a quad, read from the start of the index buffer, which the vertex array holds
    // bound.
    gl_.DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    ++building_.drawCalls;
    vertices_.clear();
}

// Copies the output into a new image with the top row first, or returns null without a program.
// For a window this has to run before the buffers are swapped, as their content is undefined
// afterwards.
std::shared_ptr<Image> GlRenderer::readPixels()
{
    if (!program_) return nullptr;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, isOffscreen_ ? framebuffer_ : 0);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(outputWidth_) * outputHeight_ * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, outputWidth_, outputHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    auto image = std::make_shared<Image>(outputWidth_, outputHeight_);
    std::uint32_t* out = image->pixels();
    for (int y = 0; y < outputHeight_; ++y) {
        // GL rows run bottom-up.
        const std::uint8_t* row = rgba.data() + static_cast<size_t>(outputHeight_ - 1 - y) * outputWidth_ * 4;
        for (int x = 0; x < outputWidth_; ++x) {
            // Packs the R, G, B, A bytes into one value with alpha on top: 16, 32, 48, 255 becomes
            // 0xFF102030.
            const std::uint8_t* p = row + x * 4;
            out[static_cast<size_t>(y) * outputWidth_ + x] = (static_cast<std::uint32_t>(p[3]) << 24) |
                                                             (static_cast<std::uint32_t>(p[0]) << 16) |
                                                             (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
        }
    }
    return image;
}

} // namespace platform
