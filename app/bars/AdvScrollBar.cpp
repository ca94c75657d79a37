/*
 * Binds a slider bar to one item of the primary item set and keeps its value labels, dot and step
 * buttons in step with that item's value index. BindItem takes the name, range and unit from the
 * item and then calls Refresh. A successful read stores the index as both the BIOS position and
 * the bar's position and marks the bar read. A failed read marks it unread, hides the dot and
 * shows a dash. UpdateValueText repaints the track and colours the value text from the warning
 * level and from a comparison with the BIOS value label. The Create helpers build the children in
 * a variant's Build, and WireChildren must then run so track clicks, step clicks and the dot's
 * mouse events reach the bar.
 */
#include "app/bars/AdvScrollBar.h"

#include <algorithm>
#include <vector>

#include "KyPackage/Source/KyImage.h"
#include "KyPackage/Source/KyLabel.h"
#include "app/bars/BarTextRow.h"
#include "app/controls/AlphaButton.h"
#include "app/controls/ControlFactory.h"
#include "app/skin/SkinFiles.h"
#include "tuning/KyOcPrimaryItemSet.h"
#include "tuning/TuningItems.h"
#include "tuning/ZxOcItemProfile.h"

namespace {

// The NB core voltage's item settles late after a write.
constexpr int kSlowSlot = KyOcPrimaryItemSet::kNbCoreVoltageSlot;
// Refresh sleeps this long on the calling thread before reading that slot, so the window does not
// respond for that time.
constexpr DWORD kSlowSlotDelayMs = 100;

constexpr char kLabelFont[] = "Arial";
constexpr int kLabelCharHeight = 12;

// Unit codes as BiosItemKind returns them from an item id; any other code gets no unit text.
enum UnitCode { kUnitMhz = 1, kUnitVolt = 2, kUnitRatio = 12 };

// What an unread bar shows for its value: it has none.
constexpr char kUnreadValueText[] = "-";
// A step button without an "unavailable" picture shows its normal one this
// faint (of 255) while the bar cannot move.
constexpr int kFadedButtonAlpha = 90;

// Gives a step button a faded "unavailable" picture when its skin has none. The normal picture
// (state 0) is copied into the last state's picture, forced to 32 bits, and each pixel's fourth
// byte, its alpha, is scaled by 90/255. For example, alpha 255 becomes 90 and 128 becomes 45.
void FadeIntoDisabledPicture(AlphaButton* button)
{
    TBitmap* normal = button->SourceImage(0);
    TBitmap* disabled = button->SourceImage(KyButtonTx::kStateCount - 1);
    // A button that already has an unavailable picture keeps it, and a button with no normal
    // picture has nothing to fade.
    if (disabled->Width() > 0 || normal->Width() <= 0)
        return;
    disabled->Assign(normal);
    disabled->SetPixelFormat(pf32bit);
    const TBitmapRows rows = disabled->Rows();
    const int width = disabled->Width();
    for (int y = 0; y < disabled->Height(); ++y) {
        BYTE* row = rows[y];
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = static_cast<BYTE>(row[x * 4 + 3] * kFadedButtonAlpha / 255);
    }
    // The button blends again so the changed source picture takes effect.
    button->Reblend();
}

}  // namespace

// The drag moves along x and calls PaintTrack when the dot moves within one position and when a
// drag ends.
AdvScrollBar::AdvScrollBar(int itemSlot)
    : m_drag(*this, DotDrag::Axis::kAlongX, [this] { PaintTrack(); }), m_itemSlot(itemSlot)
{
}

AdvScrollBar::~AdvScrollBar()
{
    delete m_track;
}

BiosItemA* AdvScrollBar::Item() const
{
    return KyOcPrimaryItemSet::GetInstance().GetItem(m_itemSlot);
}

int AdvScrollBar::GetHeight() const
{
    return m_track != nullptr ? m_track->Height() : 0;
}

DWORD AdvScrollBar::GetItemId() const
{
    BiosItemA* item = Item();
    return item != nullptr ? item->GetId() : 0;
}

int AdvScrollBar::GetDotOffset() const
{
    // The offset is the dot's left edge measured from the track's start, which lies
    // GetTrackStart() pixels right of the bar's left. For example, a bar left of 100, a track
    // start of 40 and a dot left of 170 give 30. SetDotOffset applies the reverse sum.
    return m_dot != nullptr ? m_dot->Left() - GetTrackStart() - GetLeft() : 0;
}

