/*
 * Builds and drives the interactive vertical ratio bar. Build places the track and a hidden dot
 * wired to a DotDrag along Y, numbers the bar, then reads its range and ratio. SetCoreNumber picks
 * the read-out kind from whether the ratio item has fractional steps and hands it to
 * PlaceReadOuts. PlaceReadOuts also centres the "-" unread mark on the value digits. Hovering
 * shows the dot and registers a host tracker that hides it on leave; a track click steps once
 * toward the pointer. ShowBiosComparison repaints and refreshes the read-outs, and UpdateValueText
 * then moves the other bars.
 */
#include "app/bars/AdvRatioBarRegular.h"

#include <algorithm>

#include "KyPackage/Source/KyImage.h"
#include "app/controls/ControlFactory.h"
#include "tuning/KyOcPrimaryItemSet.h"
#include "tuning/KyOcRatio.h"

namespace {

constexpr char kBackground[] = "bar_bg01.png";
constexpr char kDotSkin[] = "dot_d.png";
constexpr int kDotX = 2;
constexpr int kIntegerDigits = 2;
constexpr int kFrequencyDigits = 4;

// The unread mark, centred on the value read-out's digits (taken at least
// this wide and high): a dash about as long as a digit is wide takes
// characters twice as high as the digits.
constexpr char kUnreadText[] = "-";
constexpr char kUnreadFont[] = "Arial";
constexpr int kUnreadDigitsWidth = 40;
constexpr int kUnreadDigitsHeight = 20;

// The bus clock (the primary set's first slot) in MHz; 0 when it cannot
// be read, so the frequency shows 0 rather than a made-up clock.
double BusClock()
{
    // A missing item or a failed read of the first slot gives 0, so the frequency read-out shows
    // 0.
    BiosItemA* item = KyOcPrimaryItemSet::GetInstance().GetItem(KyOcPrimaryItemSet::kFsbSlot);
    double clock = 0;
    if (item == nullptr || !item->GetCurrentValue(&clock))
        return 0;
    return clock;
}

}  // namespace

AdvRatioBarRegular::AdvRatioBarRegular(int coreIndex)
    : AdvRatioBar(coreIndex), m_drag(*this, DotDrag::Axis::kAlongY, [this] { Repaint(); })
{
}

void AdvRatioBarRegular::Build(BarHost& host, int left, int top)
{
    TWinControl* owner = host.Window();
    // Kept so a hover can register its leave tracker with the host.
    m_host = &host;
    m_left = left;
    m_top = top;
    CreateTrack(owner, left, top, "", kBackground);
    Track()->OnMouseMove = TMouseMoveEvent(this, &AdvRatioBarRegular::TrackMouseMove);
    Track()->OnMouseDown = TMouseEvent(this, &AdvRatioBarRegular::TrackMouseDown);

    // The dot starts kTrackStart below the track's top, and stays hidden until the pointer enters
    // the track.
    m_dot = CreateKyImage(owner, left + kDotX, top + kTrackStart, kDotSkin);
    m_dot->SetVisible(false);
    m_dot->OnMouseDown = TMouseEvent(this, &AdvRatioBarRegular::DotMouseDown);
    m_dot->OnMouseMove = TMouseMoveEvent(this, &AdvRatioBarRegular::DotMouseMove);
    m_dot->OnMouseUp = TMouseEvent(this, &AdvRatioBarRegular::DotMouseUp);
    m_drag.Attach(m_dot);

    // PlaceReadOuts, reached through SetCoreNumber, shows index 0 first; ReadRange then brings in
    // the core's real ratio.
    SetPositionIfChanged(0);
    SetCoreNumber(GetCoreIndex());
    ReadRange();
    Repaint();
}

