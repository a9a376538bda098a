#include "platform/TextField.hpp"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

TEST(TextFieldTest, FormatsApplyToPresentTextAndDefaultsToLaterText)
{
    TextField field;
    TextFormat bigger;
    bigger.size = 30.0;
    field.setDefaultFormat(bigger);
    EXPECT_DOUBLE_EQ(field.textFormat().size, 24) << "the default waits for new text";
    field.setText("one");
    EXPECT_DOUBLE_EQ(field.textFormat().size, 30);
    auto version = field.contentVersion();
    TextFormat red;
    red.color = 0xFFFF0000u;
    field.setTextFormat(red);
    EXPECT_EQ(field.textFormat().color, 0xFFFF0000u);
    EXPECT_DOUBLE_EQ(field.textFormat().size, 30) << "unset members stay";
    EXPECT_NE(field.contentVersion(), version);
    field.setText("two");
    EXPECT_EQ(field.textFormat().color, 0xFFFFFFFFu);
}

TEST(TextFieldTest, AutoSizeFitsTheTextKeepingItsAnchor)
{
    TextField field;
    field.setX(100);
    field.setText("Marrowick");
    ASSERT_GT(field.textWidth(), 0);
    double centre = field.x() + field.width() / 2;
    field.setAutoSize(TextField::AutoSize::CENTER);
    EXPECT_NEAR(field.width(), field.textWidth() + 2 * TextField::GUTTER, 1e-9);
    EXPECT_NEAR(field.height(), field.textHeight() + 2 * TextField::GUTTER, 1e-9);
    EXPECT_NEAR(field.x() + field.width() / 2, centre, 1e-9);

    double right = field.x() + field.width();
    field.autoSize = TextField::AutoSize::RIGHT;
    field.setText("Marrowick Marrowick");
    EXPECT_NEAR(field.x() + field.width(), right, 1e-9);
}

} // namespace
} // namespace platform::test