void AdvScrollBar::SetDotOffset(int offset)
{
    if (m_dot != nullptr)
        m_dot->SetLeft(GetTrackStart() + GetLeft() + offset);
}

std::string AdvScrollBar::UnitText(DWORD itemId)
{
    switch (BiosItemKind(itemId)) {
    case kUnitMhz:
        return "(MHz)";
    case kUnitVolt:
        return "(V)";
    case kUnitRatio:
        return "X";
    default:
        return "";
    }
}

std::string AdvScrollBar::ValueText(const BiosItemA& item, int position)
{
    // The graphics clock shows a whole number rather than its formatted text.
    if (BiosItemIndex(item.GetId()) == kGraphicsClockItemIndex && !item.HasExtraStrings())
        return std::to_string(static_cast<int>(item.IndexToValue(position) + 0.5));
    return item.IndexToString(position);
}

std::vector<std::string> AdvScrollBar::WidestValueTextCandidates(const BiosItemA& item)
{
    // Texts (a string item's, a number item's extra strings) lie in the
    // item's descriptor, so there are few of them. A number item's values
    // follow its index in a straight line, however many there are: the
    // longest of their texts is at one end of the range (the largest
    // magnitude, with the sign where there is one).
    const int count = item.GetValueCount();
    const auto* number = dynamic_cast<const BiosNumberItemA*>(&item);
    // A number item's positions below its extra string count are taken as texts. Every position of
    // a non-number item is a text.
    const int texts = number != nullptr ? std::min(number->GetExtraStringCount(), count) : count;
    std::vector<std::string> candidates;
    for (int position = 0; position < texts; ++position)
        candidates.push_back(ValueText(item, position));
    // For example, a number item with 2 extra strings and 1000 values gives four candidates:
    // positions 0, 1, 2 and 999.
    if (count > texts) {
        candidates.push_back(ValueText(item, texts));
        candidates.push_back(ValueText(item, count - 1));
    }
    return candidates;
}

void AdvScrollBar::UpdateValueText()
{
    // The track is repainted first, so it follows the position even when the bar has no value
    // label.
    PaintTrack();
    BiosItemA* item = Item();
    if (item == nullptr || m_valueLabel == nullptr)
        return;
    if (!IsRead()) {
        // Nothing the BIOS did not report is shown, nor coloured as pending.
        m_valueLabel->SetText(kUnreadValueText);
        if (m_biosValueLabel != nullptr)
            m_biosValueLabel->SetText("");
        // The unit label's colour serves as the neutral colour, so no danger or pending colour
        // stays on an unread bar.
        if (m_unitLabel != nullptr)
            m_valueLabel->Font()->SetColor(m_unitLabel->Font()->Color());
        return;
    }
    const int position = GetPosition();
    m_valueLabel->SetText(ValueText(*item, position));
    COLORREF color = m_unitLabel != nullptr ? m_unitLabel->Font()->Color() : m_valueLabel->Font()->Color();
    // Danger outranks pending. Pending is found by comparing texts rather than positions, so two
    // positions with the same text do not count as pending.
    if (IsAboveWarningLevel(BiosItemIndex(item->GetId()), position))
        color = kDangerValueColor;
    else if (m_biosValueLabel != nullptr && m_valueLabel->GetText() != m_biosValueLabel->GetText())
        color = kPendingValueColor;
    m_valueLabel->Font()->SetColor(color);
}

void AdvScrollBar::Refresh()
{
    // A negative slot has no item, and its read state is left as it was.
    if (m_itemSlot < 0)
        return;
    if (m_itemSlot == kSlowSlot)
        Sleep(kSlowSlotDelayMs);
    BiosItemA* item = Item();
    int index = 0;
    // An unread value keeps the position (moving it to index 0 would offer
    // index 0 to the next apply), shows no value and cannot be moved until
    // a read succeeds.
    const bool read = item != nullptr && item->GetCurrentIndex(&index) && index >= 0 && index < item->GetValueCount();
    // Taken before ShowReadState changes it.
    const bool wasRead = IsRead();
    ShowReadState(read);
    if (!read) {
        UpdateValueText();
        return;
    }
    SetBiosPosition(index);
    SetPositionIfChanged(index);
    // SetPositionIfChanged does nothing when the read index equals the kept position, so a bar
    // that turns read needs its dash replaced here.
    if (!wasRead)
        UpdateValueText();  // the value of a bar that showed none
    if (m_valueLabel == nullptr)
        return;
    if (m_biosValueLabel != nullptr)
        m_biosValueLabel->SetText(m_valueLabel->GetText());
    if (m_unitLabel != nullptr)
        m_valueLabel->Font()->SetColor(m_unitLabel->Font()->Color());
}

