#pragma once

#include "Definitions.hpp"
#include "DisplayObject.hpp"

#include <memory>

namespace platform {

// A vector shape from the library (or made by code, such as a filled rectangle).
class Shape : public DisplayObject {
public:
    explicit Shape(std::shared_ptr<const ShapeDefinition> definition);
    // A shape of one filled rectangle, for bands and plain backgrounds.
    static std::shared_ptr<Shape> rectangle(double x, double y, double width, double height, Argb color);

    Kind kind() const override { return Kind::SHAPE; }
    const std::shared_ptr<const ShapeDefinition>& definition() const { return definition_; }
    Rect localBounds() const override;
    bool containsLocal(Point local) const override;

private:
    std::shared_ptr<const ShapeDefinition> definition_;
};

} // namespace platform
