/*
 * Builds the main window's layout in a test child process and prints it as text for the parent
 * test to search. The entry point sets up the application and both forms, builds the ZendrixLayout
 * singleton on the main form, and writes a build report and a state line. Each comma-separated
 * step from the child argument is run by RunStep and followed by another state line, so the parent
 * can match the state after any step. The run ends with the controls outside the largest window,
 * the bar-text problems and the caught message boxes.
 */
#include "LayoutChild.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "KyPackage/Source/KyButton.h"
#include "KyPackage/Source/KyCheckBox.h"
#include "KyPackage/Source/KyImage.h"
#include "KyPackage/Source/KyLabel.h"
#include "MessageBoxCatcher.h"
#include "PageFolder.h"
#include "TestProcess.h"
#include "app/bars/AdvBar.h"
#include "app/bars/AdvGpuBar.h"
#include "app/pages/AdvGroup.h"
#include "app/bars/AdvLargeBar.h"
#include "app/bars/AdvScrollBar.h"
#include "app/controls/AlphaButton.h"
#include "app/pages/GpuLayout.h"
#include "app/forms/MainForm.h"
#include "app/forms/ShadowForm.h"
#include "app/pages/TweakLayout.h"
#include "app/pages/ZendrixLayout.h"
#include "app/protocol/ZendrixMessages.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Label.h"
#include "tuning/KyOcPrimaryItemSet.h"
#include "app/bars/AdvCoreBar.h"
#include "app/bars/AdvCoreRatio.h"
#include "app/bars/AdvOnOffBar.h"
#include "app/pages/MultiRatioLotCoreLayout.h"
#include "app/pages/RatioLayout.h"
#include "app/pages/SingleRatioLotCoreLayout.h"
#include "app/pages/TurboBoostRatioAndKavrinLayout.h"

