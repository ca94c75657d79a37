/*
 * Builds one ratio bar per core in groups of kCoresPerGroup, all groups laid over the same place,
 * and shows one group at a time. Up to kMaxButtons preview buttons at the right each draw another
 * group's ratios as mini bars. The slider, fill and numeral pictures are read once at
 * construction. Each button keeps its three state pictures as first loaded in m_pristine, and
 * DrawPreview draws the mini bars on fresh copies of them, so repaints never pile up. A click maps
 * the button to its group through GroupOfButton, makes that group current and redraws every
 * preview, because each button's group depends on the current one.
 */
#include "app/pages/MultiRatioLotCoreLayout.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "KyPackage/Source/KyButton.h"
#include "app/bars/AdvRatioBarRegular.h"
#include "platform/vcl/Label.h"
#include "app/skin/SkinFiles.h"
#include "app/pages/ZendrixLayout.h"
#include "app/skin/image.h"
#include "vessa/widget/layout/Source/BitmapBlend.h"
#include "tuning/KyOcRatio.h"

namespace {

// A bar's x depends only on its place in its group: cores 0, 3 and 6 all sit at 262.
constexpr POINT kFirstBarAt{262, 334};
constexpr int kBarDistance = 90;
constexpr int kButtonLeft = 516;
constexpr int kLowButtonTop = 503;   // the lowest button with more than three groups
constexpr int kHighButtonTop = 421;  // the lowest button otherwise
// Buttons rise 82 apart from the lowest. With four groups the three buttons sit at 503, 421 and
// 339.
constexpr int kButtonDistance = 82;
// Buttons above these three would leave the page panel.
constexpr int kMaxButtons = 3;

constexpr char kSliderFolder[] = "AMD\\small_slider\\";
constexpr char kNumeralFolder[] = "AMD\\Rome_number_small\\";
const char* const kBoxSkins[] = {"AMD\\preview\\box_n.png", "AMD\\preview\\box_d.png", "AMD\\preview\\box_o.png"};

// A mini bar's parts inside a preview picture.
constexpr int kFirstPlaceX = 15;
constexpr int kPlaceDistance = 23;
constexpr int kMiniBarTop = 25;
constexpr int kNumeralTop = 13;
constexpr int kFillLeft = 2;
constexpr int kFillBase = 32;
constexpr int kFillHeight = 26;
constexpr int kTopSegmentHeight = 4;

// A file that cannot be read gives an empty 0 x 0 bitmap, never null, and BlendAt then skips it.
std::unique_ptr<TBitmap> ReadSkin(const std::string& file)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    if (!ReadSkinFile(file, bitmap.get()))
        bitmap->SetSize(0, 0);
    return bitmap;
}

std::string NumeralName(int core)
{
    char name[16];
    // Core 0 gives "01.png", and cores 5 and above all give "06.png".
    std::snprintf(name, sizeof name, "%02d.png", std::min(core, 5) + 1);
    return name;
}

// Blends the whole of `source` (32-bit, own alpha) onto `picture` at (x, y).
void BlendAt(TBitmap* picture, TBitmap* source, int x, int y)
{
    if (source->Width() <= 0 || source->Height() <= 0)
        return;
    const RECT rect{x, y, x + source->Width(), y + source->Height()};
    AlphaBlendRect(picture, rect, source, POINT{0, 0}, 255);
}

}  // namespace

// The fraction is index / (ratioCount - 1), clamped, so index 5 of 11 ratios gives 0.5 and any
// index past the range gives 1.
double RatioFraction(int index, int ratioCount)
{
    if (index < 0 || ratioCount <= 1)
        return 0.0;
    return std::clamp(static_cast<double>(index) / (ratioCount - 1), 0.0, 1.0);
}

MultiRatioLotCoreLayout::MultiRatioLotCoreLayout()
    : m_lightDown(ReadSkin(std::string(kSliderFolder) + "small_light_down.png")),
      m_lightMedium(ReadSkin(std::string(kSliderFolder) + "small_light_medium.png")),
      m_lightTop(ReadSkin(std::string(kSliderFolder) + "small_light_top.png")),
      m_slider(ReadSkin(std::string(kSliderFolder) + "small_slider.png"))
{
    const int cores = static_cast<int>(KyOcRatio::GetInstance().GetCoreCount());
    for (int core = 0; core < cores; ++core)
        m_numerals.push_back(ReadSkin(kNumeralFolder + NumeralName(core)));
}