void AdvScrollBar::ShowReadState(bool read)
{
    MarkRead(read);
    // No value, no place on the track.
    if (m_dot != nullptr)
        m_dot->SetVisible(read && IsVisible());
}

void AdvScrollBar::SetVisible(bool visible)
{
    AdvBar::SetVisible(visible);
    if (m_dot != nullptr && !IsRead())
        m_dot->SetVisible(false);
}

void AdvScrollBar::LoadDefault()
{
    if (m_itemSlot < 0)
        return;
    BiosItemA* item = Item();
    if (item == nullptr || item->GetValueCount() <= 0)
        return;
    // The info value is used directly as a value index.
    SetPosition(item->GetInfoValue());
}

void AdvScrollBar::BindItem()
{
    BiosItemA* item = Item();
    if (item == nullptr) {
        ShowReadState(false);
        return;
    }
    if (m_nameLabel != nullptr)
        m_nameLabel->SetText(item->GetName());
    const int count = item->GetValueCount();
    // The maximum never drops below the minimum, so an item with no values still gives a valid
    // range: a count of 0 with a minimum of 0 gives a maximum of 0.
    SetMax(std::max(count - 1, GetMin()));
    if (m_unitLabel != nullptr) {
        m_unitLabel->SetAutoSize(true);
        m_unitLabel->SetText(UnitText(item->GetId()));
    }
    // The value text of the current position, even when the range kept it.
    UpdateValueText();
    Refresh();
    if (count <= 0)
        ShowReadState(false);
}

void AdvScrollBar::SetNameText(const std::string& text)
{
    if (m_nameLabel == nullptr)
        return;
    m_nameLabel->SetText(text);
    // Whether a hint is needed depends on the label's current width, so the check is made after
    // each new text.
    ShowWholeTextAsHint(m_nameLabel);
}

std::string AdvScrollBar::GetNameText() const
{
    return m_nameLabel != nullptr ? m_nameLabel->GetText() : std::string();
}

void AdvScrollBar::FitLabels()
{
    BiosItemA* item = Item();
    if (item == nullptr)
        return;
    const std::vector<std::string> texts = WidestValueTextCandidates(*item);
    // The row ends at the track's left, or at the bar's left when there is no track. It moves
    // further left when the left step button starts before that.
    int rightEnd = m_track != nullptr ? m_track->Left() : GetLeft();
    if (m_leftButton != nullptr)
        rightEnd = std::min(rightEnd, m_leftButton->Left());
    BarTextRow{m_nameLabel, m_biosValueLabel, m_valueLabel, m_unitLabel, rightEnd, m_rowStart}.Fit(texts);
}

void AdvScrollBar::ReblendButtons()
{
    if (m_leftButton != nullptr)
        m_leftButton->Reblend();
    if (m_rightButton != nullptr)
        m_rightButton->Reblend();
}

std::unique_ptr<TBitmap> AdvScrollBar::LoadSkinBitmap(const char* file)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    if (!ReadSkinFile(file, bitmap.get()))
        bitmap->SetSize(0, 0);
    return bitmap;
}

void AdvScrollBar::ShowTrackPicture()
{
    if (m_track != nullptr)
        m_track->Picture()->ExchangeBitmap(m_trackSpare.get());
}

void AdvScrollBar::CreateTrack(TWinControl* owner, int left, int top, const char* file)
{
    m_track = CreateKyImage(owner, left, top, file);
    AddChild(m_track);
}

AlphaButton* AdvScrollBar::CreateStepButton(int left, int top, const char* const names[4])
{
    AlphaButton* button = nullptr;
    // CreateAlphaButton sets `button` through its reference.
    CreateAlphaButton(button, left, top, names, nullptr, nullptr, true);
    // The fade runs before the button is added, so the button already has its unavailable picture
    // when the bar disables it.
    FadeIntoDisabledPicture(button);
    AddChild(button);
    return button;
}