namespace {

using pagetest::ChildArgument;

// The tests run in order, so if TurboBoostRatioAndKavrinLayout derives from TurboBoostRatioLayout
// it still reports "turbo-kavrin". Any page that none of them match, RatioLayout included, reports
// "ratio".
const char* PageKind(OcLayout* page)
{
    if (dynamic_cast<TweakLayout*>(page))
        return "tweak";
    if (dynamic_cast<GpuLayout*>(page))
        return "gpu";
    if (dynamic_cast<TurboBoostRatioAndKavrinLayout*>(page))
        return "turbo-kavrin";
    if (dynamic_cast<TurboBoostRatioLayout*>(page))
        return "turbo";
    if (dynamic_cast<MultiRatioLotCoreLayout*>(page))
        return "multi";
    if (dynamic_cast<SingleRatioLotCoreLayout*>(page))
        return "single";
    return "ratio";
}

// Returns the first page of the layout singleton that is a Page or derives from one, or null when
// the board has none. RunStep dereferences the result unchecked, so a step only fits boards that
// have its page.
template <class Page>
Page* FindPage()
{
    for (OcLayout* page : ZendrixLayout::GetInstance().GetPages())
        if (auto* found = dynamic_cast<Page*>(page))
            return found;
    return nullptr;
}

std::string Place(int left, int top)
{
    return std::to_string(left) + "," + std::to_string(top);
}

// Writes what the build decided, which no later step changes: the page kinds and tab lefts (e.g.
// "pages=tweak,turbo-kavrin tabs=27,176"), the More Setting box, the main bar places, each tweak
// group's layout type, caption and bar places, and the graphics bars.
void ReportBuild(std::ostringstream& out)
{
    ZendrixLayout& layout = ZendrixLayout::GetInstance();
    out << "pages=";
    // The separator is empty before the first item, so the list holds commas only between items.
    const char* separator = "";
    for (OcLayout* page : layout.GetPages()) {
        out << separator << PageKind(page);
        separator = ",";
    }
    out << " tabs=";
    separator = "";
    for (OcLayout* page : layout.GetPages()) {
        out << separator << page->Tab()->Left();
        separator = ",";
    }
    // The "More Setting" box: its picture's width, its caption's width and
    // the character set of its font follow the language.
    KyCheckBoxTx* more = MainForm->MoreSettingBox;
    const RECT& text = more->TextLayout().textBounds;
    out << "\nmore=" << more->Width() << " text=" << (text.right - text.left) << "x" << (text.bottom - text.top)
        << " charset=" << static_cast<int>(more->Font()->Charset());
    out << "\nmain=";
    for (AdvLargeBar* bar : layout.GetMainBars())
        out << Place(bar->GetLeft(), bar->GetTop()) << " ";
    out << "\n";
    if (auto* tweak = FindPage<TweakLayout>()) {
        int n = 0;
        for (const auto& group : tweak->GetGroups()) {
            out << "group" << n++ << "=" << group->GetLayoutType() << " " << group->Caption()->GetText();
            for (AdvScrollBar* bar : group->GetBars())
                out << " " << Place(bar->GetLeft(), bar->GetTop());
            out << "\n";
        }
    }
    if (auto* gpu = FindPage<GpuLayout>()) {
        out << "gpu=";
        for (AdvGpuBar* bar : gpu->GetBars())
            out << Place(bar->GetLeft(), bar->GetTop()) << " ";
        out << "\n";
    }
}

// Writes one line, starting with the state prefix, that the parent matches as a substring: size
// index, client and shadow sizes, the Apply and Undo tops, the expansion flag and the selected
// page. Then come the parts of only those pages this board has.
void ReportState(std::ostringstream& out)
{
    ZendrixLayout& layout = ZendrixLayout::GetInstance();
    out << pagetest::kStatePrefix << "size=" << layout.GetSize() << " client=" << MainForm->ClientWidth() << "x"
        << MainForm->ClientHeight() << " shadow=" << ShadowForm->ClientWidth() << "x" << ShadowForm->ClientHeight()
        << " buttons=" << MainForm->ApplyButton->Top() << "," << MainForm->UndoButton->Top()
        << " expanded=" << layout.IsExpanded() << " selected=";
    // Each selected page's index is written with no separator, so one selected page gives one
    // digit.
    for (size_t i = 0; i < layout.GetPages().size(); ++i)
        if (layout.GetPages()[i]->IsSelected())
            out << i;
    out << " ratio=";
    // Each core ratio bar as left,top,visible, e.g. "262,334,1".
    for (AdvBar* bar : layout.GetCoreRatioBars())
        out << Place(bar->GetLeft(), bar->GetTop()) << "," << bar->IsVisible() << " ";
    if (auto* turbo = FindPage<TurboBoostRatioLayout>()) {
        out << "previews=";
        for (AdvCoreRatio* preview : turbo->GetPreviews())
            out << preview->IsVisible();
        out << " cores=" << turbo->CoreBox()->GetValue();
    }
    if (auto* kavrin = FindPage<TurboBoostRatioAndKavrinLayout>()) {
        out << " unlock=" << kavrin->OnOffBox()->IsOn() << " images=";
        for (KyImage* image : kavrin->GetKavrinBars())
            out << image->Visible();
    }
    if (auto* multi = FindPage<MultiRatioLotCoreLayout>()) {
        out << " group=" << multi->GetCurrentGroup() << " buttons=";
        for (size_t i = 0; i < multi->GetPreviewButtons().size(); ++i) {
            KyButton* button = multi->GetPreviewButtons()[i];
            out << Place(button->Left(), button->Top()) << ":" << multi->GroupOfButton(static_cast<int>(i)) << " ";
        }
    }
    if (auto* gpu = FindPage<GpuLayout>()) {
        out << " gpu=";
        for (AdvGpuBar* bar : gpu->GetBars())
            out << bar->IsVisible() << bar->Track()->Enabled();
    }
    out << "\n";
}

// Every control of the main form must lie inside the largest window.
void ReportOutside(std::ostringstream& out)
{
    // The bound is the large background picture's size, not the current client area. A collapsed
    // window therefore passes when its controls fit the largest size. The parent expects
    // "outside=" followed directly by a newline.
    const int width = MainForm->LargeBk->Width();
    const int height = MainForm->LargeBk->Height();
    out << "outside=";
    for (int i = 0; i < MainForm->ControlCount(); ++i) {
        TControl* control = MainForm->Controls(i);
        const RECT r = control->BoundsRect();
        if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height)
            out << control->ClassName() << "@" << Place(r.left, r.top) << "+"
                << Place(r.right - r.left, r.bottom - r.top) << " ";
    }
    out << "\n";
}

