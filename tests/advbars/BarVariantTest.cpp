// What the variants paint: the large bar's light track up to the dot, the
// small bars' filled groove, the graphics bar's disabled look and its link
// table, and a picture of every kind on one form.

#include <gtest/gtest.h>

#include "BarFormFixture.h"
#include "BitmapPixels.h"
#include "KyPackage/Source/KyImage.h"
#include "KyPackage/Source/KyLabel.h"
#include "TestPaths.h"
#include "app/bars/AdvGpuBar.h"
#include "app/bars/AdvLargeBar.h"
#include "app/bars/AdvSmallBar.h"
#include "app/bars/AdvSmallBarType2.h"
#include "app/controls/AlphaButton.h"
#include "tuning/KyOcPrimaryItemSet.h"

using bartest::BarFormFixture;
using zxtest::Bgra;

namespace {

// The graphics bar's link table item; the tests count the board's reads of it.
constexpr unsigned kLinkTable = AdvGpuBar::kLinkTableItemId;
// The colour the small bars' groove is expected to have where it is filled; kDisabledFill is the
// same spot on a disabled graphics bar.
const Bgra kFill{251, 247, 45, 255};
const Bgra kDisabledFill{125, 123, 22, 255};

// A file that cannot be read is recorded as a test failure naming the file, but the empty bitmap
// is still returned, so the test carries on.
std::unique_ptr<TBitmap> Skin(const char* name)
{
    auto bitmap = std::make_unique<TBitmap>();
    EXPECT_TRUE(ReadSkinFile(name, bitmap.get())) << name;
    return bitmap;
}

// The bitmap the bar paints its track into; the tests compare its pixels after each move.
TBitmap& TrackPicture(AdvScrollBar* bar)
{
    return *bar->Track()->Picture()->Bitmap();
}

// A large bar whose light picture the test chooses.
class LightTestBar : public AdvLargeBar {
public:
    using AdvLargeBar::AdvLargeBar;
    // Replaces the protected picture the large bar takes its lit part from, so a test can give it
    // one that is narrow or empty.
    void UseLight(std::unique_ptr<TBitmap> light) { m_trackLight = std::move(light); }
};

// LitWidth is 2 at position 0 and 302 at the maximum. At the maximum, column 301 comes from the
// light picture and column 302 from the dark one. The last check makes sure the two skins differ
// at the column compared, so the first check means something.
TEST_F(BarFormFixture, TheLargeTrackIsLightFromItsStartToFivePixelsPastTheDot)
{
    auto* bar = Make<AdvLargeBar>(KyOcPrimaryItemSet::kFsbSlot, 300, 40);
    auto dark = Skin("color_bar_dark01.png");
    auto light = Skin("color_bar_light01.png");
    const int row = 7;  // the groove
    bar->SetPosition(0);
    EXPECT_EQ(2, bar->LitWidth());
    EXPECT_EQ(zxtest::Get(*dark, 150, row), zxtest::Get(TrackPicture(bar), 150, row));
    bar->SetPosition(bar->GetMax());
    EXPECT_EQ(302, bar->LitWidth());
    EXPECT_EQ(zxtest::Get(*light, 301, row), zxtest::Get(TrackPicture(bar), 301, row));
    EXPECT_EQ(zxtest::Get(*dark, 302, row), zxtest::Get(TrackPicture(bar), 302, row));
    EXPECT_FALSE(zxtest::Get(*dark, 150, row) == zxtest::Get(*light, 150, row));
}

// The light picture is only 10 by 3 pixels. At the maximum, column 9 of row 2 is taken from it,
// while column 10 and row 3 lie outside it and keep the dark picture.
TEST_F(BarFormFixture, ALightPictureNarrowerThanTheTrackLightsOnlyWhatItHas)
{
    auto* bar = Make<LightTestBar>(KyOcPrimaryItemSet::kFsbSlot, 300, 40);
    auto dark = Skin("color_bar_dark01.png");
    auto narrow = std::make_unique<TBitmap>();
    zxtest::Fill(*narrow, pf32bit, 10, 3, Bgra{1, 2, 3, 255});
    bar->UseLight(std::move(narrow));
    bar->SetPosition(bar->GetMax());
    EXPECT_EQ((Bgra{1, 2, 3, 255}), zxtest::Get(TrackPicture(bar), 9, 2));
    EXPECT_EQ(zxtest::Get(*dark, 10, 2), zxtest::Get(TrackPicture(bar), 10, 2));
    EXPECT_EQ(zxtest::Get(*dark, 9, 3), zxtest::Get(TrackPicture(bar), 9, 3));
    // An empty light picture; the step afterwards makes the bar paint again, and it must then show
    // dark at column 150.
    bar->UseLight(std::make_unique<TBitmap>());
    bar->StepDown();
    EXPECT_EQ(zxtest::Get(*dark, 150, 7), zxtest::Get(TrackPicture(bar), 150, 7)) << "no light picture at all";
}

TEST_F(BarFormFixture, TheSmallGrooveIsFilledFromItsStartToTwoPixelsPastTheDot)
{
    struct Case {
        const char* slider;
        AdvSmallBar* bar;
    };
    // Both small variants on the same item, each compared against its own slider skin.
    const Case cases[] = {
        {"small_slider01.png", Make<AdvSmallBar>(KyOcPrimaryItemSet::kDramVoltageSlot, 220, 100)},
        {"small_slider02.png", Make<AdvSmallBarType2>(KyOcPrimaryItemSet::kDramVoltageSlot, 220, 140)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        auto slider = Skin(c.slider);
        const int row = AdvSmallBar::kFillRow;
        c.bar->SetPosition(0);
        // At position 0 the whole fill row equals the slider picture.
        for (int x = 0; x < slider->Width(); ++x)
            ASSERT_EQ(zxtest::Get(*slider, x, row), zxtest::Get(TrackPicture(c.bar), x, row)) << x;
        c.bar->SetPosition(20);
        const int offset = c.bar->GetDotOffset();
        // The dot must be far enough in that column 5, the filled span and the column past it are
        // separate places.
        ASSERT_GT(offset, 10);
        // Column 5 keeps the slider's pixel; from kFillStart up to two pixels past the dot offset
        // the row is kFill; one column further, and the row below, keep the slider's pixels.
        EXPECT_EQ(zxtest::Get(*slider, 5, row), zxtest::Get(TrackPicture(c.bar), 5, row));
        for (int x = AdvSmallBar::kFillStart; x <= offset + 2; ++x)
            ASSERT_EQ(kFill, zxtest::Get(TrackPicture(c.bar), x, row)) << x;
        EXPECT_EQ(zxtest::Get(*slider, offset + 3, row), zxtest::Get(TrackPicture(c.bar), offset + 3, row));
        EXPECT_EQ(zxtest::Get(*slider, offset, row + 1), zxtest::Get(TrackPicture(c.bar), offset, row + 1));
        c.bar->SetPosition(c.bar->GetMax());
        // At the maximum the fill reaches GetTrackLength() + 2, and the next column is the slider
        // again.
        const int end = c.bar->GetTrackLength() + 2;
        EXPECT_EQ(kFill, zxtest::Get(TrackPicture(c.bar), end, row));
        EXPECT_EQ(zxtest::Get(*slider, end + 1, row), zxtest::Get(TrackPicture(c.bar), end + 1, row));
    }
}

// When disabled, the buttons, track and dot are disabled while the labels stay enabled and only
// take dimmer colours; the dot shows the disabled skin and the groove shows kDisabledFill.
// Enabling again gives back the normal colours.
TEST_F(BarFormFixture, DisablingAGraphicsBarGreysItAndEnablingRestoresIt)
{
    auto* bar = Make<AdvGpuBar>(bartest::SlotOf(bartest::kGraphicsMemoryId), 320, 170);
    auto disabledDot = Skin("small_dot_un.png");
    bar->SetEnabled(false);
    EXPECT_FALSE(bar->LeftButton()->Enabled());
    EXPECT_FALSE(bar->RightButton()->Enabled());
    EXPECT_FALSE(bar->Track()->Enabled());
    EXPECT_FALSE(bar->Dot()->Enabled());
    EXPECT_TRUE(bar->NameLabel()->Enabled()) << "the labels keep theirs";
    EXPECT_EQ(RGB(52, 110, 127), bar->NameLabel()->Font()->Color());
    EXPECT_EQ(RGB(127, 127, 127), bar->BiosValueLabel()->Font()->Color());
    EXPECT_EQ(RGB(20, 127, 108), bar->ValueLabel()->Font()->Color());
    EXPECT_EQ(RGB(20, 127, 108), bar->UnitLabel()->Font()->Color());
    EXPECT_EQ(zxtest::Get(*disabledDot, 6, 6), zxtest::Get(*bar->Dot()->Picture()->Bitmap(), 6, 6));
    EXPECT_EQ(kDisabledFill, zxtest::Get(TrackPicture(bar), AdvSmallBar::kFillStart, AdvSmallBar::kFillRow));

    bar->SetEnabled(true);
    EXPECT_TRUE(bar->RightButton()->Enabled());
    EXPECT_EQ(RGB(104, 221, 255), bar->NameLabel()->Font()->Color());
    EXPECT_EQ(RGB(255, 255, 255), bar->BiosValueLabel()->Font()->Color());
    EXPECT_EQ(RGB(40, 254, 216), bar->ValueLabel()->Font()->Color());
    EXPECT_EQ(kFill, zxtest::Get(TrackPicture(bar), AdvSmallBar::kFillStart, AdvSmallBar::kFillRow));
}

// The clock bar is linked, with the memory bar as the first bar it moves. TearDown requires that
// the board saw no item write, so moves made through links never write.
class LinkTest : public BarFormFixture {
protected:
    void SetUp() override
    {
        BarFormFixture::SetUp();
        clock = Make<AdvGpuBar>(bartest::SlotOf(bartest::kGraphicsClockId), 320, 140);
        memory = Make<AdvGpuBar>(bartest::SlotOf(bartest::kGraphicsMemoryId), 320, 180);
        clock->SetLinked(true);
        clock->AddLinkedBar(memory);
    }
    void TearDown() override
    {
        EXPECT_TRUE(bartest::Writes().empty());
        BarFormFixture::TearDown();
    }

    AdvGpuBar* clock = nullptr;
    AdvGpuBar* memory = nullptr;
};

// Trace: the clock starts at 8; StepUp takes it to 9, and the table gives 9 / 3 = 3 for the memory
// bar. That step reads the table once. Position 20 gives 20 / 3 = 6 in integer division.
TEST_F(LinkTest, ALinkedBarMovesItsFirstLinkedBarByTheBiosTableReadOncePerPaint)
{
    // The table gives the memory clock position p / 3 for clock position p.
    ASSERT_EQ(8, clock->GetPosition());
    // Counted before the step, so the next check sees only the read the step causes.
    const int reads = bartest::CallCount("AcpiReadItemData", kLinkTable);
    clock->StepUp();
    EXPECT_EQ(3, memory->GetPosition());
    EXPECT_EQ(reads + 1, bartest::CallCount("AcpiReadItemData", kLinkTable));
    clock->SetPosition(20);
    EXPECT_EQ(6, memory->GetPosition());
}

// The clock goes to 9 and the memory bar follows to 3. The memory bar is then set to 1 by hand,
// and the step to clock position 10 reads data.10, whose list ends after the id, so the memory bar
// stays at 1. Rewriting data.10 afterwards causes no read. A forced read failure at position 20
// also leaves the memory bar where it was.
TEST_F(LinkTest, OnlyTheWordsTheTableReturnedCount)
{
    bartest::SetItemKey(kLinkTable, "data.10", "0x00000001,0x03010061");
    clock->SetPosition(9);
    ASSERT_EQ(3, memory->GetPosition());
    memory->SetPosition(1);
    clock->StepUp();
    bartest::SetItemKey(kLinkTable, "data.10", "0x00000001,0x03010061,3,0xFFFFFFFF");
    EXPECT_EQ(1, memory->GetPosition()) << "an id without its value word moves nothing";
    bartest::SetItemKey(kLinkTable, "fail", "data");
    clock->SetPosition(20);
    bartest::SetItemKey(kLinkTable, "fail", "");
    EXPECT_EQ(1, memory->GetPosition()) << "a failed read leaves the linked bar";
}

// With each bar linked to the other: clock 20 gives memory 6, and the clock stays at 20. Then
// memory 7 gives clock 7 / 3 = 2, and the clock, moved by the link, does not move the memory bar
// back.
TEST_F(LinkTest, BarsLinkedToEachOtherDoNotMoveEachOtherBack)
{
    memory->SetLinked(true);
    memory->AddLinkedBar(clock);
    clock->SetPosition(20);
    EXPECT_EQ(20, clock->GetPosition());
    EXPECT_EQ(6, memory->GetPosition());
    // The memory bar's table moves the clock bar, and the clock bar, moved
    // by a link, leaves the memory bar where the user put it.
    memory->StepUp();
    EXPECT_EQ(7, memory->GetPosition());
    EXPECT_EQ(2, clock->GetPosition());
}

// 4 is where the memory bar starts from the board. Neither an unlinked clock nor a disabled linked
// one changes it.
TEST_F(LinkTest, AnUnlinkedOrDisabledBarLeavesTheOthersAlone)
{
    clock->SetLinked(false);
    clock->SetPosition(20);
    EXPECT_EQ(4, memory->GetPosition());
    clock->SetLinked(true);
    clock->SetEnabled(false);
    clock->SetPosition(0);
    EXPECT_EQ(4, memory->GetPosition());
}

// The graphics page disables the second bar while the two are linked. A
// failed read of that bar and a read that succeeds after it leave it as its
// page put it: disabled, grey, moved only by its link; the page's enabling
// brings it back.
TEST_F(LinkTest, ALinkedBarKeepsItsPagesDisablingThroughAFailedRead)
{
    // Disabled by the page before the read fails, as the graphics page does.
    memory->SetEnabled(false);
    bartest::SetItemKey(bartest::kGraphicsMemoryId, "fail", "read");
    memory->Refresh();
    EXPECT_FALSE(memory->IsRead());
    bartest::SetItemKey(bartest::kGraphicsMemoryId, "fail", "");
    memory->Refresh();
    ASSERT_TRUE(memory->IsRead());
    EXPECT_FALSE(memory->IsEnabled());
    EXPECT_FALSE(memory->LeftButton()->Enabled());
    EXPECT_FALSE(memory->RightButton()->Enabled());
    EXPECT_FALSE(memory->Track()->Enabled());
    EXPECT_EQ(RGB(52, 110, 127), memory->NameLabel()->Font()->Color());
    const int position = memory->GetPosition();
    // A click on the disabled right button must not move the bar.
    ClickButton(memory->RightButton());
    EXPECT_EQ(position, memory->GetPosition());
    clock->SetPosition(20);
    // 20 / 3 is 6 in integer division.
    EXPECT_EQ(20 / 3, memory->GetPosition()) << "the link still moves it";

    memory->SetEnabled(true);
    EXPECT_TRUE(memory->RightButton()->Enabled());
    EXPECT_EQ(RGB(104, 221, 255), memory->NameLabel()->Font()->Color());
    ClickButton(memory->RightButton());
    // Once enabled, the button works again: 6 + 1.
    EXPECT_EQ(20 / 3 + 1, memory->GetPosition());
}

// Whether some pixel inside `control` has the colour `color` on the screen.
bool ShowsColour(TBitmap& shot, TControl* control, COLORREF color)
{
    // Takes the control's Left and Top as coordinates in the shot and scans every pixel of its
    // rectangle. Only red, green and blue are compared, and the scan stops at the first match.
    for (int y = control->Top(); y < control->Top() + control->Height(); ++y)
        for (int x = control->Left(); x < control->Left() + control->Width(); ++x) {
            Bgra p = zxtest::Get(shot, x, y);
            if (RGB(p.r, p.g, p.b) == color)
                return true;
        }
    return false;
}

// Stepping the second bar gives it a pending value, and the fifth bar is disabled. The loop checks
// the label colours of the first four bars; the disabled bar's colours are covered by the
// disabling test. The screenshot is also saved in the test directory.
TEST_F(BarFormFixture, EveryKindOnOneFormShowsItsTexts)
{
    std::vector<AdvScrollBar*> bars = {
        Make<AdvLargeBar>(KyOcPrimaryItemSet::kFsbSlot, 300, 40),
        Make<AdvSmallBar>(KyOcPrimaryItemSet::kCoreVoltageSlot, 220, 100),
        Make<AdvSmallBarType2>(KyOcPrimaryItemSet::kDramVoltageSlot, 220, 135),
        Make<AdvGpuBar>(bartest::SlotOf(bartest::kGraphicsClockId), 320, 175),
        Make<AdvGpuBar>(bartest::SlotOf(bartest::kGraphicsMemoryId), 320, 210),
    };
    bars[1]->StepUp();
    bars[4]->SetEnabled(false);
    auto shot = Screenshot();
    shot->SaveToFile(zxtest::JoinPath(zxtest::TestDir(), "adv_bars_screenshot.bmp"));
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(bars[i]->GetNameText());
        EXPECT_TRUE(ShowsColour(*shot, bars[i]->UnitLabel(), RGB(40, 254, 216)));
        EXPECT_TRUE(ShowsColour(*shot, bars[i]->BiosValueLabel(), RGB(255, 255, 255)));
    }
    EXPECT_TRUE(ShowsColour(*shot, bars[1]->ValueLabel(), kPendingValueColor));
}

}  // namespace