void AdvRatioBarRegular::SetCoreNumber(int core)
{
    ShowNumeral("numbers\\" + CoreNumeralFile(core), m_left + 25, m_top - 21);
    const bool fractional = KyOcRatio::GetInstance().HasFractionalStep();
    TWinControl* owner = Track()->Parent();
    // Fractional steps get a middle read-out with one decimal at left + 3; whole steps get one
    // without decimals at left + 10.
    if (fractional)
        PlaceReadOuts(std::make_unique<MiddleFloatingLed>(owner), m_left + 3, m_top + 174, 1,
                      std::make_unique<SmallFloatingLed>(owner), m_left - 2, m_top + 227);
    else
        PlaceReadOuts(std::make_unique<FloatingLed>(owner), m_left + 10, m_top + 174, 0,
                      std::make_unique<SmallFloatingLed>(owner), m_left - 2, m_top + 227);
}

void AdvRatioBarRegular::PlaceReadOuts(std::unique_ptr<FloatingLed> value, int valueLeft, int valueTop,
                                       int fractionDigits, std::unique_ptr<FloatingLed> frequency, int frequencyLeft,
                                       int frequencyTop)
{
    // Numbering the bar again keeps the read-outs it has.
    if (!m_valueLed) {
        m_valueLed = std::move(value);
        m_frequencyLed = std::move(frequency);
    }
    m_valueLed->SetFormat(kIntegerDigits, fractionDigits);
    m_valueLed->SetLeft(valueLeft);
    m_valueLed->SetTop(valueTop);
    m_valueLed->SetVisible(true);
    // Four whole digits: ratio 36 with a 100 MHz clock shows 3600.
    m_frequencyLed->SetFormat(kFrequencyDigits, 0);
    m_frequencyLed->SetLeft(frequencyLeft);
    m_frequencyLed->SetTop(frequencyTop);
    ShowReadOuts(IsEnabled() && IsVisible());
    ShowBiosComparison();
    // Placed last, after the value read-out has its format and place, so the mark measures its
    // digits where they are now.
    PlaceUnreadMark(valueLeft, valueTop);
}

void AdvRatioBarRegular::PlaceUnreadMark(int valueLeft, int valueTop)
{
    // Made once; its enabled and visible states are copied from the bar only when it is created.
    if (m_unreadMark == nullptr) {
        TWinControl* owner = Track()->Parent();
        m_unreadMark = new TLabel(owner);
        m_unreadMark->SetParent(owner);
        m_unreadMark->SetAutoSize(false);
        m_unreadMark->SetTransparent(true);
        m_unreadMark->SetAlignment(taCenter);
        m_unreadMark->SetLayout(tlCenter);
        m_unreadMark->Font()->SetName(kUnreadFont);
        m_unreadMark->Font()->SetStyle(fsBold);
        m_unreadMark->SetEnabled(IsEnabled());
        m_unreadMark->SetVisible(IsVisible());
        AddChild(m_unreadMark);
    }
    // On the read-out's digits, wherever this kind of bar puts them.
    int right = valueLeft + kUnreadDigitsWidth;
    int bottom = valueTop + kUnreadDigitsHeight;
    for (int i = 0; i < m_valueLed->DigitCount(); ++i) {
        const TControl* digit = m_valueLed->Digit(i)->Image();
        right = std::max(right, digit->Left() + digit->Width());
        bottom = std::max(bottom, digit->Top() + digit->Height());
    }
    const int digitsHeight = bottom - valueTop;
    // Half the digits' height above and twice as high centres the mark on them: at (100, 190), 50
    // by 40, font height -40.
    m_unreadMark->SetBounds(valueLeft, valueTop - digitsHeight / 2, right - valueLeft, 2 * digitsHeight);
    m_unreadMark->Font()->SetHeight(-2 * digitsHeight);
    ShowReadMark();
}

void AdvRatioBarRegular::ShowReadMark()
{
    if (m_unreadMark != nullptr)
        m_unreadMark->SetText(IsRead() ? "" : kUnreadText);
}

void AdvRatioBarRegular::Repaint()
{
    // Yellow while the dot shows.
    PaintTrack(m_dot->Visible(), RatioTrack::Column{3, 146});
}