// Reads of the CPU ratio item in the board's call log so far.
int RatioReadsLogged()
{
    // The log path comes from KYACPI_LOG. An unreadable log gives -1, so a difference of two
    // counts is only meaningful when both calls opened it.
    char path[MAX_PATH] = "";
    GetEnvironmentVariableA("KYACPI_LOG", path, sizeof path);
    FILE* log = std::fopen(path, "rb");
    if (log == nullptr)
        return -1;
    int reads = 0;
    char line[512];
    // The trailing space in the pattern keeps longer ids that begin with the same digits out of
    // the count.
    while (std::fgets(line, sizeof line, log) != nullptr)
        if (std::strstr(line, "AcpiGetItemValue id=0x03060013 ") != nullptr)
            ++reads;
    std::fclose(log);
    return reads;
}

// Pixels `text` takes in `label`'s font, as GDI measures it.
int TextWidthIn(TControl* label, const std::string& text)
{
    // Measures on the screen DC with the label's font selected, and selects the previous object
    // back before releasing the DC.
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, label->Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

bool Overlap(const RECT& a, const RECT& b)
{
    RECT both{};
    // A rectangle with no width never counts as overlapping, whatever IntersectRect makes of it.
    return a.right > a.left && b.right > b.left && IntersectRect(&both, &a, &b);
}

// A name label narrower than this shows too little of the name.
constexpr int kShortestName = 24;

// What hides or clips a bar's texts: a label outside the largest window,
// two of its labels (or a label and the track or step button) overlapping,
// its name under a part of another bar shown with it, a value text wider
// than its label, a name label without its ellipsis, a shortened name
// without its whole text as the label's hint.
void ReportBarTexts(std::ostringstream& out, AdvScrollBar* bar, const std::vector<AdvScrollBar*>& shownWith)
{
    // Labels are checked against the large picture's size, as in ReportOutside. Every finding is
    // prefixed with the bar's name, e.g. "Core Voltage: value over unit; ".
    const int width = MainForm->LargeBk->Width();
    const int height = MainForm->LargeBk->Height();
    const std::string who = bar->NameLabel()->GetText() + ": ";
    struct Part {
        const char* name;
        TControl* control;
    };
    const Part labels[] = {{"name", bar->NameLabel()},
                           {"bios", bar->BiosValueLabel()},
                           {"value", bar->ValueLabel()},
                           {"unit", bar->UnitLabel()}};
    const Part others[] = {{"track", bar->Track()}, {"button", bar->LeftButton()}};
    // Only pairs with j > i are compared, so each overlapping pair of labels is reported once.
    for (size_t i = 0; i < std::size(labels); ++i) {
        const RECT r = labels[i].control->BoundsRect();
        if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height)
            out << who << labels[i].name << " outside; ";
        for (size_t j = i + 1; j < std::size(labels); ++j)
            if (Overlap(r, labels[j].control->BoundsRect()))
                out << who << labels[i].name << " over " << labels[j].name << "; ";
        // A missing track or step button is null and is skipped.
        for (const Part& other : others)
            if (other.control != nullptr && Overlap(r, other.control->BoundsRect()))
                out << who << labels[i].name << " over " << other.name << "; ";
    }
    // Each name label is checked against every part of the other bars in the same set. The bar's
    // own parts are skipped, because its labels are checked against each other above.
    for (AdvScrollBar* other : shownWith)
        for (TControl* part : other->Children())
            if (other != bar && Overlap(bar->NameLabel()->BoundsRect(), part->BoundsRect()))
                out << who << "name under " << other->NameLabel()->GetText() << "'s " << part->ClassName() << "; ";
    if ((bar->NameLabel()->TextFormat() & DT_END_ELLIPSIS) == 0)
        out << who << "name without ellipsis; ";
    const std::string name = bar->NameLabel()->GetText();
    // A name counts as shortened when GDI measures it wider than its label. For example, an
    // 80-pixel name in a 60-pixel label must carry its whole text as a shown hint, and a name that
    // fits must carry no hint.
    const bool shortened = TextWidthIn(bar->NameLabel(), name) > bar->NameLabel()->Width();
    if (shortened && (!bar->NameLabel()->ShowHint() || bar->NameLabel()->Hint() != name))
        out << who << "shortened name without its hint; ";
    if (!shortened && bar->NameLabel()->ShowHint())
        out << who << "whole name with a hint; ";
    if (bar->NameLabel()->Width() < kShortestName)
        out << who << "name " << bar->NameLabel()->Width() << " wide; ";
    // With no item for the bar's slot, the value texts are not checked.
    BiosItemA* item = KyOcPrimaryItemSet::GetInstance().GetItem(bar->GetItemSlot());
    // Every value position is formatted as the bar would show it. Each text is reported at most
    // once, for the first of the two labels it overflows.
    for (int position = 0; item != nullptr && position < item->GetValueCount(); ++position) {
        const std::string text = AdvScrollBar::ValueText(*item, position);
        for (TControl* label :
             {static_cast<TControl*>(bar->ValueLabel()), static_cast<TControl*>(bar->BiosValueLabel())})
            if (TextWidthIn(label, text) > label->Width()) {
                out << who << "\"" << text << "\" is " << TextWidthIn(label, text) << " in " << label->Width() << "; ";
                break;
            }
    }
}

