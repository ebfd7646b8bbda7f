// The model guide's decisions: click rule, count text and result encoding.
#include "shell/ModelGuide.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

// Rectangles as the dialog places the pictures (left, top, width, height).
const std::array<ModelGuide::Rect, 6> kRects{{
    {10, 10, 50, 40},   // 102
    {10, 100, 50, 40},  // 103
    {100, 10, 50, 40},  // 104
    {100, 100, 50, 40}, // 105
    {200, 10, 50, 40},  // 106
    {30, 30, 50, 40},   // 107, overlapping 102
}};

TEST(ModelGuideTest, ClickRuleStrictlyInsideFirstInIdOrder) {
    struct Case {
        int x, y;
        std::optional<int> id;
    } cases[] = {
        {20, 20, 102},           // inside the first picture
        {10, 20, std::nullopt},  // on its left edge
        {59, 20, std::nullopt},  // on its right edge (last pixel column)
        {20, 10, std::nullopt},  // on its top edge
        {58, 48, 102},           // last pixel inside
        {40, 40, 102},           // inside 102 and 107: the lower id wins
        {70, 60, 107},           // inside 107 only
        {90, 90, std::nullopt},  // between pictures
        {120, 120, 105},
    };
    for (const auto& c : cases) EXPECT_EQ(ModelGuide::pictureAt(kRects, c.x, c.y), c.id) << c.x << "," << c.y;
}

TEST(ModelGuideTest, CountText) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {{"3", 3}, {"9", 9}, {"1", 1}, {"0", 1}, {"", 1}, {"abc", 1}, {"-4", 1}, {"12x", 12},
                 {"99999999999999999999999", 15}};
    for (const auto& c : cases) EXPECT_EQ(ModelGuide::countFromText(c.text), c.count) << c.text;
}

TEST(ModelGuideTest, ResultEncodingRoundTrips) {
    for (const auto& m : ModelGuide::models())
        for (int count = 1; count <= ModelGuide::kMaxCount; ++count) {
            const int result = ModelGuide::encode({m.pictureId, count});
            EXPECT_EQ(result, count * 65536 + m.pictureId);
            const GuideChoice back = ModelGuide::decode(result);
            EXPECT_EQ(back.pictureId, m.pictureId);
            EXPECT_EQ(back.count, count);
        }
}

TEST(ModelGuideTest, ModelTableAndCaption) {
    ASSERT_NE(ModelGuide::model(107), nullptr);
    EXPECT_EQ(ModelGuide::model(107)->ruleFile, "model4.skb");
    EXPECT_TRUE(ModelGuide::model(105)->anagrams);
    EXPECT_EQ(ModelGuide::model(105)->ruleFile, "model5.skb");
    EXPECT_EQ(ModelGuide::model(101), nullptr);
    EXPECT_EQ(ModelGuide::frameCaption("model1.skb"), "Brisvane - model1.skb");
}

}  // namespace
}  // namespace bv
