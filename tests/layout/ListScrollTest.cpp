// Where a list's navigation keys lead, and where the scroll mark's thumb
// sits for the part of the list in view.

#include <gtest/gtest.h>

#include "vessa/widget/layout/Source/ListBoxLayout.h"
#include "vessa/widget/layout/Source/ListScrollMark.h"

namespace {

TEST(ListKeyTarget, MovesWithinTheListAndIgnoresOtherKeys)
{
    struct Case {
        WPARAM key;
        int index, count, page, target;
    };
    const Case cases[] = {
        {VK_DOWN, -1, 24, 5, 0}, {VK_DOWN, 3, 24, 5, 4}, {VK_DOWN, 23, 24, 5, 23},  {VK_UP, -1, 24, 5, 0},
        {VK_UP, 0, 24, 5, 0},    {VK_UP, 7, 24, 5, 6},   {VK_NEXT, 20, 24, 5, 23},  {VK_PRIOR, 3, 24, 5, 0},
        {VK_HOME, 12, 24, 5, 0}, {VK_END, 2, 24, 5, 23}, {VK_RETURN, 2, 24, 5, -1}, {'A', 2, 24, 5, -1},
        {VK_DOWN, -1, 0, 5, -1}, {VK_END, -1, 0, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.index << " of " << c.count);
        EXPECT_EQ(c.target, vessa::ListKeyTarget(c.key, c.index, c.count, c.page));
    }
}

TEST(ListScrollMark, TheThumbShowsThePartInViewAndNothingWhenAllIs)
{
    using View = vessa::TListScrollMark::View;
    struct Case {
        View view;
        RECT thumb;
    };
    const Case cases[] = {
        {{0, 5, 5}, {0, 0, 0, 0}},                                     // every entry in view: no mark
        {{0, 5, 3}, {0, 0, 0, 0}},     {{0, 0, 3}, {0, 0, 0, 0}},      // no rows (not laid out yet)
        {{0, 5, 24}, {0, 0, 5, 16}},                                   // 5 of 24 rows: a fifth of the track, at its top
        {{19, 5, 24}, {0, 64, 5, 80}},                                 // at the end: at its bottom
        {{9, 5, 24}, {0, 30, 5, 46}},  {{40, 5, 24}, {0, 64, 5, 80}},  // past the end: held at the bottom
        {{0, 5, 1000}, {0, 0, 5, 6}},                                  // a long list: a thumb still to be seen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.view.top << " rows " << c.view.rows << " of " << c.view.count);
        const RECT thumb = vessa::TListScrollMark::ThumbRect(c.view, 5, 80);
        EXPECT_EQ(c.thumb.top, thumb.top);
        EXPECT_EQ(c.thumb.bottom, thumb.bottom);
        EXPECT_EQ(c.thumb.right, thumb.right);
    }
}

}  // namespace