// Every scroll bar of every page.
void ReportTexts(std::ostringstream& out)
{
    // The parent expects "texts=" followed directly by a newline, meaning no bar reported
    // anything.
    ZendrixLayout& layout = ZendrixLayout::GetInstance();
    out << "texts=";
    // The bars that show together: the main bars, and one page's.
    std::vector<std::vector<AdvScrollBar*>> sets;
    // The main bars form one set; all tweak groups' bars form a second and the graphics bars a
    // third. Only bars in the same set are checked for covering each other's names.
    sets.emplace_back(layout.GetMainBars().begin(), layout.GetMainBars().end());
    if (auto* tweak = FindPage<TweakLayout>()) {
        sets.emplace_back();
        for (const auto& group : tweak->GetGroups())
            sets.back().insert(sets.back().end(), group->GetBars().begin(), group->GetBars().end());
    }
    if (auto* gpu = FindPage<GpuLayout>())
        sets.emplace_back(gpu->GetBars().begin(), gpu->GetBars().end());
    for (const auto& shownTogether : sets)
        for (AdvScrollBar* bar : shownTogether)
            ReportBarTexts(out, bar, shownTogether);
    out << "\n";
}

// The shown bars' parts that cover Apply or Undo, the voltage page's
// separator line, or lie outside the window as it is now.
void ReportCrowding(std::ostringstream& out)
{
    // Unlike the other reports, this one bounds by the client area at its current size. The
    // separator rectangle is given by fixed coordinates.
    const RECT client{0, 0, MainForm->ClientWidth(), MainForm->ClientHeight()};
    const RECT separator{41, 435, 41 + 560, 435 + 4};
    const RECT apply = MainForm->ApplyButton->BoundsRect();
    const RECT undo = MainForm->UndoButton->BoundsRect();
    out << "crowded=";
    for (AdvBar* bar : ZendrixLayout::GetInstance().GetAllBars()) {
        // Hidden bars, hidden children and children with no area are left out.
        if (!bar->IsVisible())
            continue;
        for (TControl* child : bar->Children()) {
            const RECT r = child->BoundsRect();
            RECT inside{};
            if (!child->Visible() || r.right <= r.left || r.bottom <= r.top)
                continue;
            // A child is outside when it misses the client area or is only partly inside it. For
            // example, a child spanning 600..650 in a 636-wide client intersects up to 636, which
            // differs from the child, so it is reported.
            const bool outside = !IntersectRect(&inside, &r, &client) || !EqualRect(&inside, &r);
            if (outside || Overlap(r, apply) || Overlap(r, undo) || Overlap(r, separator))
                out << child->ClassName() << "@" << Place(r.left, r.top) << " ";
        }
    }
    out << "\n";
}

