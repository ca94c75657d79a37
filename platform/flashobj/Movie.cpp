/*
 * Draws and drives the movie kinds: LoadMovie reads the kind from the movie's ini file and returns
 * an empty, close-button or monitor movie. Each movie's Paint draws into the device context it is
 * given, and its Click and Call change its state and answer through Send. The monitor keeps
 * per-core figures in a fixed table addressed by 1000 x core + value. It places the ratio
 * read-outs with LayOutReadouts, CreateReadoutFont and WidestReadout. ParseInvoke splits the
 * program's invoke request into a name and one string argument before Call sees them.
 */
#include "platform/flashobj/Movie.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace flashobj {

namespace {

constexpr COLORREF kBackground = RGB(16, 20, 26);
constexpr COLORREF kText = RGB(40, 254, 216);
constexpr COLORREF kDim = RGB(90, 100, 110);
constexpr COLORREF kTurbo = RGB(255, 216, 25);
constexpr int kMaxCores = 16;
// Call clamps setBar to 0..kBarLevels and Paint divides by it, so level 14 fills a whole column
// and level 7 fills half of it.
constexpr int kBarLevels = 14;  // the program's bar level runs 0..14
// Height of the on/off strip at the top: Paint draws the switch there, the bars start below it,
// and Click toggles only for points inside it.
constexpr int kSwitchHeight = 18;
constexpr int kReadoutGap = 2;  // between read-outs of one row
// A negative height makes CreateFontW match the character height of 10 units rather than the cell
// height.
constexpr int kReadoutFontHeight = -10;

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawTextIn(HDC dc, const std::wstring& text, RECT rect, COLORREF colour, UINT format)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_NOPREFIX);
}

// A movie that shows nothing (missing or unknown file).
class EmptyMovie : public Movie {
public:
    void Paint(HDC dc, const RECT& area) override { Fill(dc, area, kBackground); }
};

// The close button: a cross; a click calls out "close".
class CloseButtonMovie : public Movie {
public:
    void Paint(HDC dc, const RECT& area) override
    {
        Fill(dc, area, kBackground);
        HPEN pen = CreatePen(PS_SOLID, 2, kText);
        HGDIOBJ old = SelectObject(dc, pen);
        // The two diagonals stay 3 pixels inside each edge; the pen is restored and deleted so the
        // caller's device context keeps its own pen.
        const int inset = 3;
        MoveToEx(dc, area.left + inset, area.top + inset, nullptr);
        LineTo(dc, area.right - inset, area.bottom - inset);
        MoveToEx(dc, area.right - inset - 1, area.top + inset, nullptr);
        LineTo(dc, area.left + inset - 1, area.bottom - inset);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    // Any point of the button counts, so the whole window acts as the close target.
    void Click(POINT, const RECT&) override { Send(L"close"); }
};

// The per-core monitor: one column per core with its bar level, its ratio
// and a turbo mark, and the on/off switch along the top. The program's
// values carry the core in their thousands: 1000 x core + value.
class MonitorMovie : public Movie {
public:
    void Paint(HDC dc, const RECT& area) override;
    void Click(POINT at, const RECT& area) override;
    bool Call(const std::wstring& name, const std::wstring& argument) override;

private:
    // ratioTimesTen holds the ratio in tenths (125 is shown as 12.5); 0 means the core was not
    // measured.
    struct Core {
        int ratioTimesTen = 0;
        int barLevel = 0;
        bool turbo = false;
    };
    // Sets `field` to `value`; true when that changed it.
    template <typename T>
    static bool Change(T& field, T value)
    {
        const bool changed = field != value;
        field = value;
        return changed;
    }
    Core* CoreOf(int value, int* rest);

