#include "platform/Clip.hpp"
#include "platform/Container.hpp"
#include "platform/Shape.hpp"

#include <gtest/gtest.h>

// A child held elsewhere must not keep pointing at a container that is gone:
// input delivery walks parents to find the stage.
TEST(DisplayTreeLifetime, ChildrenOutlivingTheirContainerHaveNoParent)
{
    auto child = platform::Shape::rectangle(0, 0, 10, 10, 0xFF000000);
    auto nested = std::make_shared<platform::Container>();
    {
        auto container = std::make_shared<platform::Clip>();
        container->addChild(child);
        container->addChild(nested);
        ASSERT_EQ(child->parent(), container.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(nested->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}