MultiRatioLotCoreLayout::~MultiRatioLotCoreLayout() = default;

int MultiRatioLotCoreLayout::GetGroupCount() const
{
    const int cores = static_cast<int>(KyOcRatio::GetInstance().GetCoreCount());
    // This is the ceiling of cores / 3: 7 cores give 6 / 3 + 1 = 3 groups.
    return cores <= 0 ? 0 : (cores - 1) / kCoresPerGroup + 1;
}

int MultiRatioLotCoreLayout::GroupOfButton(int button) const
{
    // For example, with 6 groups and current group 5, buttons 0, 1 and 2 stand for groups 0, 1 and
    // 2.
    const int groups = GetGroupCount();
    // With more groups than buttons, the buttons stand for the groups that
    // follow the shown one, in turn.
    if (groups - 1 > kMaxButtons)
        return (m_currentGroup + 1 + button) % groups;
    // Otherwise every other group has a button: buttons below the current group keep their index
    // and the rest skip it. With current group 1 of 3, button 0 shows group 0 and button 1 shows
    // group 2.
    return button < m_currentGroup ? button : button + 1;
}

void MultiRatioLotCoreLayout::BuildBars(std::vector<AdvBar*>& bars)
{
    const int cores = static_cast<int>(KyOcRatio::GetInstance().GetCoreCount());
    for (int core = 0; core < cores; ++core)
        AddRatioBar(bars, new AdvRatioBarRegular(core), kFirstBarAt.x + kBarDistance * (core % kCoresPerGroup),
                    kFirstBarAt.y);
    BuildPreviewButtons();
}

void MultiRatioLotCoreLayout::BuildPreviewButtons()
{
    const int groups = GetGroupCount();
    // One group gives no buttons; zero groups give a count of -1 and the loop does not run.
    const int count = std::min(groups - 1, kMaxButtons);
    const int lowest = groups > 3 ? kLowButtonTop : kHighButtonTop;
    for (int i = 0; i < count; ++i) {
        const int top = lowest - kButtonDistance * i;
        auto* button = new KyButton(Host().Window());
        button->SetParent(Host().Window());
        Pristine pristine;
        for (int state = 0; state < 3; ++state) {
            pristine[state] = std::make_unique<TBitmap>();
            // Each state picture is loaded at the button's own place and kept in m_pristine at the
            // same index as the button in m_buttons.
            LoadSkinOverCore(kBoxSkins[state], pristine[state].get(), kButtonLeft, top);
            button->Appearance()->SetBitmap(pristine[state].get(), state);
        }
        button->SetLeft(kButtonLeft);
        button->SetTop(top);
        button->SetVisible(false);
        // All buttons share one handler, which finds the sender's index.
        button->OnClick = TNotifyEvent(this, &MultiRatioLotCoreLayout::OnPreviewClick);
        m_buttons.push_back(button);
        m_pristine.push_back(std::move(pristine));
    }
}

void MultiRatioLotCoreLayout::ShowBars(bool show)
{
    Host().Picture(HostPicture::kCoreBk)->SetVisible(show);
    InfoLabel()->SetVisible(show);
    ShowCurrentGroup(show);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->SetVisible(show);
        // Previews are drawn only when shown, so they carry the current ratios.
        if (show)
            DrawPreview(static_cast<int>(i));
    }
}

void MultiRatioLotCoreLayout::ShowCurrentGroup(bool show)
{
    const std::vector<AdvBar*>& bars = GetBars();
    for (size_t core = 0; core < bars.size(); ++core)
        bars[core]->SetVisible(show && static_cast<int>(core) / kCoresPerGroup == m_currentGroup);
}

void MultiRatioLotCoreLayout::OnPreviewClick(TObject* sender)
{
    auto found = std::find(m_buttons.begin(), m_buttons.end(), sender);
    // A sender that is not a preview button is ignored.
    if (found == m_buttons.end())
        return;
    // The mapping uses the current group before it changes, so the click goes to the group the
    // button was drawing.
    m_currentGroup = GroupOfButton(static_cast<int>(found - m_buttons.begin()));
    ShowCurrentGroup(true);
    Refresh();
}