    // Number of columns drawn, 0..kMaxCores and set only by setCores; at 0 Paint draws the switch
    // and nothing else.
    int m_cores = 0;
    bool m_enabled = false;
    // Always kMaxCores entries, so CoreOf can address any core below kMaxCores before setCores,
    // and figures sent for a core show once setCores reaches it.
    std::vector<Core> m_values = std::vector<Core>(kMaxCores);
};

// Splits 1000 x core + value: 3125 gives core 3 and rest 125. Core 16 or above gives null, and
// Call then ignores the request.
MonitorMovie::Core* MonitorMovie::CoreOf(int value, int* rest)
{
    int core = value / 1000;
    *rest = value % 1000;
    return core >= 0 && core < kMaxCores ? &m_values[core] : nullptr;
}

bool MonitorMovie::Call(const std::wstring& name, const std::wstring& argument)
{
    // An argument that does not start with a number reads as 0, which switches setEnable off and
    // addresses core 0 with rest 0 for the per-core calls.
    const int value = static_cast<int>(std::wcstol(argument.c_str(), nullptr, 10));
    int rest = 0;
    // Clamped to 0..kMaxCores, so setCores 20 draws 16 columns.
    if (name == L"setCores")
        return Change(m_cores, std::min(std::max(value, 0), kMaxCores));
    if (name == L"setEnable") {
        // The switch follows the program; the movie tells it so without
        // asking it to pass the change on.
        const bool changed = Change(m_enabled, value != 0);
        // Sent on every setEnable, changed or not; the nosend suffix tells the program this is an
        // echo of its own call.
        Send(m_enabled ? L"on nosend" : L"off nosend");
        return changed;
    }
    Core* core = CoreOf(value, &rest);
    if (core == nullptr)
        return false;
    // The ratio is stored as sent; Paint treats any value of 0 or below as unmeasured.
    if (name == L"setRatio")
        return Change(core->ratioTimesTen, rest);
    if (name == L"setBar")
        return Change(core->barLevel, std::min(std::max(rest, 0), kBarLevels));
    if (name == L"setTurbo")
        return Change(core->turbo, rest != 0);
    return false;
}

// Unlike setEnable, a click sends plain "on" or "off". Clicks below the switch strip change
// nothing.
void MonitorMovie::Click(POINT at, const RECT& area)
{
    if (at.y >= area.top + kSwitchHeight)
        return;
    m_enabled = !m_enabled;
    Send(m_enabled ? L"on" : L"off");
}

void MonitorMovie::Paint(HDC dc, const RECT& area)
{
    Fill(dc, area, kBackground);
    RECT switchArea{area.left, area.top, area.right, area.top + kSwitchHeight};
    Fill(dc, switchArea, m_enabled ? RGB(20, 90, 80) : RGB(40, 44, 50));
    DrawTextIn(dc, m_enabled ? L"ON" : L"OFF", switchArea, m_enabled ? kText : kDim, DT_CENTER | DT_VCENTER);
    if (m_cores <= 0)
        return;

    // Integer division: 200 pixels over 3 cores gives 66-pixel columns, and the 2 pixels left over
    // stay background.
    const int width = (area.right - area.left) / m_cores;
    const int barTop = area.top + kSwitchHeight + 4;
    HFONT font = CreateReadoutFont();
    const ReadoutLayout readouts = LayOutReadouts(area, m_cores, WidestReadout(dc, font));
    // The bars end 2 pixels above the first read-out row, so every extra read-out row shortens
    // them.
    const int barBottom = readouts.top - 2;
    HGDIOBJ oldFont = SelectObject(dc, font);
    for (int i = 0; i < m_cores; ++i) {
        const Core& core = m_values[i];
        RECT column{area.left + i * width + 2, barTop, area.left + (i + 1) * width - 2, barBottom};
        Fill(dc, column, RGB(30, 36, 44));
        RECT bar = column;
        // With barTop 22, barBottom 100 and level 7, the bar's top is 100 - 78 * 7 / 14 = 61.
        bar.top = barBottom - (barBottom - barTop) * core.barLevel / kBarLevels;
        Fill(dc, bar, core.turbo ? kTurbo : kText);
        // No core runs at a ratio of 0: the program sends it for a core it
        // could not measure, shown as unread.
        const bool measured = core.ratioTimesTen > 0;
        wchar_t ratio[16] = L"-";
        if (measured)
            std::swprintf(ratio, 16, L"%d.%d", core.ratioTimesTen / 10, core.ratioTimesTen % 10);
        DrawTextIn(dc, ratio, readouts.boxes[static_cast<size_t>(i)], measured ? kText : kDim,
                   DT_CENTER | DT_VCENTER | DT_NOCLIP);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

}  // namespace

// rows is the number of columns one read-out needs, gap included, rounded up and clamped to
// 1..cores. With 20-pixel columns and 30-pixel text, (30 + 2 + 19) / 20 = 2 rows. Core i sits in
// row i % 2, so neighbours alternate rows and read-outs in one row are 40 pixels apart.
ReadoutLayout LayOutReadouts(const RECT& area, int cores, SIZE text)
{
    ReadoutLayout layout;
    if (cores <= 0)
        return layout;
    // At least 1, so an area narrower than the core count still divides.
    const int width = std::max(1, static_cast<int>(area.right - area.left) / cores);
    // Read-outs of one row stand `rows` columns apart.
    layout.rows = std::min(cores, std::max(1, (static_cast<int>(text.cx) + kReadoutGap + width - 1) / width));
    layout.top = area.bottom - layout.rows * static_cast<int>(text.cy);
    for (int i = 0; i < cores; ++i) {
        const int centre = area.left + i * width + width / 2;
        int left = centre - text.cx / 2;
        // Clamped to the right edge first and the left edge last, so text wider than the area
        // starts at area.left.
        left = std::max(static_cast<int>(area.left), std::min(left, static_cast<int>(area.right - text.cx)));
        const int top = layout.top + (i % layout.rows) * text.cy;
        layout.boxes.push_back(RECT{left, top, left + text.cx, top + text.cy});
    }
    return layout;
}

HFONT CreateReadoutFont()
{
    return CreateFontW(kReadoutFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

SIZE WidestReadout(HDC dc, HFONT font)
{
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    // "88.8" is measured as the widest read-out the format gives for ratios below 100.
    GetTextExtentPoint32W(dc, L"88.8", 4, &size);
    SelectObject(dc, old);
    return size;
}

std::unique_ptr<Movie> LoadMovie(const std::wstring& path)
{
    wchar_t kind[64] = {};
    // A missing file or a missing key leaves kind empty. The comparisons below are exact and
    // case-sensitive, so anything else gives the empty movie.
    GetPrivateProfileStringW(L"movie", L"kind", L"", kind, 64, path.c_str());
    if (std::wcscmp(kind, L"monitor") == 0)
        return std::make_unique<MonitorMovie>();
    if (std::wcscmp(kind, L"close-button") == 0)
        return std::make_unique<CloseButtonMovie>();
    return std::make_unique<EmptyMovie>();
}

bool ParseInvoke(const std::wstring& request, std::wstring* name, std::wstring* argument)
{
    static const std::wstring kHead = L"<invoke name=\"";
    static const std::wstring kMiddle = L"\" returntype=\"xml\"><arguments><string>";
    static const std::wstring kTail = L"</string></arguments></invoke>";
    if (request.compare(0, kHead.size(), kHead) != 0 || request.size() < kHead.size() + kTail.size() ||
        request.compare(request.size() - kTail.size(), kTail.size(), kTail) != 0)
        return false;
    const size_t middle = request.find(kMiddle, kHead.size());
    // The middle part must end before the tail starts, so it cannot overlap the tail's own
    // characters.
    if (middle == std::wstring::npos || middle + kMiddle.size() > request.size() - kTail.size())
        return false;
    *name = request.substr(kHead.size(), middle - kHead.size());
    *argument = request.substr(middle + kMiddle.size(), request.size() - kTail.size() - middle - kMiddle.size());
    return true;
}

}  // namespace flashobj