// Runs one named step. "tab", "preview" and "unlock" take a number right after the name; a missing
// number makes stoul throw and a bad index makes at() throw, ending the child. An unknown step
// does nothing.
void RunStep(const std::string& step, std::ostringstream& out)
{
    ZendrixLayout& layout = ZendrixLayout::GetInstance();
    if (step == "show")
        layout.ShowPages();
    else if (step == "collapse")
        layout.Collapse();
    else if (step == "middle")
        layout.ExpandMiddle();
    else if (step == "large")
        layout.ExpandLarge();
    else if (step.rfind("tab", 0) == 0)
        layout.OnTabClick(layout.GetPages().at(std::stoul(step.substr(3)))->Tab());
    else if (step.rfind("preview", 0) == 0)
        FindPage<MultiRatioLotCoreLayout>()->OnPreviewClick(
            FindPage<MultiRatioLotCoreLayout>()->GetPreviewButtons().at(std::stoul(step.substr(7))));
    else if (step.rfind("unlock", 0) == 0)
        MainForm->Perform(kMsgCoreUnlockToMain, std::stoul(step.substr(6)), 0);
    else if (step == "link")
        FindPage<GpuLayout>()->LinkBox()->Click();
    else if (step == "crowd")
        ReportCrowding(out);
    else if (step == "fills") {
        // What each preview button fills of its cores' mini bars, in
        // percent of the ratio range; "-" for a core shown empty.
        MultiRatioLotCoreLayout* multi = FindPage<MultiRatioLotCoreLayout>();
        // Fills are rounded to whole percent, e.g. 0.654 gives 65.4 + 0.5, cut to 65. Each button
        // is written with the group it shows.
        out << "fills=";
        for (size_t i = 0; i < multi->GetPreviewButtons().size(); ++i) {
            out << multi->GroupOfButton(static_cast<int>(i)) << ":";
            for (const std::optional<double>& fill : multi->GroupFill(multi->GroupOfButton(static_cast<int>(i))))
                out << (fill ? std::to_string(static_cast<int>(*fill * 100 + 0.5)) : std::string("-")) << ",";
            out << " ";
        }
        out << "\n";
    } else if (step == "known") {
        // Whether each turbo preview shows a ratio (1) or nothing (0).
        out << "known=";
        for (AdvCoreRatio* preview : FindPage<TurboBoostRatioLayout>()->GetPreviews())
            out << preview->IsKnown();
        out << "\n";
    } else if (step == "paint") {
        // One paint of every preview button.
        const int before = RatioReadsLogged();
        FindPage<MultiRatioLotCoreLayout>()->Refresh();
        out << "ratio reads per paint=" << RatioReadsLogged() - before << "\n";
    }
}

}  // namespace

ZX_TEST_CHILD(layout_report)
{
    // The catcher is created first, so boxes raised while the forms are created or the layout is
    // built are recorded.
    zxtest::MessageBoxCatcher boxes;
    Application->Initialize();
    Application->SetShowMainForm(false);
    Application->CreateForm(MainForm);
    Application->CreateForm(ShadowForm);
    // The background takes the small picture before Build, so the build starts from the small
    // window.
    MainForm->Background->Picture()->Assign(MainForm->SmallBk->Picture());
    ZendrixLayout::GetInstance().Build(*MainForm);

    std::ostringstream out;
    ReportBuild(out);
    ReportState(out);
    // An empty argument gives no steps, leaving only the initial state line.
    std::stringstream steps(ChildArgument());
    std::string step;
    while (std::getline(steps, step, ',')) {
        RunStep(step, out);
        ReportState(out);
    }
    ReportOutside(out);
    ReportTexts(out);
    for (const zxtest::CaughtBox& box : boxes.Boxes())
        out << "box=" << box.caption << ": " << box.text << "\n";
    // The whole report goes to stdout only at the end, flushed so the parent reads all of it.
    std::fputs(out.str().c_str(), stdout);
    std::fflush(stdout);
    return 0;
}