void AdvRatioBarRegular::ShowBiosComparison()
{
    if (m_dot == nullptr)
        return;  // still building
    Repaint();
    if (!m_valueLed)
        return;
    KyOcRatio& ratio = KyOcRatio::GetInstance();
    // Compared with a fresh read of the core's ratio, not with the stored BIOS position.
    m_valueLed->SetHighlighted(ratio.GetCoreRatio(static_cast<unsigned>(GetCoreIndex())) != GetPosition());
    const double value = ratio.IndexToValue(GetPosition());
    m_valueLed->SetValue(value);
    // The ratio's value times the bus clock; 0 when the clock cannot be read.
    m_frequencyLed->SetValue(value * BusClock());
}

void AdvRatioBarRegular::UpdateValueText()
{
    ShowBiosComparison();
    // The other bars move only after this bar's own read-outs are up to date.
    LeadOthers();
}

void AdvRatioBarRegular::ShowReadOuts(bool visible)
{
    if (!m_valueLed)
        return;
    m_valueLed->SetVisible(visible);
    m_frequencyLed->SetVisible(visible);
}

void AdvRatioBarRegular::SetVisible(bool visible)
{
    AdvBar::SetVisible(visible);
    if (!visible && m_dot != nullptr)
        m_dot->SetVisible(false);
    // A disabled bar's read-outs stay hidden even when the bar is shown.
    if (IsEnabled())
        ShowReadOuts(visible);
}

void AdvRatioBarRegular::ShowEnabled(bool enabled)
{
    AdvRatioBar::ShowEnabled(enabled);
    if (enabled) {
        ShowReadOuts(IsVisible());
        ShowBiosComparison();
        return;
    }
    ShowReadOuts(false);
    // A drag or hover in progress ends where it is: the bar takes no input.
    m_drag.End();
    if (m_dot == nullptr)
        return;  // still building
    m_dot->SetVisible(false);
    Repaint();  // the bare background
}

int AdvRatioBarRegular::GetDotOffset() const
{
    // Track start 122, top 50 and dot top 142 give offset 30 above the bottom. SetDotOffset is its
    // inverse.
    return GetTrackStart() + GetTop() - m_dot->Top();
}

void AdvRatioBarRegular::SetDotOffset(int offset)
{
    if (m_dot != nullptr)
        m_dot->SetTop(GetTrackStart() + GetTop() - offset);
}

void AdvRatioBarRegular::TrackMouseMove(TObject*, TShiftState, int, int)
{
    // Acts only when the pointer enters, so the tracker is registered once per hover.
    if (m_dot->Visible() || !IsEnabled())
        return;
    m_dot->SetVisible(true);
    m_dot->BringToFront();
    if (m_host != nullptr)
        m_host->SetMouseTracker(Track(), TOutsideTest(this, &AdvRatioBarRegular::TrackOutside),
                                TLeaveAction(this, &AdvRatioBarRegular::TrackLeft));
    Repaint();
}

void AdvRatioBarRegular::TrackOutside(TControl* track, int x, int y, bool& outside)
{
    // Edges count as inside: x equal to Width is not outside.
    outside = x < 0 || x > track->Width() || y < 0 || y > track->Height();
}

void AdvRatioBarRegular::TrackLeft(TControl*)
{
    // Repainting after hiding drops the yellow, hover look of the fill.
    m_dot->SetVisible(false);
    Repaint();
}

void AdvRatioBarRegular::TrackMouseDown(TObject*, TMouseButton, TShiftState, int, int y)
{
    if (!IsEnabled())
        return;  // an unread bar has no value to step from
    // y in track pixels becomes an upward offset: y 100 gives 122 - 100 = 22. The bar takes one
    // step toward it; an equal position does nothing.
    const int target = OffsetToPosition(kTrackStart - y);
    if (target > GetPosition())
        StepUp();
    else if (target < GetPosition())
        StepDown();
}

void AdvRatioBarRegular::DotMouseDown(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    // The dot's mouse events only forward to the drag, which moves the dot.
    m_drag.Press(button, x, y);
}

void AdvRatioBarRegular::DotMouseMove(TObject*, TShiftState, int x, int y)
{
    m_drag.Move(x, y);
}

void AdvRatioBarRegular::DotMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    m_drag.Release();
}
