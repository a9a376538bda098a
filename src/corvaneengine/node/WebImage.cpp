/*
 * Asks the platform for a picture and, once it arrives, puts it scaled and centred into the node's
 * clip. The constructor returns before the node is sure to have content, and each failure leaves
 * it empty with a warning.
 */
#include "corvaneengine/node/WebImage.hpp"

#include "platform/Bitmap.hpp"
#include "platform/Image.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <memory>
#include <utility>

namespace corvaneengine {

WebImage::WebImage(const std::string& src, double width, double height) : Node()
{
    platform::HttpService* http = platform::Runtime::current().http();
    if (http == nullptr) {
        platform::log::warn("WebImage", "no HTTP service; the picture stays empty");
        return;
    }
    // A node removed (or gone) before the picture arrived drops it.
    http->loadImage(src, guard([this, width, height](std::shared_ptr<platform::Image> image) {
                        if (!symbol->clip) {
                            return;
                        }
                        // A size of zero must stop here, because the scales below divide by it.
                        if (!image || image->width() <= 0 || image->height() <= 0) {
                            platform::log::warn("WebImage", "the picture could not be fetched or decoded");
                            return;
                        }
                        auto picture = std::make_shared<platform::Bitmap>(std::move(image));
                        // Each axis has its own scale, so proportions are not kept. A 200 x 100
                        // picture shown at 50 x 50 gets scales 0.25 and 0.5 and sits at -25, -25.
                        picture->setScaleX(width / picture->image()->width());
                        picture->setScaleY(height / picture->image()->height());
                        picture->setX(-width / 2);
                        picture->setY(-height / 2);
                        symbol->clip->addChild(std::move(picture));
                    }));
}

} // namespace corvaneengine
