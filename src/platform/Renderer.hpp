#pragma once

#include "Image.hpp"

#include <memory>

namespace platform {

class Stage;

// Draws the stage. The stage of W x H units is scaled to fit the output's
// pixel size keeping its aspect, centred; outside it the output is black.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const Stage& stage) = 0;
    // The last frame as an image of the output's size (null when not available).
    virtual std::shared_ptr<Image> readPixels() = 0;
    virtual void setOutputSize(int width, int height) = 0;
};

// Draws nothing; for logic tests.
class NullRenderer : public Renderer {
public:
    void render(const Stage&) override { ++frames; }
    std::shared_ptr<Image> readPixels() override { return nullptr; }
    void setOutputSize(int, int) override {}
    int frames = 0;
};

// Where the stage lands in an output of the given size: uniform scale, centred.
struct Letterbox {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
    static Letterbox fit(int stageWidth, int stageHeight, int outputWidth, int outputHeight);
    // Output pixel to stage coordinates.
    double toStageX(double px) const { return (px - offsetX) / scale; }
    double toStageY(double py) const { return (py - offsetY) / scale; }
};

} // namespace platform