void MultiRatioLotCoreLayout::Refresh()
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        DrawPreview(static_cast<int>(i));
}

int MultiRatioLotCoreLayout::CoreRatioIndex(int core, int group) const
{
    // These are ZendrixLayout's core ratio bars, not GetBars. Bars are used only when the list
    // reaches the end of the asked group. For example, with 7 bars group 2 needs 9, so its core 6
    // takes the BIOS value.
    const std::vector<AdvBar*>& bars = ZendrixLayout::GetInstance().GetCoreRatioBars();
    if (static_cast<int>(bars.size()) >= kCoresPerGroup * (group + 1))
        return bars[core]->IsRead() ? bars[core]->GetPosition() : KyOcRatio::kUnreadRatio;
    return KyOcRatio::GetInstance().GetCoreRatio(static_cast<unsigned>(core));
}

std::vector<std::optional<double>> MultiRatioLotCoreLayout::GroupFill(int group) const
{
    const int cores = static_cast<int>(KyOcRatio::GetInstance().GetCoreCount());
    const int ratioCount = KyOcRatio::GetInstance().GetRatioCount();
    // A place without a core stays empty: there is nothing to read.
    std::vector<std::optional<double>> fractions;
    // The last group may be short: with 7 cores, group 2 covers only core 6, so it has one place.
    for (int core = group * kCoresPerGroup; core < std::min(cores, (group + 1) * kCoresPerGroup); ++core) {
        const int index = CoreRatioIndex(core, group);
        const bool known = index >= 0 && index < ratioCount;
        fractions.push_back(known ? std::optional<double>(RatioFraction(index, ratioCount)) : std::nullopt);
    }
    return fractions;
}

void MultiRatioLotCoreLayout::DrawPreview(int button)
{
    const int group = GroupOfButton(button);
    KyButton* control = m_buttons[button];
    // Each core's ratio once per paint; every state picture shows the same.
    const std::vector<std::optional<double>> fractions = GroupFill(group);
    for (int state = 0; state < 3; ++state) {
        // Each state starts from a new copy of its clean picture.
        TBitmap picture;
        picture.Assign(m_pristine[button][state].get());
        for (size_t place = 0; place < fractions.size(); ++place)
            DrawMiniBar(&picture, static_cast<int>(place), group * kCoresPerGroup + static_cast<int>(place),
                        fractions[place]);
        control->Appearance()->SetBitmap(&picture, state);
    }
    control->Repaint();
}

// Places sit at x = 15, 38 and 61. The fill height is fraction * 26, truncated: 0.5 gives 13. The
// bottom piece goes at 25 + 32 = 57, the middle piece ends there, and the top piece goes 4 above
// the fill's top, at 40. An unknown fraction draws only the slider and the numeral.
void MultiRatioLotCoreLayout::DrawMiniBar(TBitmap* picture, int place, int core, std::optional<double> fraction) const
{
    const int x = kFirstPlaceX + kPlaceDistance * place;
    BlendAt(picture, m_slider.get(), x, kMiniBarTop);
    if (fraction) {
        const int fill = static_cast<int>(*fraction * kFillHeight);
        BlendAt(picture, m_lightDown.get(), x + kFillLeft, kMiniBarTop + kFillBase);
        // The middle piece is skipped at a fill of 0 or when its skin is empty.
        if (fill > 0 && m_lightMedium->Width() > 0 && m_lightMedium->Height() > 0) {
            TBitmap medium;
            vessa::StretchRows(m_lightMedium.get(), fill, &medium);
            BlendAt(picture, &medium, x + kFillLeft, kMiniBarTop + kFillBase - fill);
        }
        BlendAt(picture, m_lightTop.get(), x + kFillLeft, kMiniBarTop + kFillBase - fill - kTopSegmentHeight);
    }
    // The numeral is drawn last, at top 13 above the slider.
    BlendAt(picture, m_numerals[core].get(), x, kNumeralTop);
}