void AdvScrollBar::CreateDot(BarHost& host, int left, int top, const char* normal, const char* hover)
{
    m_host = &host;
    // The dot is parented on the host's window, and the host later tracks the pointer over it.
    m_dot = CreateKyImage(host.Window(), left, top, normal);
    m_dotNormal = LoadSkinBitmap(normal);
    m_dotHover = LoadSkinBitmap(hover);
    AddChild(m_dot);
}

void AdvScrollBar::DressLabel(TCustomLabel* label, TWinControl* owner, const RECT& bounds, COLORREF color,
                              TAlignment alignment, const char* text)
{
    label->SetParent(owner);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetAlignment(alignment);
    label->SetLayout(tlTop);
    label->Font()->SetName(kLabelFont);
    // A negative GDI font height sets the character height without internal leading, so 12 is the
    // height of the glyphs themselves.
    label->Font()->SetHeight(-kLabelCharHeight);
    label->Font()->SetColor(color);
    label->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    label->SetText(text);
    label->SetVisible(true);
    AddChild(label);
}

TLabel* AdvScrollBar::CreateLabel(TWinControl* owner, const RECT& bounds, COLORREF color, TAlignment alignment,
                                  const char* text)
{
    auto* label = new TLabel(owner);
    DressLabel(label, owner, bounds, color, alignment, text);
    return label;
}

void AdvScrollBar::WireChildren()
{
    if (m_track != nullptr)
        m_track->OnMouseDown = TMouseEvent(this, &AdvScrollBar::TrackMouseDown);
    if (m_dot != nullptr) {
        m_dot->OnMouseDown = TMouseEvent(this, &AdvScrollBar::DotMouseDown);
        m_dot->OnMouseMove = TMouseMoveEvent(this, &AdvScrollBar::DotMouseMove);
        m_dot->OnMouseUp = TMouseEvent(this, &AdvScrollBar::DotMouseUp);
        // Attach routes the dot's window messages through the drag, so a lost mouse capture ends a
        // drag.
        m_drag.Attach(m_dot);
    }
    if (m_leftButton != nullptr)
        m_leftButton->OnClick = TNotifyEvent(this, &AdvScrollBar::StepClick);
    if (m_rightButton != nullptr)
        m_rightButton->OnClick = TNotifyEvent(this, &AdvScrollBar::StepClick);
}

// Any sender other than the left button steps up.
void AdvScrollBar::StepClick(TObject* sender)
{
    if (!IsEnabled())
        return;
    // One click, one step.
    if (sender == m_leftButton)
        StepDown();
    else
        StepUp();
}

void AdvScrollBar::TrackMouseDown(TObject*, TMouseButton, TShiftState, int x, int)
{
    if (!IsEnabled())
        return;  // an unread bar has no value to step from
    // A click moves one step toward the pointer, never jumps.
    const int target = OffsetToPosition(x - GetTrackStart());
    if (target > GetPosition())
        StepUp();
    else if (target < GetPosition())
        StepDown();
}

void AdvScrollBar::DotMouseDown(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    m_drag.Press(button, x, y);
}

void AdvScrollBar::DotMouseMove(TObject*, TShiftState, int x, int y)
{
    // The hover picture is shown on every move, not just on entry; the host then watches for the
    // pointer leaving.
    ShowDotHover();
    m_drag.Move(x, y);
}

void AdvScrollBar::DotMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    m_drag.Release();
}

void AdvScrollBar::ShowDotHover()
{
    if (m_dot == nullptr || !m_dot->Enabled())
        return;
    if (m_dotHover && m_dotHover->Width() > 0)
        m_dot->Picture()->SetBitmap(m_dotHover.get());
    // The host calls DotLeft once DotOutside reports the pointer outside the dot.
    if (m_host != nullptr)
        m_host->SetMouseTracker(m_dot, TOutsideTest(this, &AdvScrollBar::DotOutside),
                                TLeaveAction(this, &AdvScrollBar::DotLeft));
}

void AdvScrollBar::DotOutside(TControl* dot, int x, int y, bool& outside)
{
    // Width and Height themselves count as inside, so the pixel just past the right or bottom edge
    // is not yet outside.
    outside = !(x >= 0 && x <= dot->Width() && y >= 0 && y <= dot->Height());
}

void AdvScrollBar::DotLeft(TControl*)
{
    // A dot disabled meanwhile keeps its disabled picture.
    if (m_dot != nullptr && m_dot->Enabled() && m_dotNormal && m_dotNormal->Width() > 0)
        m_dot->Picture()->SetBitmap(m_dotNormal.get());
}
